/*
 * Paints the sprites of the daily calendar, its gift boxes and rewards, and a few round or
 * pill-shaped pieces that go with them. Small helpers supply gradients, gloss, the tick and the
 * calendar page; the painters layer them from back to front on a canvas of their own and return
 * it. DoneMark serves both as a sprite and as a badge laid over the open box. MakeDailySprites
 * calls the painters with the colours and flags of each variant and saves the results.
 */
#include "DailyArt.h"

#include <cmath>
#include <functional>

#include "Gloss.h"
#include "Icons.h"
#include "Sdf.h"

namespace Vesmora {

namespace {

const Rgb kInk = Hex(0x45338C);      // the calendar's dark violet
const Rgb kGold = Hex(0xFFC83D);
const Rgb kGoldDeep = Hex(0xF08A1C);
const Rgb kGreen = Hex(0x3CC463);

// A vertical gradient between two colours over the rows top..bottom.
auto Gradient(Rgb top, Rgb bottom, float y0, float y1, float alpha = 1.0f) {
  // Captures by value because the returned paint outlives this call. `y0` and `y1` must differ, as
  // their distance is the divisor; rows outside them keep the end colours. From 6 to 110, row 58
  // gets an even mix.
  return [=](Vec2 p) { return Paint{Mix(top, bottom, Clamp01((p.y - y0) / (y1 - y0))), alpha}; };
}

// A gloss over the upper part of a shape.
void Gloss(Canvas& c, const Shape& shape, float top, float mid, float strength) {
  // Intersecting with `p.y - mid` keeps only the part above row `mid`, and the added 5 holds the
  // gloss 5 pixels inside the edge. The white fades to nothing at `mid`, so the cut leaves no
  // line; `mid` must lie below `top`. With 6, 50 and 0.35, row 28 gets 0.175.
  c.Fill([&](Vec2 p) { return Sdf::Intersect(shape(p) + 5.0f, p.y - mid); },
         [&](Vec2 p) { return Paint{kWhite, Lerp(strength, 0.0f, Clamp01((p.y - top) / (mid - top)))}; }, 2.0f);
}

// The points and the stroke scale with `s`, not the position, so the result is already in pixels
// and needs no correction.
float Check(Vec2 p, float s) {
  return Sdf::Union(Sdf::Segment(p, Vec2{-0.55f, 0.0f} * s, Vec2{-0.15f, 0.4f} * s, 0.13f * s),
                    Sdf::Segment(p, Vec2{-0.15f, 0.4f} * s, Vec2{0.6f, -0.42f} * s, 0.13f * s));
}

Canvas Cell(Rgb top, Rgb bottom, float alpha, Rgb rim, float rimAlpha, bool raised) {
  Canvas c(120, 120);
  const Vec2 ctr{60.0f, 58.0f};
  auto cell = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {52.0f, 52.0f}, 24.0f); };
  if (raised) {
    DropShadow(c, cell, {0.0f, 5.0f}, 0.4f, 3);
    // The same box 4 pixels lower and darker; the face painted next leaves its lower edge visible
    // as thickness.
    c.Fill([&](Vec2 p) { return cell(p - Vec2{0.0f, 4.0f}); }, Paint{Darken(bottom, 0.35f), alpha});
  }
  c.Fill(cell, Gradient(top, bottom, 6.0f, 110.0f, alpha));
  c.Fill([&](Vec2 p) { return Sdf::Ring(cell(p) + 2.0f, 1.6f); }, Paint{rim, rimAlpha});
  if (raised) Gloss(c, cell, 6.0f, 50.0f, 0.35f);
  return c;
}

Canvas DoneMark(int size) {
  Canvas c(size, size);
  const float r = size * 0.42f;
  const Vec2 ctr{size * 0.5f, size * 0.48f};
  DropShadow(c, [&](Vec2 p) { return Sdf::Circle(p - ctr, r); }, {0.0f, 2.0f}, 0.4f, 2);
  // The white disc has radius 0.47 of `size` around a centre at 0.48, so it just stays inside the
  // top border. At size 64 it shows as a rim 3.2 pixels wide around the green.
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - ctr, r + size * 0.05f); }, Paint{kWhite, 1.0f});
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - ctr, r); }, Gradient(Hex(0x6BE08A), Hex(0x23A34A), ctr.y - r, ctr.y + r));
  c.Fill([&](Vec2 p) { return Check(p - ctr - Vec2{0.0f, 1.0f}, r * 0.95f); }, Paint{kWhite, 1.0f});
  return c;
}

