/*
 * Paints the pictures of the screens between levels and hands each one to ArtOutput under a "win/"
 * name. Every painter builds its own Canvas from distance functions that are negative inside a
 * shape, so subtracting a number from the distance grows the outline and adding one shrinks it.
 * Moving a shape means subtracting the offset from the sample point. Layers go down from back to
 * front: shadow, dark base, gradient face, then gloss, so the order of the fills decides what
 * stays visible. Most shapes are given in fixed pixels; only some painters scale with the size
 * they are given.
 */
#include "WinArt.h"

#include <cmath>
#include <functional>

#include "Gloss.h"
#include "Sdf.h"

namespace Vesmora {

namespace {

constexpr float kPi = 3.14159265f;

// Sun rays around the centre fading outwards: the halo that turns behind the stars.
Canvas Halo(int size, int rays, Rgb color) {
  Canvas c(size, size);
  const Vec2 ctr{size * 0.5f, size * 0.5f};
  const float r = size * 0.5f;
  c.Fill([&](Vec2 p) {
    const Vec2 d = p - ctr;
    const float a = std::atan2(d.y, d.x);
    // The sine's absolute value repeats once per ray, so a whole ray count closes without a seam
    // where atan2 jumps from pi to -pi. With 16 rays, |sin(8a)| < 0.45 leaves rays about 6.7
    // degrees wide, one every 22.5 degrees.
    const float wedge = std::fabs(std::sin(a * rays * 0.5f)) - 0.45f;  // < 0 inside a ray
    // Multiplying by the distance from the centre turns the angular measure into a length, so a
    // ray's edge is equally soft near the centre and far out. The second term ends the rays 2
    // pixels inside the canvas edge.
    return std::max(wedge * Length(d) * 0.6f, Length(d) - r + 2.0f);
  }, [&](Vec2 p) {
    const float t = Clamp01(Length(p - ctr) / r);
    // The squared falloff reaches zero at the rim, so no circle shows where the rays end: alpha is
    // 0.75 at the centre and about 0.19 halfway out.
    return Paint{Mix(Lighten(color, 0.6f), color, t), 0.75f * (1.0f - t) * (1.0f - t)};
  }, 2.0f);
  // A soft glow in the middle.
  Canvas glow(size, size);
  // The glow gets a canvas of its own because blurring it on the shared one would smear the rays
  // too.
  glow.Fill([&](Vec2 p) { return Length(p - ctr) - r * 0.42f; }, Paint{Lighten(color, 0.7f), 0.55f});
  glow.Blur(size / 14);
  c.Over(glow);
  return c;
}

Canvas Star(int size, Rgb face, Rgb rim) {
  Canvas c(size, size);
  const Vec2 ctr{size * 0.5f, size * 0.52f};
  const float r = size * 0.44f;
  // Subtracting 3% of the size rounds the points as well as growing the star. The face below uses
  // the same function moved inwards by 4.5%, which leaves an even rim, about 7.7 pixels wide at
  // size 170.
  auto star = [&](Vec2 p) { return Sdf::Star(p - ctr, 5, r, r * 0.5f) - size * 0.03f; };
  DropShadow(c, star, {0.0f, size * 0.04f}, 0.4f, 3);
  c.Fill(star, Paint{rim, 1.0f});
  c.Fill([&](Vec2 p) { return star(p) + size * 0.045f; }, [&](Vec2 p) {
    return Paint{Mix(Lighten(face, 0.45f), face, Clamp01((p.y - (ctr.y - r)) / (1.6f * r))), 1.0f};
  });
  // Gloss on the upper left arm.
  c.Fill([&](Vec2 p) { return Sdf::Ellipse(Rotate(p - ctr - Vec2{-r * 0.22f, -r * 0.28f}, -30.0f), {r * 0.26f, r * 0.12f}); },
         Paint{kWhite, 0.55f}, 3.0f);
  return c;
}

Canvas BigCoin(int size) {
  Canvas c(size, size);
  // Everything below is laid out on a 100-unit square and multiplied by s, so one drawing serves
  // both the single coin and the smaller coins of the pile.
  const float s = size / 100.0f;
  const Vec2 ctr{50.0f * s, 48.0f * s};
  const float r = 44.0f * s;
  DropShadow(c, [&](Vec2 p) { return Sdf::Circle(p - ctr, r); }, {0.0f, 3.0f * s}, 0.35f, 3);
  // The same disc 3 units lower, painted before the face, leaves a dark crescent that reads as the
  // coin's thickness. It ends at 48 + 3 + 44 = 95 units, still inside the canvas.
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - ctr - Vec2{0.0f, 3.0f * s}, r); }, Paint{Hex(0xC77A0A), 1.0f});
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - ctr, r); }, [&](Vec2 p) {
    return Paint{Mix(Hex(0xFFE982), Hex(0xF6A91C), Clamp01((p.y - 4.0f * s) / (88.0f * s))), 1.0f};
  });
  c.Fill([&](Vec2 p) { return Sdf::Ring(Sdf::Circle(p - ctr, 33.0f * s), 2.5f * s); }, Paint{Hex(0xD98A12), 0.8f});
  auto star = [&](Vec2 p) { return Sdf::Star(p - ctr - Vec2{0.0f, s}, 5, 22.0f * s, 10.0f * s) - 2.0f * s; };
  // A darker copy 2 units lower goes under the pale star and makes it look raised.
  c.Fill([&](Vec2 p) { return star(p - Vec2{0.0f, 2.0f * s}); }, Paint{Hex(0xC06F08), 0.7f});
  c.Fill(star, Paint{Hex(0xFFF4C2), 1.0f});
  c.Fill([&](Vec2 p) { return Sdf::Ellipse(Rotate(p - Vec2{36.0f * s, 24.0f * s}, -30.0f), {16.0f * s, 8.0f * s}); },
         Paint{kWhite, 0.5f}, 2.0f * s);
  return c;
}

