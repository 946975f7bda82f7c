/*
 * Paints the home screen, shop, settings and result sprites from signed-distance shapes, negative
 * inside with y pointing down. Icon functions return only a distance around the origin, in their
 * own small units; Round, Tile and Badge build a coloured base and let Icon scale and place the
 * shape on it. An icon is filled in a single colour, so its inner details have to be holes or
 * gaps. MakeHomeSprites combines colours, icons and scales and saves the results.
 */
#include "HomeArt.h"

#include <cmath>
#include <functional>

#include "Gloss.h"
#include "Icons.h"
#include "Sdf.h"

namespace Vesmora {

namespace {

void Icon(Canvas& c, const Shape& icon, Vec2 at, float scale, Rgb shade, Rgb fill = kWhite) {
  // Dividing the position enlarges the icon, and multiplying the distance back keeps it in pixels,
  // so soft edges stay equally wide at any scale.
  auto placed = [&](Vec2 p) { return icon((p - at) / scale) * scale; };
  // A dark copy 3 * scale px lower goes first and gives the icon a slight relief on its face.
  c.Fill([&](Vec2 p) { return placed(p - Vec2{0.0f, 3.0f * scale}); }, Paint{Darken(shade, 0.6f), 0.45f}, 1.5f);
  c.Fill(placed, Paint{fill, 1.0f});
}

// A round button of the game screen's size (170 x 176) with a white icon.
Canvas Round(Rgb color, const Shape& icon, float iconScale = 1.15f) {
  Canvas c(170, 176);
  // The face spans rows 6 to 154 of 176; the rest leaves room for the lip and the shadow below.
  // OffMark repeats this canvas size and centre so that it lines up when laid over a round button.
  const Vec2 ctr{85.0f, 80.0f};
  GlossyFace(c, [&](Vec2 p) { return Sdf::Circle(p - ctr, 74.0f); }, ctr.y - 74.0f, ctr.y + 74.0f, color);
  Icon(c, icon, ctr, iconScale, color);
  return c;
}

// A wide pill for a labelled button; the label is the template's text.
Canvas Wide(Rgb color, int w = 640, int h = 150) {
  Canvas c(w, h + 16);
  const Vec2 ctr{w * 0.5f, h * 0.5f};
  // The margins come off `w` and `h` without the 16 extra rows, which are kept for lip and shadow.
  // For 640 x 150 the half size is 308 x 65, covering rows 10 to 140.
  const Vec2 half{w * 0.5f - 12.0f, h * 0.5f - 10.0f};
  GlossyFace(c, [&](Vec2 p) { return Sdf::RoundBox(p - ctr, half, half.y); }, ctr.y - half.y, ctr.y + half.y, color);
  return c;
}

// Big square tile of the home screen: a coloured rounded face with a large icon.
Canvas Tile(Rgb color, const Shape& icon, float iconScale) {
  Canvas c(240, 250);
  const Vec2 ctr{120.0f, 116.0f};
  GlossyFace(c, [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {104.0f, 104.0f}, 46.0f); }, ctr.y - 104.0f, ctr.y + 104.0f,
       color);
  // The icon sits 6 px above the face centre, at (120, 110). The coloured dots of the skins tile
  // rely on this point.
  Icon(c, icon, ctr - Vec2{0.0f, 6.0f}, iconScale, color);
  return c;
}

float Speaker(Vec2 p) {
  const float body = Sdf::Polygon(p, {{-30.0f, -10.0f}, {-16.0f, -10.0f}, {2.0f, -26.0f}, {2.0f, 26.0f},
                                      {-16.0f, 10.0f}, {-30.0f, 10.0f}}) - 2.5f;
  // Both sound waves share the centre (4, 0) with radii 14 and 26. The turn by -90 degrees points
  // them to the right, the way the cone widens.
  const float w1 = Sdf::Arc(Rotate(p - Vec2{4.0f, 0.0f}, -90.0f), 42.0f, 14.0f, 3.5f);
  const float w2 = Sdf::Arc(Rotate(p - Vec2{4.0f, 0.0f}, -90.0f), 46.0f, 26.0f, 3.5f);
  return Sdf::Union(body, Sdf::Union(w1, w2));
}

float Phone(Vec2 p) {
  const float body = Sdf::RoundBox(p, {14.0f, 25.0f}, 5.0f);
  const float screen = Sdf::RoundBox(p - Vec2{0.0f, -3.0f}, {9.0f, 16.0f}, 2.0f);
  // The screen is cut out, so the button's colour shows through it.
  const float phone = Sdf::Cut(body, screen);
  // Union keeps the nearer shape, so a huge distance is a neutral start for gathering shapes in a
  // loop.
  float waves = 1e9f;
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 2; ++i) {
      const float x = side * (22.0f + 9.0f * i);
      // The outer line of each pair is shorter, 18 units against 24, so the waves seem to fade
      // away from the phone.
      waves = Sdf::Union(waves, Sdf::Segment(p, {x, -12.0f + 3.0f * i}, {x, 12.0f - 3.0f * i}, 2.8f));
    }
  }
  return Sdf::Union(phone, waves);
}