// A calendar page: a coloured header with two binder rings over a white page.
void PaintCalendar(Canvas& c, Vec2 ctr, float half, Rgb header) {
  auto page = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {half, half * 0.92f}, half * 0.22f); };
  DropShadow(c, page, {0.0f, half * 0.06f}, 0.4f, 3);
  c.Fill(page, Gradient(kWhite, Hex(0xE6E0FA), ctr.y - half, ctr.y + half));
  // Cutting the page itself gives the header the page's rounded top corners. For the goal (centre
  // row 68, half 56) it ends near row 44.5.
  c.Fill([&](Vec2 p) { return Sdf::Intersect(page(p), p.y - (ctr.y - half * 0.42f)); },
         Gradient(Lighten(header, 0.2f), header, ctr.y - half, ctr.y - half * 0.4f));
  for (int side = -1; side <= 1; side += 2) {
    // The rings' centres lie just below the page's top edge, at 0.92 of `half`, so they stick out
    // above it.
    const Vec2 at = ctr + Vec2{side * half * 0.45f, -half * 0.9f};
    c.Fill([&](Vec2 p) { return Sdf::RoundBox(p - at, {half * 0.08f, half * 0.18f}, half * 0.08f); },
           Paint{Hex(0x8E8AA8), 1.0f});
  }
  c.Fill([&](Vec2 p) { return Sdf::Ring(page(p) + 1.5f, 1.2f); }, Paint{Hex(0xC9C0F0), 0.8f});
}

Canvas Goal() {
  Canvas c(130, 130);
  PaintCalendar(c, {65.0f, 68.0f}, 56.0f, Hex(0xFF5A6E));
  return c;
}

Canvas Emblem() {
  Canvas c(300, 300);
  PaintCalendar(c, {150.0f, 156.0f}, 128.0f, Hex(0xFF5A6E));
  const Vec2 at{150.0f, 186.0f};
  // The darker star is larger and 3 pixels lower than the gold one that follows, so it remains as
  // a rim.
  c.Fill([&](Vec2 p) { return Sdf::Star(p - at, 5, 70.0f, 32.0f) - 4.0f; }, Paint{kGoldDeep, 1.0f});
  c.Fill([&](Vec2 p) { return Sdf::Star(p - at - Vec2{0.0f, -3.0f}, 5, 66.0f, 30.0f) - 3.0f; },
         Gradient(Hex(0xFFF09A), kGold, at.y - 70.0f, at.y + 60.0f));
  c.Fill([&](Vec2 p) { return Sdf::Ellipse(Rotate(p - at - Vec2{-18.0f, -30.0f}, -30.0f), {20.0f, 9.0f}); },
         Paint{kWhite, 0.55f}, 2.0f);
  return c;
}

// A gift box; `open` lifts the lid off and lets light out, `grey` takes the colour away.
Canvas Box(bool open, bool grey) {
  // `grey` swaps only the colours and adds the padlock, so the locked box keeps the outline of the
  // closed one.
  Canvas c(124, 124);
  const Rgb body = grey ? Hex(0x7D7A99) : Hex(0xF2559A);
  const Rgb bodyDeep = grey ? Hex(0x55526E) : Hex(0xC02A6E);
  const Rgb ribbon = grey ? Hex(0xB3B0C8) : kGold;
  const Vec2 ctr{62.0f, 76.0f};
  auto base = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {40.0f, 34.0f}, 8.0f); };
  if (open) {
    const Vec2 glowAt{62.0f, 46.0f};
    // Painted before the box, which hides its lower part. The light falls from 0.8 at the centre
    // through 0.4 at 22 pixels to 0 at the rim.
    c.Fill([&](Vec2 p) { return Sdf::Circle(p - glowAt, 44.0f); },
           [&](Vec2 p) { return Paint{Hex(0xFFF3B0), 0.8f * (1.0f - Clamp01(Length(p - glowAt) / 44.0f))}; }, 8.0f);
  }
  DropShadow(c, base, {0.0f, 4.0f}, 0.4f, 3);
  c.Fill(base, Gradient(Lighten(body, 0.15f), bodyDeep, ctr.y - 34.0f, ctr.y + 34.0f));
  c.Fill([&](Vec2 p) { return Sdf::Intersect(base(p), std::fabs(p.x - ctr.x) - 8.0f); },
         Gradient(Lighten(ribbon, 0.3f), ribbon, ctr.y - 34.0f, ctr.y + 34.0f));
  // The lid: on the box, or tipped off to the left when open.
  const Vec2 lidAt = open ? Vec2{40.0f, 30.0f} : Vec2{62.0f, 42.0f};
  const float tilt = open ? -24.0f : 0.0f;
  // Turning the pixel back by the tilt lets the lid be measured as an upright box; its ribbon
  // below needs the same turn to stay in line.
  auto lid = [&](Vec2 p) { return Sdf::RoundBox(Rotate(p - lidAt, -tilt), {46.0f, 12.0f}, 6.0f); };
  c.Fill(lid, Gradient(Lighten(body, 0.3f), body, lidAt.y - 12.0f, lidAt.y + 12.0f));
  c.Fill([&](Vec2 p) { return Sdf::Intersect(lid(p), std::fabs(Rotate(p - lidAt, -tilt).x) - 9.0f); },
         Paint{Lighten(ribbon, 0.2f), 1.0f});
  if (!open) {
    // The bow.
    for (int side = -1; side <= 1; side += 2) {
      const Vec2 at = Vec2{62.0f + side * 13.0f, 24.0f};
      c.Fill([&](Vec2 p) { return Sdf::Ellipse(Rotate(p - at, side * 25.0f), {15.0f, 9.0f}); }, Paint{ribbon, 1.0f});
      c.Fill([&](Vec2 p) { return Sdf::Ellipse(Rotate(p - at, side * 25.0f), {7.0f, 3.5f}); }, Paint{Darken(ribbon, 0.3f), 0.8f});
    }
    c.Fill([&](Vec2 p) { return Sdf::Circle(p - Vec2{62.0f, 27.0f}, 6.5f); }, Paint{Lighten(ribbon, 0.2f), 1.0f});
  }
  Gloss(c, base, ctr.y - 34.0f, ctr.y - 6.0f, 0.25f);
  if (grey) {
    // A padlock on the front.
    const Vec2 at{62.0f, 84.0f};
    c.Fill([&](Vec2 p) { return Sdf::Ring(Sdf::Arc(p - at - Vec2{0.0f, -8.0f}, 90.0f, 11.0f, 0.0f), 3.5f); },
           Paint{Hex(0xE8E6F2), 1.0f});
    c.Fill([&](Vec2 p) { return Sdf::RoundBox(p - at - Vec2{0.0f, 4.0f}, {15.0f, 12.0f}, 4.0f); }, Paint{Hex(0xE8E6F2), 1.0f});
    // Same colour as the lower end of the grey body, so it reads as a hole.
    c.Fill([&](Vec2 p) { return Sdf::Circle(p - at - Vec2{0.0f, 3.0f}, 3.5f); }, Paint{Hex(0x55526E), 1.0f});
  }
  if (open) {
    Canvas mark = DoneMark(46);
    c.Over(mark, 74, 72);
  }
  return c;
}