// A heap of coins seen from the front: stacked discs and a few standing coins on top.
Canvas CoinPile() {
  Canvas c(360, 260);
  const Rgb gold = Hex(0xF8B523);
  auto disc = [&](Vec2 at, float rx, float ry) {
    auto body = [=](Vec2 p) { return Sdf::Ellipse(p - at, {rx, ry}); };
    // The dark copy lies 9 pixels lower and has to come before the face, which covers all but its
    // lower rim.
    c.Fill([=](Vec2 p) { return body(p - Vec2{0.0f, 9.0f}); }, Paint{Hex(0xB86A07), 1.0f});
    c.Fill([=](Vec2 p) { return Sdf::Intersect(Sdf::RoundBox(p - at - Vec2{0.0f, 4.5f}, {rx, 4.5f}, 0.0f), 0.0f); },
           Paint{Hex(0xD98A12), 1.0f});
    c.Fill(body, [&](Vec2 p) { return Paint{Mix(Hex(0xFFEA8A), gold, Clamp01((p.y - at.y + ry) / (2 * ry))), 1.0f}; });
    c.Fill([=](Vec2 p) { return Sdf::Ring(Sdf::Ellipse(p - at, {rx * 0.7f, ry * 0.7f}), 1.5f); }, Paint{Hex(0xD98A12), 0.7f});
  };
  DropShadow(c, [&](Vec2 p) { return Sdf::Ellipse(p - Vec2{180.0f, 226.0f}, {165.0f, 24.0f}); }, {0.0f, 4.0f}, 0.35f, 6);
  const float rows[][3] = {{110, 214, 0}, {180, 220, 0}, {250, 214, 0}, {145, 196, 0}, {215, 196, 0},
                           {180, 176, 0}, {120, 190, 0}, {240, 190, 0}};
  // Later discs cover earlier ones, so the order of the table is the stacking order.
  for (const auto& r : rows) disc({r[0], r[1]}, 58.0f, 20.0f);
  // Standing coins.
  for (int i = 0; i < 3; ++i) {
    Canvas coin = BigCoin(110 - i * 10);
    // Each coin is 10 pixels smaller than the one before, and i * 5 makes up half of that. The
    // left edges 30, 130 and 230 with sizes 110, 100 and 90 give centres at 85, 180 and 275,
    // evenly spaced around the middle of the heap.
    const int x = 180 - 55 + (i - 1) * 95 + i * 5;
    c.Over(coin, x, 60 + std::abs(i - 1) * 40);
  }
  return c;
}

