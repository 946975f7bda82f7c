/*
 * Draws the in-game buttons, badges, plates, banner, coin and hint arrowhead. A painter makes its
 * own canvas, lays signed-distance shapes on it from back to front and returns it; MakeUiSprites
 * picks colours and icons and saves the results under ui/ names. Later fills cover earlier ones,
 * so shadows and rims come first and gloss comes late. Adding to a distance shrinks a shape and
 * subtracting grows it, which is how rims and insets are cut from one outline. Gradient limits are
 * often written as plain rows, so they must move together with the shape they shade.
 */
#include "UiArt.h"

#include <functional>

#include "Gloss.h"
#include "Icons.h"
#include "Sdf.h"

namespace Vesmora {

namespace {

// The glyph itself is always white; `color` only tints the darkened copy 3 px lower, which lifts
// it off the face. `scale` must not be zero.
void PaintIcon(Canvas& c, const Shape& icon, Vec2 at, float scale, Rgb color) {
  // Dividing the point enlarges the icon, and multiplying the result back keeps the distance in
  // canvas pixels, so edges stay as crisp at every scale. At 1.15, a point 23 px from `at` samples
  // the icon 20 px from its origin, and a distance of 10 there counts as 11.5.
  auto placed = [&](Vec2 p) { return icon((p - at) / scale) * scale; };
  c.Fill([&](Vec2 p) { return placed(p - Vec2{0.0f, 3.0f}); }, Paint{Darken(color, 0.6f), 0.45f}, 1.5f);
  c.Fill(placed, Paint{kWhite, 1.0f});
}

// The disc covers rows 6 to 154 of 176. The 22 rows left below take the default 6 px lip and the
// shadow, which is shifted down 8 px.
Canvas RoundButton(Rgb color, const Shape& icon) {
  Canvas c(170, 176);
  const Vec2 ctr{85.0f, 80.0f};
  const float r = 74.0f;
  GlossyFace(c, [&](Vec2 p) { return Sdf::Circle(p - ctr, r); }, ctr.y - r, ctr.y + r, color);
  PaintIcon(c, icon, ctr, 1.15f, color);
  return c;
}

// The corner radius equals the half height, 74, so the ends are true half circles. The face keeps
// the rows of RoundButton, 6 to 154, so both kinds line up when set side by side at the same size.
Canvas PillButton(Rgb color, const Shape& icon) {
  Canvas c(440, 176);
  const Vec2 ctr{220.0f, 80.0f};
  GlossyFace(c, [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {210.0f, 74.0f}, 74.0f); }, ctr.y - 74.0f, ctr.y + 74.0f, color);
  PaintIcon(c, icon, ctr, 1.2f, color);
  return c;
}

Canvas CountBadge() {
  Canvas c(68, 68);
  const Vec2 ctr{34.0f, 33.0f};
  DropShadow(c, [&](Vec2 p) { return Sdf::Circle(p - ctr, 29.0f); }, {0.0f, 2.0f}, 0.35f, 2);
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - ctr, 30.0f); }, Paint{kWhite, 1.0f});
  // Radius 26 over the white 30 leaves a 4 px white ring. The gradient runs over this disc's own
  // rows, 33 - 26 = 7 to 59, hence the divisor 52.
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - ctr, 26.0f); }, [&](Vec2 p) {
    // Deep enough that its white count reads at better than 3:1 even under the gloss.
    return Paint{Mix(Hex(0xE8364C), Hex(0xB8122A), Clamp01((p.y - 7.0f) / 52.0f)), 1.0f};
  });
  c.Fill([&](Vec2 p) { return Sdf::Ellipse(p - Vec2{34.0f, 18.0f}, {15.0f, 6.0f}); }, Paint{kWhite, 0.18f}, 2.0f);
  return c;
}

Canvas AdBadge() {
  Canvas c(104, 68);
  const Vec2 ctr{52.0f, 33.0f};
  auto pill = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {48.0f, 29.0f}, 29.0f); };
  DropShadow(c, pill, {0.0f, 2.0f}, 0.35f, 2);
  c.Fill(pill, Paint{kWhite, 1.0f});
  // Shrinking the pill by 4 px leaves a white rim of even width, round ends included. The orange
  // then covers rows 8 to 58, which the gradient matches.
  c.Fill([&](Vec2 p) { return pill(p) + 4.0f; }, [&](Vec2 p) {
    return Paint{Mix(Hex(0xFFB74A), Hex(0xFF7A1A), Clamp01((p.y - 8.0f) / 50.0f)), 1.0f};
  });
  c.Fill([&](Vec2 p) { return Icons::Film((p - ctr) / 1.15f) * 1.15f; }, Paint{kWhite, 1.0f});
  return c;
}

