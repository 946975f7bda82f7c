/*
 * Renders the palette's balls into square sprites, one picture per ball, with a shared centre and
 * radius, so that the balls of each skin and the cover line up when drawn in the same place.
 */
#include "BallSkin.h"

#include <string>

namespace Vesmora {

namespace {
// Balls sit a little above the sprite's centre so the soft shadow below fits inside.
constexpr Vec2 kBallCentre{kBallSprite * 0.5f, kBallSprite * 0.5f - 2.0f};
}

void MakeBallSkin(ArtOutput& out, int skin, BallFinish finish) {
  const BallPalette& palette = BasePalette();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    Canvas c(kBallSprite, kBallSprite);
    PaintBall(c, kBallCentre, kBallRadius, palette[i], finish);
    // The number in the name is the palette index plus one, so reordering the palette renumbers
    // the saved pictures.
    out.Save(c, "gameballs_" + std::to_string(skin) + "/ball" + std::to_string(i + 1));
  }
}

void MakeBallExtras(ArtOutput& out) {
  Canvas cover(kBallSprite, kBallSprite);
  PaintCoverBall(cover, kBallCentre, kBallRadius);
  out.Save(cover, "ball_cover");
  Canvas star(48, 48);
  PaintSparkle(star, {24.0f, 24.0f}, 23.0f);
  out.Save(star, "particle_star");
}

void PaintBallTrio(Canvas& canvas, Vec2 c, float r, BallFinish finish) {
  const BallPalette& palette = BasePalette();
  PaintBall(canvas, c + Vec2{-r * 0.95f, r * 0.55f}, r, palette[6], finish);
  PaintBall(canvas, c + Vec2{r * 0.95f, r * 0.55f}, r, palette[2], finish);
  // Painted last, so it overlaps the lower two, whose centres are only 1.34 r away.
  PaintBall(canvas, c + Vec2{0.0f, -r * 0.95f + r * 0.55f}, r, palette[0], finish);
}

}  // namespace Vesmora
