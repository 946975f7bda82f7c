/*
 * Paints the sprites of the skin screens and the tutorial, each on its own clear canvas. A painter
 * describes its outline as a function of the pixel position, negative inside, and reuses it for
 * shadow, face and rim so that they fit each other. Fills blend over what is already there, so the
 * order of the calls is the layering from back to front. MakeCollectionSprites runs the painters
 * one after another and hands the finished canvases to ArtOutput::Save with their names.
 */
#include "CollectionArt.h"

#include <cmath>
#include <functional>

#include "Gloss.h"
#include "Icons.h"
#include "Sdf.h"

namespace Vesmora {

namespace {

// The shallower face of the skin screens' buttons and cells.
const FaceStyle kShallowFace{{0.0f, 6.0f}, 0.3f, 3, 5.0f, 5.0f, 0.3f};

// The corner radius is also the half height, which makes both ends half circles, so `w` must not
// be smaller than `h`. For 236 x 142 the radius is 63 and the centre row 68: the face spans rows 5
// to 131, with more room below than above.
Canvas Pill(int w, int h, Rgb color) {
  Canvas c(w, h);
  const float r = h * 0.5f - 8.0f;
  const Vec2 ctr{w * 0.5f, h * 0.5f - 3.0f};
  GlossyFace(c, [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {w * 0.5f - 8.0f, r}, r); }, ctr.y - r, ctr.y + r, color, kShallowFace);
  return c;
}

Canvas Tab(bool on) {
  Canvas c(210, 150);
  const Vec2 ctr{105.0f, 72.0f};
  auto box = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {96.0f, 64.0f}, 30.0f); };
  if (on) {
    GlossyFace(c, box, ctr.y - 64.0f, ctr.y + 64.0f, Hex(0xFFC94A), kShallowFace);
  } else {
    DropShadow(c, box, {0.0f, 3.0f}, 0.18f, 2);
    c.Fill(box, Paint{Hex(0xDCD5F6), 1.0f});
    c.Fill([&](Vec2 p) { return Sdf::Ring(box(p) + 2.0f, 1.6f); }, Paint{kWhite, 0.8f});
  }
  return c;
}

Canvas Cell() {
  Canvas c(280, 400);
  const Vec2 ctr{140.0f, 198.0f};
  auto card = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {128.0f, 186.0f}, 34.0f); };
  DropShadow(c, card, {0.0f, 4.0f}, 0.22f, 3);
  // The card spans rows 12 to 384, hence the 372; row 198 gets an even mix.
  c.Fill(card, [&](Vec2 p) { return Paint{Mix(kWhite, Hex(0xEEEAFD), Clamp01((p.y - 12.0f) / 372.0f)), 1.0f}; });
  c.Fill([&](Vec2 p) { return Sdf::Ring(card(p) + 2.0f, 1.6f); }, Paint{Hex(0xCFC6F2), 1.0f});
  return c;
}

// Repeats the canvas size and card outline of Cell so that the frame fits when laid over it;
// change both together. The middle stays clear.
Canvas CellSelect() {
  Canvas c(280, 400);
  const Vec2 ctr{140.0f, 198.0f};
  auto card = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {128.0f, 186.0f}, 34.0f); };
  // The glow needs its own canvas because Blur softens everything on it; the sharp line follows on
  // top.
  Canvas glow(280, 400);
  glow.Fill([&](Vec2 p) { return Sdf::Ring(card(p), 5.0f); }, Paint{Hex(0x3CC463), 0.7f});
  glow.Blur(4);
  c.Over(glow);
  c.Fill([&](Vec2 p) { return Sdf::Ring(card(p) + 1.0f, 4.5f); }, Paint{Hex(0x3CC463), 1.0f});
  return c;
}

Canvas Check() {
  Canvas c(84, 84);
  const Vec2 ctr{42.0f, 41.0f};
  DropShadow(c, [&](Vec2 p) { return Sdf::Circle(p - ctr, 34.0f); }, {0.0f, 2.0f}, 0.35f, 2);
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - ctr, 36.0f); }, Paint{kWhite, 1.0f});
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - ctr, 31.0f); }, [&](Vec2 p) {
    return Paint{Mix(Hex(0x6FE08C), Hex(0x2DA650), Clamp01((p.y - 10.0f) / 62.0f)), 1.0f};
  });
  c.Fill([&](Vec2 p) {
    return Sdf::Union(Sdf::Segment(p, ctr + Vec2{-15.0f, 1.0f}, ctr + Vec2{-4.0f, 12.0f}, 5.0f),
                      Sdf::Segment(p, ctr + Vec2{-4.0f, 12.0f}, ctr + Vec2{16.0f, -11.0f}, 5.0f));
  }, Paint{kWhite, 1.0f});
  return c;
}