Canvas Plate(int w, int h, float radius, Rgb top, Rgb bottom, float alpha, Rgb rim, float rimAlpha) {
  Canvas c(w, h);
  // Lifting the centre 3 px leaves 9 px free above the plate and 15 below, where the shadow falls.
  const Vec2 ctr{w * 0.5f, h * 0.5f - 3.0f};
  const Vec2 half{w * 0.5f - 10.0f, h * 0.5f - 12.0f};
  auto plate = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, half, radius); };
  // The shadow fades along with the plate: at alpha 0.9 it gets 0.27 instead of 0.3.
  DropShadow(c, plate, {0.0f, 5.0f}, 0.3f * alpha, 4);
  c.Fill(plate, [&](Vec2 p) {
    return Paint{Mix(top, bottom, Clamp01((p.y - (ctr.y - half.y)) / (2.0f * half.y))), alpha};
  });
  // The rim lies wholly inside the edge, from 0.4 to 3.6 px in, so it doesn't widen the outline.
  c.Fill([&](Vec2 p) { return Sdf::Ring(plate(p) + 2.0f, 1.6f); }, Paint{rim, rimAlpha});
  // The gloss is cut off at the middle row, and its alpha has fallen from 0.14 to 0 by then, so no
  // line shows there.
  c.Fill([&](Vec2 p) { return Sdf::Intersect(plate(p) + 5.0f, p.y - ctr.y); }, [&](Vec2 p) {
    return Paint{kWhite, Lerp(0.14f, 0.0f, Clamp01((p.y - (ctr.y - half.y)) / half.y))};
  }, 2.0f);
  return c;
}

// The plate of every dialog and result screen, drawn as a nine-slice picture (the template
// names the borders): a soft wide shadow, a gold frame with a bright inner rim, a violet body
// darkening downwards and a faint gloss along its top. The borders hold the shadow, the frame
// and the corners; the middle is plain body, so the plate stretches to any size.
Canvas DialogPlate() {
  constexpr int kSize = 256;
  constexpr float kShadow = 26.0f;  // room kept for the shadow on every side
  constexpr float kRadius = 40.0f;
  Canvas c(kSize, kSize);
  // The 4 px lift leaves 22 px above the frame and 30 below. With the 40 px corners, a slice
  // border must be at least 66 px at the sides, 62 at the top and 70 at the bottom to keep the
  // corner arcs unstretched.
  const Vec2 ctr{kSize * 0.5f, kSize * 0.5f - 4.0f};
  const Vec2 half{kSize * 0.5f - kShadow, kSize * 0.5f - kShadow};
  auto outer = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, half, kRadius); };
  DropShadow(c, outer, {0.0f, 10.0f}, 0.55f, 9);
  const float top = ctr.y - half.y, height = 2.0f * half.y;
  auto down = [&](Vec2 p) { return Clamp01((p.y - top) / height); };
  // The frame: gold, lighter at the top edge.
  c.Fill(outer, [&](Vec2 p) { return Paint{Mix(Hex(0xFFE49A), Hex(0xD9952E), down(p)), 1.0f}; });
  c.Fill([&](Vec2 p) { return Sdf::Ring(outer(p) + 1.5f, 1.2f); }, Paint{Hex(0x8A5A12), 0.55f});
  // The body inside the frame, with a bright rim where it meets the frame.
  auto body = [&](Vec2 p) { return outer(p) + 12.0f; };
  // Only the outer 2 px of this brown stay visible, as a dark seam between gold and violet,
  // because `inner` covers the rest.
  c.Fill(body, Paint{Hex(0x7A4E14), 1.0f});
  auto inner = [&](Vec2 p) { return outer(p) + 14.0f; };
  c.Fill(inner, [&](Vec2 p) { return Paint{Mix(Hex(0x5B3FBF), Hex(0x3A2688), down(p)), 1.0f}; });
  c.Fill([&](Vec2 p) { return Sdf::Ring(inner(p) + 2.0f, 1.2f); }, Paint{Hex(0xA58BFF), 0.6f});
  // The fade is measured from the frame's top, but the gloss starts 18 px further in, so its
  // strongest alpha is about 0.10 * (1 - 18 / 70) = 0.074.
  c.Fill([&](Vec2 p) { return Sdf::Intersect(inner(p) + 4.0f, p.y - (top + 70.0f)); }, [&](Vec2 p) {
    return Paint{kWhite, Lerp(0.10f, 0.0f, Clamp01((p.y - top) / 70.0f))};
  }, 2.0f);
  return c;
}