float Cross(Vec2 p) {
  return Sdf::Union(Sdf::Segment(p, {-20.0f, -20.0f}, {20.0f, 20.0f}, 7.0f),
                    Sdf::Segment(p, {-20.0f, 20.0f}, {20.0f, -20.0f}, 7.0f));
}

float Calendar(Vec2 p) {
  const float body = Sdf::RoundBox(p - Vec2{0.0f, 4.0f}, {30.0f, 26.0f}, 6.0f);
  const float band = Sdf::RoundBox(p - Vec2{0.0f, -14.0f}, {30.0f, 8.0f}, 3.0f);
  float holes = 1e9f;
  for (int r = 0; r < 2; ++r) {
    for (int k = 0; k < 3; ++k) {
      holes = Sdf::Union(holes, Sdf::RoundBox(p - Vec2{-16.0f + 16.0f * k, 6.0f + 13.0f * r}, {5.0f, 4.0f}, 1.5f));
    }
  }
  const float rings = Sdf::Union(Sdf::Segment(p, {-14.0f, -30.0f}, {-14.0f, -18.0f}, 3.5f),
                                 Sdf::Segment(p, {14.0f, -30.0f}, {14.0f, -18.0f}, 3.5f));
  // The holes are cut before the rings are added, so the cut cannot touch the rings. The rings
  // start at -30, above the body's top edge at -22.
  return Sdf::Union(Sdf::Cut(Sdf::Union(body, band), holes), rings);
}

float Bag(Vec2 p) {
  const float body = Sdf::RoundBox(p - Vec2{0.0f, 8.0f}, {28.0f, 24.0f}, 7.0f);
  const float handle = Sdf::Arc(p - Vec2{0.0f, -14.0f}, 90.0f, 14.0f, 3.8f);
  const float star = Sdf::Star(p - Vec2{0.0f, 10.0f}, 5, 12.0f, 5.5f);
  // Only the part of the handle above y = -14 is kept. The body's top is at -16, so the two
  // overlap and leave no gap.
  return Sdf::Union(Sdf::Cut(body, star), Sdf::Intersect(handle, p.y + 14.0f));
}

// The game's ad mark (a film frame with a play sign) struck through: no more ads.
float NoAds(Vec2 p) {
  const float film = Icons::Film(p / 1.25f) * 1.25f;
  const float slash = Sdf::Segment(p, {-27.0f, -27.0f}, {27.0f, 27.0f}, 3.5f);
  // Same line as the slash but wider. Cutting it from the film first leaves 4.5 units clear on
  // each side; without that the white slash would merge with the white film.
  const float gap = Sdf::Segment(p, {-27.0f, -27.0f}, {27.0f, 27.0f}, 8.0f);
  const float ring = Sdf::Ring(Sdf::Circle(p, 35.0f), 3.5f);
  return Sdf::Union(Sdf::Union(Sdf::Cut(film, gap), slash), ring);
}

// A tube as on the board, with a plus mark: one extra tube.
float TubeGoods(Vec2 p) {
  const Vec2 q = p - Vec2{-9.0f, 2.0f};
  const float glass = Sdf::Ring(Sdf::RoundBox(q, {12.0f, 28.0f}, 11.5f), 3.0f);
  const float open = Sdf::Intersect(glass, -(q.y + 24.0f));  // the top stays open
  const float rim = Sdf::RoundBox(q - Vec2{0.0f, -26.0f}, {16.0f, 3.5f}, 2.0f);
  float balls = 1e9f;
  // The balls are stacked from the bottom at y = 17, 2 and -13. The step of 15 against a diameter
  // of 13 leaves a gap of 2, so they stay separate.
  for (int i = 0; i < 3; ++i) balls = Sdf::Union(balls, Sdf::Circle(q - Vec2{0.0f, 17.0f - 15.0f * i}, 6.5f));
  const float plus = Sdf::Union(Sdf::Segment(p, {24.0f, -16.0f}, {24.0f, 4.0f}, 4.5f),
                                Sdf::Segment(p, {14.0f, -6.0f}, {34.0f, -6.0f}, 4.5f));
  return Sdf::Union(Sdf::Union(Sdf::Union(open, rim), balls), plus);
}

