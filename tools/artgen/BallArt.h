#pragma once
// Painting of single balls: the coloured balls of every ball skin, the mystery-ball cover and
// the landing sparkle.
#include "Canvas.h"
#include "Palette.h"

namespace Vesmora {

// How a ball skin renders its balls; the colours and emblems stay those of the palette.
enum class BallFinish { Glossy, Candy, Gem, Pearl, Glow };

void PaintBall(Canvas& canvas, Vec2 centre, float radius, const BallColor& color, BallFinish finish);
void PaintCoverBall(Canvas& canvas, Vec2 centre, float radius);
void PaintSparkle(Canvas& canvas, Vec2 centre, float radius);

}  // namespace Vesmora