// A rounded bar face in a gradient, for slider fills.
Canvas BarFill(int w, int h, Rgb top, Rgb bottom) {
  Canvas c(w, h);
  const Vec2 ctr{w * 0.5f, h * 0.5f};
  // The corner radius equals the half height, which makes the ends full half circles; this needs w
  // to be at least h. The 1-pixel inset keeps the edge off the canvas border.
  auto bar = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {w * 0.5f - 1.0f, h * 0.5f - 1.0f}, h * 0.5f - 1.0f); };
  c.Fill(bar, [&](Vec2 p) { return Paint{Mix(top, bottom, Clamp01(p.y / h)), 1.0f}; });
  c.Fill([&](Vec2 p) { return Sdf::Intersect(bar(p) + 4.0f, p.y - h * 0.42f); }, Paint{kWhite, 0.35f}, 2.0f);
  return c;
}

// The multiplier bar: seven zones left to right, x2 x3 x4 x5 x4 x3 x2, with the zone borders
// at -260, -162, -57, 57, 162 and 260 units from the middle (the bar is 680 wide).
Canvas MultiplierBar() {
  const int w = 680, h = 96;
  Canvas c(w, h + 12);
  const Vec2 ctr{w * 0.5f, h * 0.5f + 2.0f};
  auto bar = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {w * 0.5f - 6.0f, h * 0.5f - 8.0f}, h * 0.5f - 8.0f); };
  DropShadow(c, bar, {0.0f, 6.0f}, 0.45f, 4);
  c.Fill([&](Vec2 p) { return bar(p) - 5.0f; }, Paint{Hex(0x2A1E5C), 1.0f});
  // Eight borders enclose seven zones, so this list must stay one longer than the colours. The
  // outer values, 340, lie beyond the bar's half width of 334, which lets the bar's rounded ends
  // cut the first and last zone.
  const float edges[] = {-340, -260, -162, -57, 57, 162, 260, 340};
  const Rgb colors[] = {Hex(0x3DA5F5), Hex(0x3CC463), Hex(0xFFA726), Hex(0xF2456A),
                        Hex(0xFFA726), Hex(0x3CC463), Hex(0x3DA5F5)};
  for (int z = 0; z < 7; ++z) {
    // Each inner border is pulled in by 2 pixels from both sides, so a 4-pixel line of the dark
    // base shows between zones. Zone 1, for example, runs from 340 - 260 + 2 = 82 to 340 - 162 - 2
    // = 176.
    const float x0 = ctr.x + edges[z] + (z == 0 ? 0.0f : 2.0f);
    const float x1 = ctr.x + edges[z + 1] - (z == 6 ? 0.0f : 2.0f);
    c.Fill([&](Vec2 p) { return Sdf::Intersect(bar(p), std::max(x0 - p.x, p.x - x1)); }, [&](Vec2 p) {
      return Paint{Mix(Lighten(colors[z], 0.35f), Darken(colors[z], 0.15f), Clamp01((p.y - 10.0f) / (h - 20.0f))), 1.0f};
    });
  }
  c.Fill([&](Vec2 p) { return Sdf::Intersect(bar(p) + 5.0f, p.y - ctr.y); }, Paint{kWhite, 0.22f}, 2.0f);
  return c;
}

// The pointer over the bar: a rounded triangle pointing down.
Canvas Pointer() {
  Canvas c(84, 96);
  auto tri = [&](Vec2 p) { return Sdf::Polygon(p, {{12.0f, 14.0f}, {72.0f, 14.0f}, {42.0f, 74.0f}}) - 6.0f; };
  DropShadow(c, tri, {0.0f, 5.0f}, 0.5f, 3);
  c.Fill(tri, Paint{Hex(0x5A22B8), 1.0f});
  // Adding 6 undoes the 6 subtracted in tri, so the face is the plain triangle and the purple left
  // around it is a 6-pixel border.
  c.Fill([&](Vec2 p) { return tri(p) + 6.0f; }, [&](Vec2 p) {
    return Paint{Mix(kWhite, Hex(0xFFE27A), Clamp01((p.y - 10.0f) / 60.0f)), 1.0f};
  });
  return c;
}