Canvas Star(bool lit) {
  Canvas c(160, 160);
  const Vec2 ctr{80.0f, 82.0f};
  auto star = [&](Vec2 p) { return Sdf::Star(p - ctr, 5, 70.0f, 32.0f) - 5.0f; };
  DropShadow(c, star, {0.0f, 5.0f}, 0.3f, 3);
  if (lit) {
    // Only the lit star gets this lower lip and a highlight; the unlit one is a flat fill with an
    // outline, so it looks empty.
    c.Fill([&](Vec2 p) { return star(p - Vec2{0.0f, 4.0f}); }, Paint{Hex(0xC77A0A), 1.0f});
    c.Fill(star, [&](Vec2 p) { return Paint{Mix(Hex(0xFFEF8A), Hex(0xF6A91C), Clamp01((p.y - 12.0f) / 140.0f)), 1.0f}; });
    c.Fill([&](Vec2 p) { return Sdf::Ellipse(Rotate(p - Vec2{62.0f, 50.0f}, -30.0f), {18.0f, 9.0f}); },
           Paint{kWhite, 0.55f}, 2.0f);
  } else {
    c.Fill(star, Paint{Hex(0x4B4478), 1.0f});
    c.Fill([&](Vec2 p) { return Sdf::Ring(star(p) + 3.0f, 2.5f); }, Paint{Hex(0x8F86C9), 0.8f});
  }
  return c;
}

Canvas OffMark() {
  Canvas c(170, 176);
  const Vec2 ctr{85.0f, 80.0f};
  auto slash = [&](Vec2 p) { return Sdf::Segment(p, ctr + Vec2{-46.0f, -46.0f}, ctr + Vec2{46.0f, 46.0f}, 9.0f); };
  // The stroke grown by 4 px goes under the red one and keeps the slash readable on a button of
  // any colour.
  c.Fill([&](Vec2 p) { return slash(p) - 4.0f; }, Paint{kWhite, 1.0f});
  c.Fill(slash, Paint{Hex(0xE8283F), 1.0f});
  return c;
}

// A heap of coins with a play mark: 200 coins for watching an ad.
Canvas CoinHeap() {
  Canvas c(320, 260);
  auto coin = [&](Vec2 at, float r) {
    c.Fill([&](Vec2 p) { return Sdf::Ellipse(p - at - Vec2{0.0f, 6.0f}, {r, r * 0.45f}); }, Paint{Hex(0xC77A0A), 1.0f});
    c.Fill([&](Vec2 p) { return Sdf::Ellipse(p - at, {r, r * 0.45f}); }, [&](Vec2 p) {
      // Maps the coin's own height to 0..1: for r = 52 it runs from 23.4 px above the centre to
      // 23.4 px below.
      return Paint{Mix(Hex(0xFFE982), Hex(0xF6A91C), Clamp01((p.y - at.y + r * 0.45f) / (r * 0.9f))), 1.0f};
    });
    c.Fill([&](Vec2 p) { return Sdf::Ring(Sdf::Ellipse(p - at, {r * 0.7f, r * 0.3f}), 2.0f); }, Paint{Hex(0xD98A12), 0.8f});
  };
  const Vec2 spots[] = {{90, 210}, {160, 220}, {230, 210}, {125, 180}, {195, 180}, {160, 150},
                        {110, 150}, {210, 150}, {160, 120}, {135, 92}, {185, 92}, {160, 64}};
  // The array order is the stacking order: the spots start with the bottom row and end with the
  // top coin, so higher coins cover those behind them.
  for (Vec2 at : spots) coin(at, 52.0f);
  return c;
}

Canvas CoinBar() {
  Canvas c(360, 110);
  const Vec2 ctr{180.0f, 52.0f};
  auto bar = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {168.0f, 42.0f}, 42.0f); };
  DropShadow(c, bar, {0.0f, 4.0f}, 0.3f, 3);
  c.Fill(bar, Paint{Hex(0x1B1640), 0.85f});
  c.Fill([&](Vec2 p) { return Sdf::Ring(bar(p) + 2.0f, 1.6f); }, Paint{Hex(0x9FB2FF), 0.5f});
  return c;
}

// An arrow rising out of a box: a newer version is ready.
float UpdateArrow(Vec2 p) {
  const float shaft = Sdf::Segment(p, {0.0f, 12.0f}, {0.0f, -18.0f}, 5.0f);
  const float head = Sdf::Polygon(p, {{-17.0f, -12.0f}, {0.0f, -32.0f}, {17.0f, -12.0f}}) - 2.0f;
  // Keeping only the rows below y = 4 removes the top side of the ring, which leaves an open tray.
  // The arrow's shaft starts at y = 12, inside it.
  const float tray = Sdf::Intersect(Sdf::Ring(Sdf::RoundBox(p - Vec2{0.0f, 14.0f}, {28.0f, 16.0f}, 6.0f), 4.0f),
                                    -(p.y - 4.0f));
  return Sdf::Union(Sdf::Union(shaft, head), tray);
}