// A panel inside a dialog (a list's well, a card's row): a darker inset with a soft rim, also
// nine-slice.
Canvas DialogWell() {
  constexpr int kSize = 128;
  Canvas c(kSize, kSize);
  const Vec2 ctr{kSize * 0.5f, kSize * 0.5f};
  // The box stops 4 px from each edge and its corners take 28 more, so slice borders under 32 px
  // would stretch the arcs. The fill is translucent and lets the plate beneath show through.
  auto well = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {kSize * 0.5f - 4.0f, kSize * 0.5f - 4.0f}, 28.0f); };
  c.Fill(well, Paint{Hex(0x24175E), 0.55f});
  c.Fill([&](Vec2 p) { return Sdf::Ring(well(p) + 1.0f, 1.0f); }, Paint{Hex(0xA58BFF), 0.35f});
  return c;
}

Canvas SpecialPlate() {
  Canvas c(640, 180);
  const Vec2 ctr{320.0f, 88.0f};
  auto plate = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {230.0f, 56.0f}, 56.0f); };
  // Wings of soft feathers behind both ends.
  for (int side = -1; side <= 1; side += 2) {
    // `side` mirrors both the offset and the tilt. Each further feather sits 18 px outward and 14
    // lower, is 10 px shorter and a deeper gold; the last reaches at most 320 + 276 + 38 = 634 of
    // the 640 columns. The plate, painted afterwards, hides their inner ends.
    for (int i = 0; i < 3; ++i) {
      const Vec2 at = ctr + Vec2{side * (240.0f + 18.0f * i), -10.0f + 14.0f * i};
      c.Fill([&](Vec2 p) { return Sdf::Ellipse(Rotate(p - at, side * (-25.0f + 18.0f * i)), {58.0f - 10.0f * i, 18.0f}); },
             Paint{Mix(Hex(0xFFE7A0), Hex(0xF0B23A), i / 2.0f), 0.95f});
    }
  }
  DropShadow(c, plate, {0.0f, 5.0f}, 0.35f, 4);
  // Growing the plate by 5 px makes the gold frame, rows 27 to 149; the violet then covers rows 32
  // to 144. Both gradients use those rows.
  c.Fill([&](Vec2 p) { return plate(p) - 5.0f; }, [&](Vec2 p) {
    return Paint{Mix(Hex(0xFFE8A3), Hex(0xE69A1E), Clamp01((p.y - 27.0f) / 122.0f)), 1.0f};
  });
  c.Fill(plate, [&](Vec2 p) {
    return Paint{Mix(Hex(0x9A5CF5), Hex(0x5A22B8), Clamp01((p.y - 32.0f) / 112.0f)), 1.0f};
  });
  c.Fill([&](Vec2 p) { return Sdf::Intersect(plate(p) + 5.0f, p.y - ctr.y); }, Paint{kWhite, 0.14f}, 2.0f);
  for (int i = -1; i <= 1; ++i) {
    const Vec2 at = ctr + Vec2{i * 46.0f, -62.0f + std::fabs(static_cast<float>(i)) * 8.0f};
    const float s = i == 0 ? 24.0f : 17.0f;
    // Subtracting 1.5 rounds the star's points as well as growing it. The outline below must use
    // the same expression to stay on that edge.
    c.Fill([&](Vec2 p) { return Sdf::Star(p - at, 5, s, s * 0.45f) - 1.5f; }, Paint{Hex(0xFFD54A), 1.0f});
    c.Fill([&](Vec2 p) { return Sdf::Ring(Sdf::Star(p - at, 5, s, s * 0.45f) - 1.5f, 1.2f); }, Paint{Hex(0xB8740F), 0.8f});
  }
  return c;
}

