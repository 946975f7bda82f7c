/*
 * Paints the game's backgrounds from formulas: a base picture built from a look's colours and
 * seed, and an overlay that tints the edges and adds a motif chosen by theme number. Shapes are
 * distance functions, negative inside, handed to the canvas with a paint, so later fills lie over
 * earlier ones and the order of calls is the order of layers. The random motifs each start from a
 * fixed seed and the base from the look's own. Adding or removing a random draw therefore shifts
 * everything placed after it.
 */
#include "BackgroundArt.h"

#include "Rng.h"
#include "Sdf.h"

namespace Vesmora {

namespace {

void FillAll(Canvas& c, Rgb top, Rgb bottom) {
  const float h = static_cast<float>(c.Height());
  // A constant distance of -1 counts as inside everywhere, so the whole canvas is covered.
  c.Fill([](Vec2) { return -1.0f; }, [&](Vec2 p) { return Paint{Mix(top, bottom, Smooth(0.0f, 1.0f, p.y / h)), 1.0f}; });
}

void SoftCircle(Canvas& c, Vec2 at, float r, Rgb col, float alpha, float softness) {
  // The fade width grows with the radius, and the reach passed last leaves room for it. A radius
  // of 100 with softness 0.25 gives a fade of 26 and a reach of 127; a smaller reach would cut the
  // fade off.
  c.Fill([&](Vec2 p) { return Sdf::Circle(p - at, r); }, Paint{col, alpha}, r * softness + 1.0f, at, r * (1.0f + softness) + 2.0f);
}

// Abs() folds the four quadrants into one, so a single polygon makes a four-pointed star. Its
// inner corner at 0.18 of the radius gives the narrow waist, and a soft disc adds the bright core.
void Sparkle(Canvas& c, Vec2 at, float r, Rgb col, float alpha) {
  c.Fill([&](Vec2 p) {
    const Vec2 q = Abs(p - at);
    return Sdf::Polygon(q, {{0.0f, 0.0f}, {r, 0.0f}, {r * 0.18f, r * 0.18f}, {0.0f, r}});
  }, Paint{col, alpha}, 1.0f, at, r + 2.0f);
  SoftCircle(c, at, r * 0.25f, col, alpha * 0.6f, 1.5f);
}

// Vertical tint of the theme colour at the top and bottom edges.
void EdgeWash(Canvas& c, Rgb base, float alpha) {
  const float h = static_cast<float>(c.Height());
  c.Fill([](Vec2) { return -1.0f; }, [&](Vec2 p) {
    const float t = p.y / h;
    // Full strength at the top edge, fading to nothing at 35% of the height, then rising from 70%
    // to 0.8 at the bottom. The middle stays untinted.
    const float a = std::max(Smooth(0.35f, 0.0f, t), Smooth(0.7f, 1.0f, t) * 0.8f);
    return Paint{base, a * alpha};
  });
}

// A point that avoids the middle of the screen, where the board is.
Vec2 EdgePoint(Rng& rng, float w, float h) {
  // On a canvas 1920 high this gives rows 0 to 499 about six times in ten, and otherwise 1536 to
  // 1920.
  const float y = rng.Next() < 0.6f ? rng.Range(0.0f, 0.26f) * h : rng.Range(0.8f, 1.0f) * h;
  return {rng.Range(0.0f, w), y};
}

void Bubbles(Canvas& c, Rgb base) {
  const float w = static_cast<float>(c.Width());
  const float h = static_cast<float>(c.Height());
  Rng rng(21);
  // Light rays slanting down from the top.
  for (int i = 0; i < 5; ++i) {
    const float x = rng.Range(0.05f, 0.95f) * w;
    const float spread = rng.Range(40.0f, 110.0f);
    c.Fill([&](Vec2 p) {
      // The ray widens and drifts 200 pixels to the right on its way down. With `x` 500 and
      // `spread` 100 it covers 470 to 530 at the top and 600 to 800 at its foot, where the paint
      // has faded to zero.
      return Sdf::Polygon(p, {{x - spread * 0.3f, 0.0f}, {x + spread * 0.3f, 0.0f}, {x + spread + 200.0f, h * 0.55f}, {x - spread + 200.0f, h * 0.55f}});
    }, [&](Vec2 p) { return Paint{Lighten(base, 0.8f), 0.08f * (1.0f - p.y / (h * 0.55f))}; }, 30.0f);
  }
  for (int i = 0; i < 38; ++i) {
    // Bubbles keep to a strip along either side, since their height runs over nearly the whole
    // screen and would otherwise cross the board.
    const float x = rng.Next() < 0.5f ? rng.Range(0.02f, 0.16f) * w : rng.Range(0.84f, 0.98f) * w;
    const Vec2 at{x, rng.Range(0.05f, 0.98f) * h};
    const float r = rng.Range(6.0f, 26.0f);
    // Each bubble is built in three layers: a thin rim, a faint body and a small white highlight
    // up and to the left.
    c.Fill([&](Vec2 p) { return Sdf::Ring(Sdf::Circle(p - at, r), 1.6f); }, Paint{Lighten(base, 0.85f), 0.45f}, 1.0f, at, r + 4.0f);
    SoftCircle(c, at, r, Lighten(base, 0.6f), 0.08f, 0.2f);
    SoftCircle(c, at + Vec2{-r * 0.4f, -r * 0.4f}, r * 0.18f, {1.0f, 1.0f, 1.0f}, 0.6f, 0.4f);
  }
}

void NightSky(Canvas& c, Rgb base) {
  const float w = static_cast<float>(c.Width());
  const float h = static_cast<float>(c.Height());
  Rng rng(33);
  for (int i = 0; i < 70; ++i) {
    const Vec2 at = EdgePoint(rng, w, h);
    if (rng.Next() < 0.25f) {
      Sparkle(c, at, rng.Range(8.0f, 18.0f), Lighten(base, 0.9f), rng.Range(0.5f, 0.9f));
    } else {
      SoftCircle(c, at, rng.Range(1.5f, 3.5f), {1.0f, 1.0f, 0.95f}, rng.Range(0.4f, 0.9f), 0.6f);
    }
  }
  const Vec2 moon{w * 0.8f, h * 0.1f};
  SoftCircle(c, moon, 150.0f, Lighten(base, 0.6f), 0.12f, 1.2f);
  // A crescent: the second disc, shifted right and up, is cut out of the first, leaving the lower
  // left side lit.
  c.Fill([&](Vec2 p) { return Sdf::Cut(Sdf::Circle(p - moon, 70.0f), Sdf::Circle(p - moon - Vec2{32.0f, -18.0f}, 58.0f)); },
         Paint{Hex(0xFFF3C4), 0.95f}, 1.0f, moon, 80.0f);
  // Rolling hills along the bottom.
  for (int layer = 0; layer < 2; ++layer) {
    const float base_y = h * (0.9f + 0.04f * layer);
    // Height of the hill line minus `p.y` is negative below the line, so everything under the wave
    // is filled. The second layer starts lower, waves faster and is darker.
    c.Fill([&](Vec2 p) { return base_y + std::sin(p.x / w * 6.28f * (1.2f + layer) + layer) * 40.0f - p.y; },
           Paint{Darken(base, 0.3f + 0.25f * layer), 0.7f}, 2.0f);
  }
}

void Aurora(Canvas& c, Rgb base) {
  const float w = static_cast<float>(c.Width());
  const float h = static_cast<float>(c.Height());
  const Rgb tones[] = {Hex(0x7CFFC4), Hex(0xFF9AE6), Hex(0x9AB8FF)};
  for (int i = 0; i < 3; ++i) {
    const float y0 = h * (0.08f + 0.07f * i);
    c.Fill([&](Vec2 p) {
      // Two sines of different frequency move the middle of the band by at most 80 pixels, and `i`
      // shifts their phase so the three bands do not run parallel.
      const float centre = y0 + std::sin(p.x / w * 5.0f + i * 1.7f) * 60.0f + std::sin(p.x / w * 11.0f + i) * 20.0f;
      // The band is 52 pixels thick, less than the softness of 60 passed below, which leaves a
      // blurred glow instead of a ribbon with clear edges.
      return std::fabs(p.y - centre) - 26.0f;
    }, [&](Vec2 p) { return Paint{tones[i], 0.22f * (0.6f + 0.4f * std::sin(p.x / w * 9.0f + i))}; }, 60.0f);
  }
  Rng rng(44);
  for (int i = 0; i < 40; ++i) SoftCircle(c, EdgePoint(rng, w, h), rng.Range(1.5f, 3.0f), Lighten(base, 0.9f), 0.7f, 0.6f);
}

void Galaxy(Canvas& c, Rgb base) {
  const float w = static_cast<float>(c.Width());
  const float h = static_cast<float>(c.Height());
  Rng rng(55);
  const Rgb clouds[] = {Hex(0x6B3FD6), Hex(0x2E7BD6), Hex(0xD63F9A)};
  // Clouds go first so that the stars lie over them; nine clouds use each of the three colours
  // three times.
  for (int i = 0; i < 9; ++i) {
    const Vec2 at = EdgePoint(rng, w, h);
    SoftCircle(c, at, rng.Range(120.0f, 260.0f), clouds[i % 3], 0.16f, 1.0f);
  }
  for (int i = 0; i < 140; ++i) {
    const Vec2 at = EdgePoint(rng, w, h);
    SoftCircle(c, at, rng.Range(1.0f, 2.8f), Lighten(base, 0.95f), rng.Range(0.4f, 1.0f), 0.5f);
  }
  for (int i = 0; i < 10; ++i) Sparkle(c, EdgePoint(rng, w, h), rng.Range(10.0f, 22.0f), {1.0f, 1.0f, 1.0f}, 0.8f);
}

// The theme colour is left unnamed because the pieces bring their own tones.
void Confetti(Canvas& c, Rgb) {
  const float w = static_cast<float>(c.Width());
  const float h = static_cast<float>(c.Height());
  Rng rng(66);
  const Rgb tones[] = {Hex(0xFFD1F0), Hex(0xC9F2FF), Hex(0xFFF1B8), Hex(0xD6C9FF), Hex(0xC8FFD9)};
  for (int i = 0; i < 46; ++i) {
    const Vec2 at = EdgePoint(rng, w, h);
    const float s = rng.Range(12.0f, 34.0f);
    const float rot = rng.Range(0.0f, 180.0f);
    const Rgb t = tones[i % 5];
    // Colour repeats every 5 pieces and shape every 3, so a pairing comes back only after 15.
    const int kind = i % 3;
    c.Fill([&](Vec2 p) {
      const Vec2 q = Rotate(p - at, rot);
      if (kind == 0) return Sdf::Circle(q, s * 0.5f);
      if (kind == 1) return Sdf::RoundBox(q, {s * 0.5f, s * 0.2f}, s * 0.18f);
      // Subtracting 3 from the distance grows the triangle by that much and rounds its corners.
      return Sdf::RegularPolygon(q, 3, s * 0.5f) - 3.0f;
    }, Paint{t, 0.55f}, 1.0f, at, s + 4.0f);
  }
}

void Petals(Canvas& c, Rgb) {
  const float w = static_cast<float>(c.Width());
  const float h = static_cast<float>(c.Height());
  Rng rng(77);
  for (int i = 0; i < 44; ++i) {
    const Vec2 at = EdgePoint(rng, w, h);
    const float s = rng.Range(14.0f, 30.0f);
    const float rot = rng.Range(0.0f, 360.0f);
    // Every sixth piece, starting with the first, is a heart: 8 of the 44.
    const bool heart = i % 6 == 0;
    c.Fill([&](Vec2 p) {
      const Vec2 q = Rotate(p - at, rot);
      if (heart) return Sdf::Heart(q, s * 1.3f);
      // A petal: an ellipse with a notch at its tip.
      return Sdf::Cut(Sdf::Ellipse(q, {s * 0.55f, s}), Sdf::Circle(q - Vec2{0.0f, -s * 1.05f}, s * 0.2f));
    }, [&](Vec2 p) {
      // Runs from 0 at `at.y - s` to 1 at `at.y + s`. It uses the unrotated point, so the shading
      // goes from top to bottom whichever way the petal is turned.
      const float t = Clamp01((p.y - at.y + s) / (2.0f * s));
      return Paint{Mix(Hex(0xFFD6E4), Hex(0xFF8FB3), t), 0.6f};
    }, 1.0f, at, s * 1.6f);
  }
}

void Crystals(Canvas& c, Rgb base) {
  const float w = static_cast<float>(c.Width());
  const float h = static_cast<float>(c.Height());
  Rng rng(88);
  // Clusters of upright crystals in the two lower corners.
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 6; ++i) {
      const float x = side == 0 ? rng.Range(0.0f, 0.22f) * w : rng.Range(0.78f, 1.0f) * w;
      const float ch = rng.Range(120.0f, 300.0f);
      const float cw = rng.Range(34.0f, 60.0f);
      // The bias of 8 degrees favours one direction on each side: -10 to 26 on the left, -26 to 10
      // on the right.
      const float tilt = rng.Range(-18.0f, 18.0f) + (side == 0 ? 8.0f : -8.0f);
      // The foot lies 10 pixels below the canvas, which hides the flat base of the crystal.
      const Vec2 foot{x, h + 10.0f};
      auto shape = [&](Vec2 p) {
        const Vec2 q = Rotate(p - foot, -tilt);
        // Drawn upright around the foot, with `cw` as half the width. Heights are negative because
        // y grows downwards, and the tip reaches `ch + cw`, which the reach passed to Fill must
        // cover.
        return Sdf::Polygon(q, {{-cw, 0.0f}, {-cw, -ch}, {0.0f, -ch - cw}, {cw, -ch}, {cw, 0.0f}});
      };
      c.Fill(shape, [&](Vec2 p) {
        // The same turn as in `shape`, so the line between the light and the darker face follows
        // the tilted crystal. Changing one without the other would pull them apart.
        const Vec2 q = Rotate(p - foot, -tilt);
        const Rgb tone = q.x < 0.0f ? Lighten(base, 0.75f) : Lighten(base, 0.45f);
        return Paint{tone, 0.55f};
      }, 1.0f, foot, ch + cw + 10.0f);
    }
  }
  for (int i = 0; i < 30; ++i) {
    const Vec2 at = EdgePoint(rng, w, h);
    const float r = rng.Range(8.0f, 20.0f);
    for (int k = 0; k < 3; ++k) {
      // Three strokes through the centre, 60 degrees apart, make the six arms of a snowflake.
      const Vec2 d = Rotate({0.0f, r}, 60.0f * k);
      c.Fill([&](Vec2 p) { return Sdf::Segment(p, at - d, at + d, 1.6f); }, Paint{{1.0f, 1.0f, 1.0f}, 0.55f}, 1.0f, at, r + 3.0f);
    }
  }
}

}  // namespace