// Signed distance of a padlock around the origin. The legs continue the shackle's half circle at x
// = -19 and 19 and end inside the body, whose top is at -12, so no gap opens. The keyhole is cut
// from the finished union, since a part joined later could fill it again.
float Padlock(Vec2 p) {
  const float body = Sdf::RoundBox(p - Vec2{0.0f, 12.0f}, {30.0f, 24.0f}, 7.0f);
  const float shackle = Sdf::Arc(p - Vec2{0.0f, -10.0f}, 90.0f, 19.0f, 6.0f);
  const float legs = Sdf::Union(Sdf::Segment(p, {-19.0f, -10.0f}, {-19.0f, 0.0f}, 6.0f),
                                Sdf::Segment(p, {19.0f, -10.0f}, {19.0f, 0.0f}, 6.0f));
  const float hole = Sdf::Union(Sdf::Circle(p - Vec2{0.0f, 8.0f}, 5.0f), Sdf::Segment(p, {0.0f, 8.0f}, {0.0f, 20.0f}, 2.5f));
  return Sdf::Cut(Sdf::Union(body, Sdf::Union(shackle, legs)), hole);
}

Canvas Lock() {
  Canvas c(96, 96);
  const Vec2 ctr{48.0f, 46.0f};
  // Dividing the position by 1.2 enlarges the padlock 1.2 times; multiplying the result turns it
  // back into pixels. Without that, a point 1.2 pixels from the edge would count as 1 and edges
  // would come out softer.
  auto lock = [&](Vec2 p) { return Padlock((p - ctr) / 1.2f) * 1.2f; };
  c.Fill([&](Vec2 p) { return lock(p - Vec2{0.0f, 3.0f}); }, Paint{Hex(0x1C1840), 0.5f}, 1.5f);
  c.Fill(lock, [&](Vec2 p) { return Paint{Mix(Hex(0xFFE38A), Hex(0xF2A524), Clamp01((p.y - 14.0f) / 70.0f)), 1.0f}; });
  return c;
}

Canvas LockVeil() {
  Canvas c(204, 204);
  const Vec2 ctr{102.0f, 100.0f};
  // The icon card's own outline (see the skin icons), darkened.
  c.Fill([&](Vec2 p) { return Sdf::RoundBox(p - ctr, {92.0f, 92.0f}, 28.0f); }, Paint{Hex(0x1C1840), 0.38f});
  return c;
}

Canvas CloseButton() {
  Canvas c(120, 120);
  const Vec2 ctr{60.0f, 57.0f};
  GlossyFace(c, [&](Vec2 p) { return Sdf::Circle(p - ctr, 46.0f); }, ctr.y - 46.0f, ctr.y + 46.0f, Hex(0xF2559A), kShallowFace);
  c.Fill([&](Vec2 p) {
    return Sdf::Union(Sdf::Segment(p, ctr + Vec2{-16.0f, -16.0f}, ctr + Vec2{16.0f, 16.0f}, 6.5f),
                      Sdf::Segment(p, ctr + Vec2{16.0f, -16.0f}, ctr + Vec2{-16.0f, 16.0f}, 6.5f));
  }, Paint{kWhite, 1.0f});
  return c;
}

Canvas CoinPill() {
  Canvas c(320, 110);
  const Vec2 ctr{160.0f, 54.0f};
  auto pill = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {150.0f, 44.0f}, 44.0f); };
  DropShadow(c, pill, {0.0f, 4.0f}, 0.3f, 3);
  c.Fill(pill, Paint{Hex(0x1C1F45), 0.8f});
  c.Fill([&](Vec2 p) { return Sdf::Ring(pill(p) + 2.0f, 1.6f); }, Paint{Hex(0x9FB2FF), 0.5f});
  // A plus at the right end: more coins.
  const Vec2 plus = ctr + Vec2{112.0f, 0.0f};
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - plus, 26.0f); }, Paint{Hex(0x3CC463), 1.0f});
  c.Fill([&](Vec2 p) {
    return Sdf::Union(Sdf::Segment(p, plus + Vec2{-12.0f, 0.0f}, plus + Vec2{12.0f, 0.0f}, 4.5f),
                      Sdf::Segment(p, plus + Vec2{0.0f, -12.0f}, plus + Vec2{0.0f, 12.0f}, 4.5f));
  }, Paint{kWhite, 1.0f});
  return c;
}

Canvas StarRays() {
  Canvas c(620, 620);
  const Vec2 ctr{310.0f, 310.0f};
  Canvas rays(620, 620);
  constexpr int kRays = 12;
  for (int i = 0; i < kRays; ++i) {
    // Rays stand 30 degrees apart. A wedge 120 wide at distance 300 opens about 23 degrees, which
    // leaves gaps of about 7.
    const float a = 360.0f * i / kRays;
    rays.Fill([&](Vec2 p) {
      const Vec2 q = Rotate(p - ctr, -a);
      // A wedge widening outwards.
      return Sdf::Polygon(q, {{0.0f, 0.0f}, {-60.0f, -300.0f}, {60.0f, -300.0f}});
    }, [&](Vec2 p) {
      // Fades from 0.85 at the centre to 0 at 300 pixels, where the wedge ends, so its straight
      // outer edge does not show.
      const float d = std::sqrt((p.x - ctr.x) * (p.x - ctr.x) + (p.y - ctr.y) * (p.y - ctr.y));
      return Paint{Hex(0xFFE27A), Lerp(0.85f, 0.0f, Clamp01(d / 300.0f))};
    });
  }
  c.Over(rays);
  Canvas glow(620, 620);
  glow.Fill([&](Vec2 p) { return Sdf::Circle(p - ctr, 150.0f); }, Paint{Hex(0xFFF3C0), 0.7f});
  // Three box passes of radius 30 spread the disc by at most 90 pixels: 150 + 90 = 240, inside the
  // 310 from centre to border.
  glow.Blur(30);
  c.Over(glow);
  return c;
}

