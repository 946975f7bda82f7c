#pragma once
// A ball skin: the bundle gameballs_N with ball1..ball12, in one finish.
#include "ArtOutput.h"
#include "BallArt.h"

namespace Vesmora {

constexpr int kBallSprite = 116;   // pixels (and reference units) of a ball picture
constexpr float kBallRadius = 53.0f;

void MakeBallSkin(ArtOutput& out, int skin, BallFinish finish);
// The hidden-ball cover and the landing sparkle, shared by every skin.
void MakeBallExtras(ArtOutput& out);
// Three balls of the skin, for its icon.
void PaintBallTrio(Canvas& canvas, Vec2 centre, float radius, BallFinish finish);

}  // namespace Vesmora