void PaintBackground(Canvas& c, const BackgroundLook& look) {
  const float w = static_cast<float>(c.Width());
  const float h = static_cast<float>(c.Height());
  // A canvas 1080 wide gives 1 and one 540 wide gives 0.5, which halves the radii.
  const float u = w / 1080.0f;  // shapes keep their proportions on miniatures
  FillAll(c, look.top, look.bottom);
  Rng rng(look.seed);
  // A broad glow behind the board and a few large, very soft shapes.
  SoftCircle(c, {w * 0.5f, h * 0.47f}, 420.0f * u, Lighten(look.glow, 0.2f), 0.1f, 1.6f);
  for (int i = 0; i < 7; ++i) {
    // Centres may lie up to a tenth of the width outside either side, so some shapes are cut by
    // the edge.
    const Vec2 at{rng.Range(-0.1f, 1.1f) * w, rng.Range(0.0f, 1.0f) * h};
    SoftCircle(c, at, rng.Range(140.0f, 320.0f) * u, look.glow, rng.Range(0.04f, 0.09f), 0.9f);
  }
  // Small bokeh discs, crisper, in the margins.
  for (int i = 0; i < 16; ++i) {
    const Vec2 at{rng.Range(0.0f, 1.0f) * w, rng.Next() < 0.5f ? rng.Range(0.02f, 0.22f) * h : rng.Range(0.82f, 0.98f) * h};
    SoftCircle(c, at, rng.Range(14.0f, 46.0f) * u, Lighten(look.glow, 0.5f), rng.Range(0.05f, 0.12f), 0.25f);
  }
  // Gentle diagonal waves across the lower part.
  for (int i = 0; i < 2; ++i) {
    c.Fill([&](Vec2 p) {
      // The wave line climbs towards the right, by 162 pixels over a width of 1080. As with a
      // distance, the result is negative below the line, so the area under it is filled; the
      // second wave starts lower and is darker.
      const float y = h * (0.78f + 0.08f * i) + std::sin(p.x / w * 3.5f + i * 2.0f) * 60.0f * u - p.x * 0.15f;
      return (y - p.y);
    }, Paint{Darken(look.bottom, 0.2f + 0.2f * i), 0.35f}, 3.0f * u + 1.0f);
  }
}

// Draws over what the canvas already holds, with the edge tint first so that the motif stays on
// top of it. A theme number without a case gets the tint alone.
void PaintThemeOverlay(Canvas& c, int theme, Rgb base) {
  EdgeWash(c, base, 0.55f);
  switch (theme) {
    case 2: Bubbles(c, base); break;
    case 3: NightSky(c, base); break;
    case 4: Aurora(c, base); break;
    case 5: Galaxy(c, base); break;
    case 100: Confetti(c, base); break;
    case 101: Petals(c, base); break;
    case 110: Crystals(c, base); break;
    default: break;
  }
}

}  // namespace Vesmora