Canvas StartBanner() {
  // Near-white so the game's run-time tint gives it its colour; shading stays subtle.
  Canvas c(1040, 240);
  const Vec2 ctr{520.0f, 112.0f};
  const Rgb light = Hex(0xFFFFFF);
  const Rgb fold = Hex(0xB9B9C4);
  const Rgb tail = Hex(0xDCDCE4);
  for (int side = -1; side <= 1; side += 2) {
    auto tailShape = [&](Vec2 p) {
      // Flipping the point instead of the polygon lets one set of corners serve both tails, with x
      // growing outward. Distances survive the flip, so both edges look alike.
      const Vec2 q{(p.x - ctr.x) * side, p.y - ctr.y};
      return Sdf::Polygon(q, {{330.0f, -44.0f}, {500.0f, -44.0f}, {450.0f, 6.0f}, {500.0f, 56.0f}, {330.0f, 56.0f}});
    };
    DropShadow(c, tailShape, {0.0f, 6.0f}, 0.25f, 4);
    c.Fill(tailShape, Paint{tail, 1.0f});
    c.Fill([&](Vec2 p) {
      const Vec2 q{(p.x - ctr.x) * side, p.y - ctr.y};
      return Sdf::Polygon(q, {{360.0f, 56.0f}, {410.0f, 56.0f}, {410.0f, 84.0f}});
    }, Paint{fold, 1.0f});
  }
  // Painted after the tails to cover their inner ends: they start 330 px from the centre and the
  // band reaches 410.
  auto band = [&](Vec2 p) { return Sdf::RoundBox(p - ctr - Vec2{0.0f, 6.0f}, {410.0f, 78.0f}, 14.0f); };
  DropShadow(c, band, {0.0f, 7.0f}, 0.3f, 5);
  c.Fill(band, [&](Vec2 p) {
    const float t = Clamp01((p.y - (ctr.y - 72.0f)) / 156.0f);
    return Paint{Mix(light, Hex(0xE6E6EE), Smooth(0.0f, 1.0f, t)), 1.0f};
  });
  c.Fill([&](Vec2 p) { return Sdf::Ring(band(p) + 9.0f, 1.8f); }, Paint{Hex(0xC8C8D2), 0.7f});
  c.Fill([&](Vec2 p) { return Sdf::Intersect(band(p) + 4.0f, p.y - (ctr.y - 30.0f)); }, Paint{kWhite, 0.5f}, 3.0f);
  return c;
}

Canvas Coin() {
  Canvas c(100, 100);
  const Vec2 ctr{50.0f, 48.0f};
  DropShadow(c, [&](Vec2 p) { return Sdf::Circle(p - ctr, 44.0f); }, {0.0f, 3.0f}, 0.35f, 2);
  // The darker disc sits 3 px lower, so only a crescent of it shows under the face and reads as
  // the coin's thickness.
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - ctr - Vec2{0.0f, 3.0f}, 44.0f); }, Paint{Hex(0xC77A0A), 1.0f});
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - ctr, 44.0f); }, [&](Vec2 p) {
    return Paint{Mix(Hex(0xFFE982), Hex(0xF6A91C), Clamp01((p.y - 4.0f) / 88.0f)), 1.0f};
  });
  c.Fill([&](Vec2 p) { return Sdf::Ring(Sdf::Circle(p - ctr, 33.0f), 2.5f); }, Paint{Hex(0xD98A12), 0.8f});
  auto star = [&](Vec2 p) { return Sdf::Star(p - ctr - Vec2{0.0f, 1.0f}, 5, 22.0f, 10.0f) - 2.0f; };
  c.Fill([&](Vec2 p) { return star(p - Vec2{0.0f, 2.0f}); }, Paint{Hex(0xC06F08), 0.7f});
  c.Fill(star, Paint{Hex(0xFFF4C2), 1.0f});
  c.Fill([&](Vec2 p) { return Sdf::Ellipse(Rotate(p - Vec2{36.0f, 24.0f}, -30.0f), {16.0f, 8.0f}); }, Paint{kWhite, 0.5f}, 2.0f);
  return c;
}