Canvas Bubble() {
  Canvas c(380, 180);
  auto body = [&](Vec2 p) { return Sdf::RoundBox(p - Vec2{190.0f, 84.0f}, {176.0f, 70.0f}, 36.0f); };
  // The tail points down and right, towards the box the bubble describes.
  auto tail = [&](Vec2 p) { return Sdf::Polygon(p, {{290.0f, 140.0f}, {336.0f, 176.0f}, {322.0f, 124.0f}}); };
  // Two corners of the tail lie inside the body, so the joined outline has no seam and shadow,
  // gradient and rim run round both.
  auto shape = [&](Vec2 p) { return Sdf::Union(body(p), tail(p)); };
  DropShadow(c, shape, {0.0f, 4.0f}, 0.35f, 3);
  c.Fill(shape, Gradient(kWhite, Hex(0xEEE9FF), 14.0f, 170.0f));
  c.Fill([&](Vec2 p) { return Sdf::Ring(shape(p) + 2.0f, 1.5f); }, Paint{Hex(0xC9C0F0), 0.9f});
  return c;
}

Canvas RoundIcon(Rgb color, const Shape& icon, int size) {
  Canvas c(size, size);
  const float r = size * 0.42f;
  const Vec2 ctr{size * 0.5f, size * 0.47f};
  auto disc = [&](Vec2 p) { return Sdf::Circle(p - ctr, r); };
  DropShadow(c, disc, {0.0f, 3.0f}, 0.35f, 2);
  c.Fill([&](Vec2 p) { return disc(p - Vec2{0.0f, 3.0f}); }, Paint{Darken(color, 0.45f), 1.0f});
  c.Fill(disc, Gradient(Lighten(color, 0.3f), color, ctr.y - r, ctr.y + r));
  const float s = size / 120.0f;
  // Icons are laid out for a 120 pixel sprite. Multiplying by `s` restores pixel distances after
  // the division, which keeps the edges equally sharp at any size.
  c.Fill([&](Vec2 p) { return icon((p - ctr) / s) * s; }, Paint{kWhite, 1.0f});
  Gloss(c, disc, ctr.y - r, ctr.y, 0.3f);
  return c;
}