// A ribbon banner with folded tails for a dialog's title.
Canvas Ribbon(Rgb color) {
  Canvas c(920, 200);
  const Vec2 ctr{460.0f, 92.0f};
  for (int side = -1; side <= 1; side += 2) {
    auto tail = [&](Vec2 p) {
      // Multiplying x by the side mirrors the sample point, so one list of corners draws both
      // tails.
      const Vec2 q{(p.x - ctr.x) * side, p.y - ctr.y};
      return Sdf::Polygon(q, {{300.0f, -30.0f}, {450.0f, -30.0f}, {405.0f, 18.0f}, {450.0f, 66.0f}, {300.0f, 66.0f}});
    };
    DropShadow(c, tail, {0.0f, 6.0f}, 0.3f, 4);
    c.Fill(tail, Paint{Darken(color, 0.25f), 1.0f});
    c.Fill([&](Vec2 p) {
      const Vec2 q{(p.x - ctr.x) * side, p.y - ctr.y};
      // The fold's shadow hangs from the band's lower edge. It starts at 58, 4 pixels above that
      // edge at 62, so the band painted later overlaps it and no gap shows.
      return Sdf::Polygon(q, {{330.0f, 58.0f}, {380.0f, 58.0f}, {380.0f, 86.0f}});
    }, Paint{Darken(color, 0.55f), 1.0f});
  }
  auto band = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {375.0f, 62.0f}, 16.0f); };
  DropShadow(c, band, {0.0f, 7.0f}, 0.35f, 5);
  c.Fill(band, [&](Vec2 p) {
    return Paint{Mix(Lighten(color, 0.3f), color, Smooth(0.0f, 1.0f, Clamp01((p.y - 30.0f) / 124.0f))), 1.0f};
  });
  c.Fill([&](Vec2 p) { return Sdf::Ring(band(p) + 8.0f, 1.8f); }, Paint{Lighten(color, 0.6f), 0.7f});
  c.Fill([&](Vec2 p) { return Sdf::Intersect(band(p) + 4.0f, p.y - (ctr.y - 20.0f)); }, Paint{kWhite, 0.3f}, 3.0f);
  return c;
}

// A glossy pill without a pictogram; the button's text lies on it.
Canvas TextButton(Rgb color, int w, int h) {
  Canvas c(w, h);
  // The 12 pixels taken off, with the centre raised by 4, leave room below for the lip and the
  // shadow. At height 170 the radius is 73, the face ends at 154 and the lip at 160. The height
  // must be above 24 or the radius is not positive.
  const float r = h * 0.5f - 12.0f;
  const Vec2 ctr{w * 0.5f, h * 0.5f - 4.0f};
  auto face = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {w * 0.5f - 10.0f, r}, r); };
  DropShadow(c, face, {0.0f, 8.0f}, 0.35f, 4);
  c.Fill([&](Vec2 p) { return face(p - Vec2{0.0f, 6.0f}); }, Paint{Darken(color, 0.45f), 1.0f});
  c.Fill(face, [&](Vec2 p) {
    return Paint{Mix(Lighten(color, 0.3f), color, Smooth(0.0f, 1.0f, Clamp01((p.y - (ctr.y - r)) / (2 * r)))), 1.0f};
  });
  c.Fill([&](Vec2 p) { return Sdf::Ring(face(p) + 1.5f, 1.5f); }, Paint{Lighten(color, 0.55f), 0.6f});
  c.Fill([&](Vec2 p) { return Sdf::Intersect(face(p) + 6.0f, p.y - ctr.y); }, [&](Vec2 p) {
    // The gloss fades almost to nothing by the centre line, where the shape is cut off, so the cut
    // does not show as a hard edge.
    return Paint{kWhite, Lerp(0.32f, 0.04f, Clamp01((p.y - (ctr.y - r)) / r))};
  }, 3.0f);
  return c;
}