// The head of the hint's arrow: a rounded triangle pointing right, light with a warm rim.
Canvas HintHead() {
  Canvas c(72, 72);
  // Subtracting 4 rounds the corners and pushes the tip from x = 64 to 68. Adding 4 back for the
  // light fill returns the plain triangle, leaving a 4 px rim.
  auto head = [](Vec2 p) { return Sdf::Polygon(p, {{10.0f, 8.0f}, {64.0f, 36.0f}, {10.0f, 64.0f}}) - 4.0f; };
  DropShadow(c, head, {0.0f, 3.0f}, 0.35f, 2);
  c.Fill(head, Paint{Hex(0xE0A21A), 1.0f});
  c.Fill([&](Vec2 p) { return head(p) + 4.0f; }, Paint{Hex(0xFFEE8C), 1.0f});
  return c;
}

}  // namespace

void MakeUiSprites(ArtOutput& out) {
  const Rgb amber = Hex(0xFFA726);
  const Rgb sky = Hex(0x3DA5F5);
  const Rgb green = Hex(0x3CC463);
  const Rgb violet = Hex(0x8C5CF0);
  const Rgb pink = Hex(0xF2559A);
  out.Save(RoundButton(amber, Icons::Undo), "ui/btn_undo");
  out.Save(RoundButton(sky, Icons::Restart), "ui/btn_restart");
  out.Save(RoundButton(green, Icons::AddTube), "ui/btn_addtube");
  out.Save(RoundButton(Hex(0xEC5FA6), Icons::Hint), "ui/btn_hint");
  out.Save(HintHead(), "ui/hint_head");
  out.Save(RoundButton(violet, Icons::FastForward), "ui/btn_fast");
  out.Save(RoundButton(violet, Icons::Settings), "ui/btn_settings");
  {
    // Kept in a variable so that the dots can go on top of the finished white palette before
    // saving.
    Canvas skins = RoundButton(pink, Icons::Skins);
    const Rgb dots[] = {Hex(0xFF4D5E), Hex(0xFFD23F), Hex(0x3DCB6C), Hex(0x3D8BFF)};
    const Vec2 at[] = {{-16.0f, -12.0f}, {2.0f, -19.0f}, {19.0f, -9.0f}, {-18.0f, 8.0f}};
    for (int i = 0; i < 4; ++i) {
      // Repeats the centre from RoundButton and its 1.15 icon scale, so a change there must be
      // made here too. The first dot lands at 85 - 18.4 = 66.6, 80 - 13.8 = 66.2. The dot radius
      // is in canvas pixels and isn't scaled.
      const Vec2 c = Vec2{85.0f, 80.0f} + at[i] * 1.15f;
      skins.Fill([&](Vec2 p) { return Sdf::Circle(p - c, 6.5f); }, Paint{dots[i], 1.0f});
    }
    out.Save(skins, "ui/btn_skins");
  }
  out.Save(RoundButton(sky, Icons::Back), "ui/btn_back");
  out.Save(RoundButton(sky, Icons::Home), "ui/btn_home");
  // 440 x 176 and 380 x 152 are both 2.5 to 1, so the shrink doesn't distort the round ends.
  out.Save(PillButton(green, Icons::Play).Resized(380, 152), "ui/btn_play");  // drawn at 380 x 152 only
  out.Save(PillButton(green, Icons::Continue), "ui/btn_continue");
  out.Save(CountBadge(), "ui/badge_count");
  out.Save(AdBadge(), "ui/badge_ad");
  out.Save(Plate(440, 130, 55.0f, Hex(0x263063), Hex(0x141A3D), 0.9f, Hex(0x9FB2FF), 0.45f), "ui/level_bg");
  out.Save(SpecialPlate(), "ui/splevel_bg");
  out.Save(StartBanner(), "ui/start_banner");
  out.Save(Plate(840, 210, 60.0f, Hex(0xE0485E), Hex(0xB0233C), 1.0f, Hex(0xFFB0BC), 0.8f), "ui/no_move");
  out.Save(DialogPlate(), "ui/dialog_plate");
  out.Save(DialogWell(), "ui/dialog_well");
  out.Save(Coin(), "ui/coin");
}

}  // namespace Vesmora
