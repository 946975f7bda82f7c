/*
 * Paints the icons for themes, tubes, balls and backgrounds on a 600 px canvas. Each Make function
 * fills the canvas with its subject, passes it to Framed for the card shape, shadow and shrinking,
 * and saves the result under a name ending in the skin's number. Lengths here are in enlarged
 * pixels, three to one in the saved icon.
 */
#include "SkinIcons.h"

#include <functional>
#include <string>

#include "BallSkin.h"
#include "Palette.h"
#include "Sdf.h"

namespace Vesmora {

namespace {

constexpr int kScale = 3;
constexpr int kIcon = 200 * kScale;
// Raised by 6, the card spans y = 18 to 570, leaving room below for the shadow, which is shifted
// by 10 and blurred.
const Vec2 kCardCentre{kIcon * 0.5f, kIcon * 0.5f - 6.0f};

float Card(Vec2 p) { return Sdf::RoundBox(p - kCardCentre, {276.0f, 276.0f}, 84.0f); }

// Frames `content` (already painted on a full-size canvas) in the rounded card with a rim and
// a soft shadow, then shrinks it to icon size.
Canvas Framed(Canvas content) {
  // The negated distance is negative outside the card, so the corners are cleared.
  content.Erase([](Vec2 p) { return -Card(p); });
  Canvas icon(kIcon, kIcon);
  Canvas shadow(kIcon, kIcon);
  shadow.Fill([](Vec2 p) { return Card(p - Vec2{0.0f, 10.0f}); }, Paint{{0.03f, 0.02f, 0.1f}, 0.4f});
  shadow.Blur(8);
  icon.Over(shadow);
  icon.Over(content);
  // A band from the card's edge to 10 px inside it, about 3 px once shrunk.
  icon.Fill([](Vec2 p) { return Sdf::Ring(Card(p) + 5.0f, 5.0f); }, Paint{{1.0f, 1.0f, 1.0f}, 0.85f});
  // A sheen inside the rim on the upper half, fading with height: opacity 0.16 at y = 20, 0.08 at
  // 155.
  icon.Fill([](Vec2 p) { return Sdf::Intersect(Card(p) + 10.0f, p.y - kCardCentre.y); }, [](Vec2 p) {
    return Paint{{1.0f, 1.0f, 1.0f}, Lerp(0.16f, 0.0f, Clamp01((p.y - 20.0f) / 270.0f))};
  }, 4.0f);
  return icon.Downscaled(kScale);
}

Canvas Backdrop(Rgb top, Rgb bottom) {
  Canvas c(kIcon, kIcon);
  // The constant -1 counts every pixel as inside, so the gradient fills the whole canvas.
  c.Fill([](Vec2) { return -1.0f; }, [&](Vec2 p) { return Paint{Mix(top, bottom, p.y / kIcon), 1.0f}; });
  return c;
}

Canvas NeutralBackdrop() { return Backdrop(Hex(0x33407A), Hex(0x1C2146)); }

}  // namespace

void MakeThemeIcon(ArtOutput& out, const ThemeLook& theme) {
  Canvas c = Backdrop(Lighten(theme.color, 0.12f), theme.color);
  PaintThemeOverlay(c, theme.id, theme.color);
  PaintBallTrio(c, kCardCentre + Vec2{0.0f, 40.0f}, 62.0f, BallFinish::Glossy);
  out.Save(Framed(std::move(c)), "ShowIcon/GameTheme_" + std::to_string(theme.id));
}

void MakeTubeIcon(ArtOutput& out, int n) {
  Canvas c = NeutralBackdrop();
  const int h = TubeHeight(3);
  const Vec2 o{kIcon * 0.5f - kTubeWidth * 0.5f, kCardCentre.y - h * 0.5f + 10.0f};
  const BallPalette& pal = BasePalette();
  const int colours[] = {0, 5, 2};
  for (int i = 0; i < 3; ++i) {
    // The lowest ball's centre is 82 above the tube's bottom and the others follow one pitch
    // apart. The glass is painted afterwards, so its reflections lie over the balls.
    PaintBall(c, {o.x + kTubeWidth * 0.5f, o.y + h - 82.0f - kBallPitch * i}, kBallRadius, pal[colours[i]], BallFinish::Glossy);
  }
  PaintTube(c, o, h, TubeSkin(n));
  out.Save(Framed(std::move(c)), "ShowIcon/GameTube_" + std::to_string(n));
}

void MakeBallIcon(ArtOutput& out, int n) {
  Canvas c = NeutralBackdrop();
  PaintBallTrio(c, kCardCentre, 100.0f, BallSkin(n));
  out.Save(Framed(std::move(c)), "ShowIcon/GameBall_" + std::to_string(n));
}

void MakeBackgroundIcon(ArtOutput& out, int n) {
  Canvas c(kIcon, kIcon);
  PaintBackground(c, BackgroundSkin(n));
  out.Save(Framed(std::move(c)), "ShowIcon/GameBG_" + std::to_string(n));
}

}  // namespace Vesmora