Canvas Badge(Rgb color, const Shape& icon, float scale) {
  Canvas c(260, 260);
  const Vec2 ctr{130.0f, 126.0f};
  auto disc = [&](Vec2 p) { return Sdf::Circle(p - ctr, 112.0f); };
  DropShadow(c, disc, {0.0f, 6.0f}, 0.3f, 4);
  // Rows 14 to 238 are the disc's top and bottom, from centre 126 and radius 112, so the gradient
  // uses its full range.
  c.Fill(disc, [&](Vec2 p) { return Paint{Mix(Lighten(color, 0.35f), Darken(color, 0.2f), Clamp01((p.y - 14.0f) / 224.0f)), 1.0f}; });
  c.Fill([&](Vec2 p) { return Sdf::Ring(disc(p) + 4.0f, 2.5f); }, Paint{Lighten(color, 0.6f), 0.7f});
  Icon(c, icon, ctr, scale, color);
  return c;
}

}  // namespace

void MakeHomeSprites(ArtOutput& out) {
  const Rgb red = Hex(0xF2475E);
  const Rgb sky = Hex(0x3DA5F5);
  const Rgb green = Hex(0x3CC463);
  const Rgb violet = Hex(0x8C5CF0);
  const Rgb amber = Hex(0xFFA726);
  const Rgb pink = Hex(0xF2559A);
  const Rgb teal = Hex(0x22B8B0);
  out.Save(Round(red, Cross, 1.2f), "ui/btn_close");
  out.Save(Round(sky, Speaker, 1.2f), "ui/btn_sound");
  out.Save(Round(teal, Phone, 1.3f), "ui/btn_vibration");
  out.Save(OffMark(), "ui/mark_off");
  out.Save(Wide(green), "ui/btn_wide_green");
  out.Save(Wide(sky), "ui/btn_wide_blue");
  out.Save(Wide(amber), "ui/btn_wide_orange");
  out.Save(Wide(violet), "ui/btn_wide_violet");
  out.Save(Wide(green, 400, 130), "ui/btn_buy");
  out.Save(Star(true), "ui/star_on");
  out.Save(Star(false), "ui/star_off");
  out.Save(Tile(amber, Calendar, 2.2f), "ui/home_daily");
  {
    Canvas skins = Tile(pink, Icons::Skins, 2.1f);
    const Rgb dots[] = {Hex(0xFF4D5E), Hex(0xFFD23F), Hex(0x3DCB6C), Hex(0x3D8BFF)};
    const Vec2 at[] = {{-16.0f, -12.0f}, {2.0f, -19.0f}, {19.0f, -9.0f}, {-18.0f, 8.0f}};
    for (int i = 0; i < 4; ++i) {
      // Uses the icon's centre and scale from the Tile call, so all three must change together.
      // The first dot lands at (86.4, 84.8). The dots are painted after the icon and cover it.
      const Vec2 c = Vec2{120.0f, 110.0f} + at[i] * 2.1f;
      skins.Fill([&](Vec2 p) { return Sdf::Circle(p - c, 13.0f); }, Paint{dots[i], 1.0f});
    }
    out.Save(skins, "ui/home_skins");
  }
  out.Save(Tile(green, Bag, 2.2f), "ui/home_shop");
  out.Save(Tile(red, NoAds, 2.1f), "ui/home_noads");
  out.Save(Round(violet, Icons::Settings), "ui/home_settings");
  out.Save(Badge(sky, TubeGoods, 2.6f), "ui/goods_tube");
  out.Save(Badge(amber, Icons::Undo, 2.6f), "ui/goods_undo");
  out.Save(Badge(red, NoAds, 2.6f), "ui/goods_noads");
  out.Save(Badge(violet, UpdateArrow, 2.6f), "ui/update_icon");
  out.Save(CoinHeap(), "ui/coin_heap");
  out.Save(CoinBar(), "ui/coin_bar");
  // At the default icon scale of 1.15 the ends of the strokes lie 23 px from the centre, before
  // their round caps.
  out.Save(Round(green, [](Vec2 p) { return Sdf::Union(Sdf::Segment(p, {0.0f, -20.0f}, {0.0f, 20.0f}, 7.0f),
                                                        Sdf::Segment(p, {-20.0f, 0.0f}, {20.0f, 0.0f}, 7.0f)); }),
           "ui/btn_plus");
}

}  // namespace Vesmora