// Three tall tubes full of balls in their colours, with sparkles: the special board.
Canvas SpecialTubes() {
  Canvas c(460, 360);
  const Rgb balls[] = {Hex(0xFF4D5E), Hex(0xFFD23F), Hex(0x3DCB6C), Hex(0x3D8BFF), Hex(0xB45CFF), Hex(0xFF8A3D)};
  for (int t = 0; t < 3; ++t) {
    const float cx = 110.0f + t * 120.0f;
    const float top = t == 1 ? 20.0f : 50.0f;
    const float bottom = 335.0f;
    auto glass = [&](Vec2 p) { return Sdf::RoundBox(p - Vec2{cx, (top + bottom) * 0.5f}, {44.0f, (bottom - top) * 0.5f}, 40.0f); };
    DropShadow(c, glass, {0.0f, 6.0f}, 0.35f, 4);
    // The tint goes under the balls, while the outline and the light streak are painted after
    // them, so the balls appear to be behind glass.
    c.Fill(glass, Paint{Hex(0xDCE6FF), 0.28f});
    // The middle tube starts 30 pixels higher and has room for a sixth ball. In a side tube that
    // ball would reach up to 33, above the rim at 50.
    const int n = t == 1 ? 6 : 5;
    for (int i = 0; i < n; ++i) {
      // Centres 48 pixels apart with a radius of 22 leave 4 pixels between balls; the lowest
      // centre is at 295.
      const Vec2 at{cx, bottom - 40.0f - i * 48.0f};
      // Each tube starts two colours further on, so neighbours differ at every height: the first
      // shows colours 0 to 4, the middle one 2, 3, 4, 5, 0, 1.
      const Rgb col = balls[(t * 2 + i) % 6];
      c.Fill([&](Vec2 p) { return Sdf::Circle(p - at, 22.0f); }, [&](Vec2 p) {
        return Paint{Mix(Lighten(col, 0.35f), Darken(col, 0.2f), Clamp01((p.y - at.y + 22.0f) / 44.0f)), 1.0f};
      });
      c.Fill([&](Vec2 p) { return Sdf::Ellipse(p - at - Vec2{-7.0f, -9.0f}, {8.0f, 5.0f}); }, Paint{kWhite, 0.6f}, 2.0f);
    }
    c.Fill([&](Vec2 p) { return Sdf::Ring(glass(p), 3.0f); }, Paint{kWhite, 0.85f});
    c.Fill([&](Vec2 p) { return Sdf::RoundBox(p - Vec2{cx - 26.0f, (top + bottom) * 0.5f}, {4.0f, (bottom - top) * 0.32f}, 4.0f); },
           Paint{kWhite, 0.35f});
  }
  for (const Vec2 at : {Vec2{38.0f, 60.0f}, Vec2{425.0f, 100.0f}, Vec2{30.0f, 250.0f}, Vec2{430.0f, 290.0f}}) {
    c.Fill([&](Vec2 p) { return Sdf::Star(p - at, 4, 20.0f, 5.0f); }, Paint{Hex(0xFFE27A), 1.0f});
  }
  return c;
}

}  // namespace

// The pictures do not depend on one another, so their order is free. Nothing is checked here; main
// asks out.Ok() at the end and turns a failure into its exit code.
void MakeWinSprites(ArtOutput& out) {
  // Painted at the largest size the screens draw it (700 x 700).
  out.Save(Halo(700, 16, Hex(0xFFD54A)), "win/halo");
  out.Save(Star(170, Hex(0xFFC61A), Hex(0xB8740F)), "win/star");
  out.Save(BigCoin(150), "win/coin_big");
  out.Save(CoinPile(), "win/coin_pile");
  out.Save(BarFill(600, 44, Hex(0xFFE27A), Hex(0xF29D12)), "win/fill_gold");
  out.Save(BarFill(600, 44, Hex(0xFF9BD0), Hex(0xD9408F)), "win/fill_pink");
  out.Save(MultiplierBar(), "win/mult_bar");
  out.Save(Pointer(), "win/pointer");
  // Deep enough that a white title reads at better than 3:1 on the band's light top.
  out.Save(Ribbon(Hex(0xD0264F)), "win/ribbon");
  out.Save(Ribbon(Hex(0x6A3CD8)), "win/ribbon_violet");
  out.Save(TextButton(Hex(0x3CC463), 520, 170), "win/btn_green");
  out.Save(TextButton(Hex(0xFFA726), 520, 170), "win/btn_orange");
  out.Save(SpecialTubes(), "win/sp_tubes");
}

}  // namespace Vesmora