Canvas Halo(int size) {
  Canvas c(size, size);
  const Vec2 ctr{size * 0.5f, size * 0.5f};
  const float outer = size * 0.5f;
  const int rays = 14;
  c.Fill([&](Vec2 p) {
    const Vec2 d = p - ctr;
    // Measures the angle in rays, 14 to a full turn, so `f` below 0.2 makes a ray 0.4 of its 25.7
    // degree share, about 10 degrees. Where atan2 jumps from +pi to -pi the value changes by a
    // whole 14, which leaves `f` unchanged.
    const float a = std::atan2(d.y, d.x) * rays / (2.0f * 3.14159265f);
    const float f = std::fabs(a - std::round(a));  // 0 at a ray's middle, 0.5 between rays
    // Scaling by the radius turns the angle into a rough distance in pixels, so the edges are
    // equally soft near and far from the centre.
    return (f - 0.2f) * Length(d) * 0.9f;
  }, [&](Vec2 p) {
    // Reaches 0 at `outer`, so neither the rays nor the canvas border end in a visible edge;
    // halfway out it is about 0.14.
    const float t = Clamp01(Length(p - ctr) / outer);
    return Paint{Mix(Hex(0xFFF6C8), kGold, t), 0.55f * (1.0f - t) * (1.0f - t)};
  }, 3.0f);
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - ctr, outer * 0.45f); }, [&](Vec2 p) {
    const float t = Clamp01(Length(p - ctr) / (outer * 0.45f));
    return Paint{Hex(0xFFF8D8), 0.6f * (1.0f - t)};
  }, 6.0f);
  return c;
}

// The 440 x 176 canvas has the same proportions as 380 x 152, so the shrunk grey variant is not
// distorted.
Canvas Pill(Rgb color) {
  Canvas c(440, 176);
  const Vec2 ctr{220.0f, 80.0f};
  auto face = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {210.0f, 74.0f}, 74.0f); };
  DropShadow(c, face, {0.0f, 8.0f}, 0.35f, 4);
  c.Fill([&](Vec2 p) { return face(p - Vec2{0.0f, 6.0f}); }, Paint{Darken(color, 0.45f), 1.0f});
  c.Fill(face, Gradient(Lighten(color, 0.3f), color, ctr.y - 74.0f, ctr.y + 74.0f));
  c.Fill([&](Vec2 p) { return Sdf::Ring(face(p) + 1.5f, 1.5f); }, Paint{Lighten(color, 0.55f), 0.6f});
  Gloss(c, face, ctr.y - 74.0f, ctr.y - 4.0f, 0.3f);
  return c;
}

Canvas NoSignal() {
  Canvas c(170, 170);
  const Vec2 at{85.0f, 118.0f};
  for (int i = 0; i < 3; ++i) {
    const float r = 26.0f + 26.0f * i;
    c.Fill([&](Vec2 p) { return Sdf::Ring(Sdf::Arc(p - at, 45.0f, r, 0.0f), 7.0f); }, Paint{kWhite, 0.85f});
  }
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - at, 9.0f); }, Paint{kWhite, 0.85f});
  // A wider dark stroke under the red one, on the same end points, sets it off from the white
  // arcs.
  c.Fill([&](Vec2 p) { return Sdf::Segment(p, {34.0f, 30.0f}, {138.0f, 140.0f}, 11.0f); }, Paint{Hex(0x2A1F66), 1.0f});
  c.Fill([&](Vec2 p) { return Sdf::Segment(p, {34.0f, 30.0f}, {138.0f, 140.0f}, 6.5f); }, Paint{Hex(0xFF6B7A), 1.0f});
  return c;
}

}  // namespace

void MakeDailySprites(ArtOutput& out) {
  out.Save(Cell(kWhite, Hex(0xD9D0FF), 1.0f, kWhite, 0.9f, true), "ui/daily_cell");
  out.Save(Cell(kWhite, kWhite, 0.1f, kWhite, 0.25f, false), "ui/daily_cell_future");
  out.Save(Cell(Hex(0xFFE07A), kGoldDeep, 1.0f, Hex(0xFFF3C4), 1.0f, true), "ui/daily_cell_select");
  out.Save(DoneMark(64), "ui/daily_done");
  out.Save(Goal(), "ui/daily_goal");
  out.Save(Emblem(), "ui/daily_emblem");
  // The flags are `open`, then `grey`: closed, locked and open.
  out.Save(Box(false, false), "ui/daily_box");
  out.Save(Box(false, true), "ui/daily_box_locked");
  out.Save(Box(true, false), "ui/daily_box_open");
  out.Save(Bubble(), "ui/daily_bubble");
  out.Save(RoundIcon(kGreen, Icons::AddTube, 100), "ui/reward_tube");
  out.Save(RoundIcon(Hex(0xFFA726), Icons::Undo, 100), "ui/reward_undo");
  out.Save(Halo(800), "ui/halo", false);
  // Drawn at 380 x 152 only, as the play button beside it.
  out.Save(Pill(Hex(0x8E8AA8)).Resized(380, 152), "ui/btn_done");
  out.Save(Pill(kGreen), "ui/btn_claim");
  out.Save(NoSignal(), "ui/no_signal");
}

}  // namespace Vesmora