Canvas Finger() {
  // A pointing hand, fingertip at the top left, with a white outline that reads on any board.
  Canvas c(170, 210);
  auto hand = [](Vec2 p) {
    const float index = Sdf::Segment(p, {42.0f, 30.0f}, {70.0f, 110.0f}, 17.0f);
    const float palm = Sdf::RoundBox(Rotate(p - Vec2{100.0f, 140.0f}, 18.0f), {40.0f, 44.0f}, 20.0f);
    const float knuckles = Sdf::Union(Sdf::Circle(p - Vec2{98.0f, 98.0f}, 17.0f), Sdf::Circle(p - Vec2{124.0f, 110.0f}, 16.0f));
    const float thumb = Sdf::Segment(p, {62.0f, 140.0f}, {76.0f, 118.0f}, 14.0f);
    const float cuff = Sdf::RoundBox(Rotate(p - Vec2{118.0f, 184.0f}, 18.0f), {40.0f, 14.0f}, 6.0f);
    return Sdf::Union(Sdf::Union(index, palm), Sdf::Union(Sdf::Union(knuckles, thumb), cuff));
  };
  DropShadow(c, [&](Vec2 p) { return hand(p) - 6.0f; }, {3.0f, 5.0f}, 0.35f, 4);
  // Subtracting 6 grows the outline by 6 pixels; the hand painted next covers the inside and
  // leaves a white border that wide.
  c.Fill([&](Vec2 p) { return hand(p) - 6.0f; }, Paint{kWhite, 1.0f});
  c.Fill(hand, [&](Vec2 p) { return Paint{Mix(Hex(0xFFD9B8), Hex(0xF0A878), Clamp01((p.y - 20.0f) / 180.0f)), 1.0f}; });
  // The cuff again in its own colour: the numbers must match the cuff inside `hand`, or skin
  // colour would show beside it.
  c.Fill([&](Vec2 p) { return Sdf::RoundBox(Rotate(p - Vec2{118.0f, 184.0f}, 18.0f), {40.0f, 14.0f}, 6.0f); },
         Paint{Hex(0x3DA5F5), 1.0f});
  c.Fill([&](Vec2 p) { return Sdf::Ellipse(Rotate(p - Vec2{44.0f, 36.0f}, -20.0f), {7.0f, 10.0f}); }, Paint{kWhite, 0.55f}, 2.0f);
  return c;
}

Canvas Bubble() {
  Canvas c(900, 190);
  const Vec2 ctr{450.0f, 92.0f};
  auto box = [&](Vec2 p) { return Sdf::RoundBox(p - ctr, {430.0f, 74.0f}, 48.0f); };
  DropShadow(c, box, {0.0f, 6.0f}, 0.35f, 5);
  // The 18 and 148 are the box's top row and height; keep them in step with it.
  c.Fill(box, [&](Vec2 p) { return Paint{Mix(kWhite, Hex(0xECE7FD), Clamp01((p.y - 18.0f) / 148.0f)), 1.0f}; });
  c.Fill([&](Vec2 p) { return Sdf::Ring(box(p) + 3.0f, 2.5f); }, Paint{Hex(0x8C5CF0), 0.9f});
  return c;
}

}  // namespace

void MakeCollectionSprites(ArtOutput& out) {
  // Painted as designed, saved at the size the skins screen draws it (980 x 1272).
  out.Save(Tab(false), "collection/tab_off");
  out.Save(Tab(true), "collection/tab_on");
  out.Save(Cell(), "collection/cell");
  out.Save(CellSelect(), "collection/cell_select");
  out.Save(Check(), "collection/check");
  out.Save(Lock(), "collection/lock");
  out.Save(LockVeil(), "collection/lock_veil");
  // The price and the advert buttons of a cell: a finger's size, and the advert one orange like
  // the new-skin dialog's "GET IT" it leads to.
  out.Save(Pill(236, 142, Hex(0xFFA726)), "collection/btn_coin");
  out.Save(Pill(236, 142, Hex(0xFF9A1F)), "collection/btn_ad");
  out.Save(Pill(440, 150, Hex(0xFFA726)), "collection/btn_get");
  out.Save(Pill(440, 150, Hex(0x3CC463)), "collection/btn_use");
  out.Save(CloseButton(), "collection/btn_close");
  out.Save(CoinPill(), "collection/coin_pill");
  out.Save(StarRays(), "collection/star_rays");
  out.Save(Finger(), "guide/finger");
  out.Save(Bubble(), "guide/bubble");
}

}  // namespace Vesmora
