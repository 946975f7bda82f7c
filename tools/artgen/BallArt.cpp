/*
 * Paints single balls by stacking anti-aliased layers over what the canvas already holds.
 * PaintBall works from back to front: blurred shadow, a body that depends on the finish, a
 * darkened rim, light from below, the emblem and last the gloss. Each layer blends over the
 * earlier ones, so the order of the calls decides what stays visible. The cover ball reuses the
 * shadow, body ramp, rim light and gloss in fixed colours.
 */
#include "BallArt.h"

#include "Emblems.h"
#include "Sdf.h"

namespace Vesmora {

namespace {

float Luma(Rgb c) { return static_cast<float>(ToLab(c).l); }

void PaintShadow(Canvas& canvas, Vec2 c, float r) {
  // Blur works on a whole canvas, so the shadow needs a layer of its own; blurring in place would
  // smear what is already painted.
  Canvas shadow(canvas.Width(), canvas.Height());
  const Vec2 at = c + Vec2{0.0f, r * 0.09f};
  shadow.Fill([&](Vec2 p) { return Sdf::Circle(p - at, r * 0.95f); }, Paint{{0.02f, 0.01f, 0.06f}, 0.5f});
  // Adding one keeps the radius at 1 or more for small balls, since Blur does nothing at 0; a ball
  // radius of 53 gives 2 + 1 = 3.
  shadow.Blur(static_cast<int>(r * 0.05f) + 1);
  canvas.Over(shadow);
}

// Three-stop radial ramp lit from the upper left.
Paint BodyPaint(Vec2 p, Vec2 c, float r, Rgb hi, Rgb mid, Rgb low) {
  const Vec2 light = c + Vec2{-0.36f * r, -0.42f * r};
  const float t = Clamp01(Length(p - light) / (1.6f * r));
  if (t < 0.42f) return {Mix(hi, mid, Smooth(0.0f, 0.42f, t)), 1.0f};
  return {Mix(mid, low, Smooth(0.42f, 1.0f, t)), 1.0f};
}

void PaintEmblem(Canvas& canvas, Vec2 c, float r, const BallColor& color, float strength) {
  // Pale balls get dark ink and the others light ink, both derived from the ball's own colour, so
  // the emblem stands out on either.
  const bool light = Luma(color.base) > 72.0f;
  const Rgb ink = light ? Darken(color.base, 0.75f) : Lighten(color.base, 0.85f);
  const float alpha = (light ? 0.55f : 0.7f) * strength;
  const float size = r * 0.78f;
  const Vec2 at = c + Vec2{0.0f, r * 0.06f};
  // A faint inset edge below the emblem gives it the look of being pressed into the ball.
  canvas.Fill([&](Vec2 p) { return EmblemShape(color.emblem, p - at - Vec2{0.0f, r * 0.035f}, size); },
              Paint{Darken(color.base, 0.8f), 0.22f * strength}, 1.2f, at, r);
  canvas.Fill([&](Vec2 p) { return EmblemShape(color.emblem, p - at, size); }, Paint{ink, alpha}, 1.0f, at, r);
}

void PaintGloss(Canvas& canvas, Vec2 c, float r, float strength) {
  const Vec2 at = c + Vec2{-0.2f * r, -0.52f * r};
  canvas.Fill([&](Vec2 p) { return Sdf::Ellipse(Rotate(p - at, 22.0f), {0.55f * r, 0.3f * r}); },
              [&](Vec2 p) {
                const float t = Clamp01((p.y - (at.y - 0.3f * r)) / (0.6f * r));
                return Paint{{1.0f, 1.0f, 1.0f}, Lerp(0.85f, 0.0f, t) * strength};
              },
              2.0f, at, r);
  const Vec2 dot = c + Vec2{-0.5f * r, -0.28f * r};
  canvas.Fill([&](Vec2 p) { return Sdf::Circle(p - dot, 0.07f * r); }, Paint{{1.0f, 1.0f, 1.0f}, 0.7f * strength},
              1.5f, dot, r * 0.2f);
}

// Light bounced back from below: a soft bright crescent along the lower edge.
void PaintRimLight(Canvas& canvas, Vec2 c, float r, Rgb tint, float alpha) {
  // The circle cut away is shifted up and left, which leaves a crescent thickest at the lower
  // right: with r = 53 it is about 7 pixels wide there and gone at the upper left.
  const Vec2 off = c + Vec2{-0.06f * r, -0.12f * r};
  canvas.Fill([&](Vec2 p) { return Sdf::Cut(Sdf::Circle(p - c, r - 1.5f), Sdf::Circle(p - off, r * 0.97f)); },
              Paint{tint, alpha}, 3.0f, c, r + 2.0f);
}

void PaintGem(Canvas& canvas, Vec2 c, float r, Rgb base) {
  // Facets: wedges of a ring around a flat table, each a little lighter or darker.
  constexpr int kFacets = 10;
  for (int i = 0; i < kFacets; ++i) {
    const float a0 = 360.0f * static_cast<float>(i) / kFacets;
    // Brightest for the facet nearest 300 degrees: at 288 shade is 0.99 and the tone is lightened
    // by 0.34, while at 108 it is 0.01 and the tone is darkened by 0.44.
    const float shade = 0.5f + 0.5f * std::cos((a0 - 300.0f) * 3.14159f / 180.0f);
    const Rgb tone = shade > 0.5f ? Lighten(base, (shade - 0.5f) * 0.7f) : Darken(base, (0.5f - shade) * 0.9f);
    canvas.Fill(
        [&](Vec2 p) {
          const Vec2 q = Rotate(p - c, -a0 - 18.0f);
          // One 36-degree triangle serves for all ten facets once p is turned back. Its outer edge
          // lies at least 1.24 r out, beyond the circle, so the rim comes out round and not
          // ten-sided.
          const float wedge = Sdf::Polygon(q, {{0.0f, 0.0f}, {0.0f, -r * 1.3f}, {r * 1.3f * 0.588f, -r * 1.3f * 0.809f}});
          return Sdf::Intersect(wedge, Sdf::Circle(p - c, r));
        },
        Paint{tone, 1.0f}, 1.0f, c, r + 1.0f);
  }
  canvas.Fill([&](Vec2 p) { return Sdf::RegularPolygon(Rotate(p - c, 18.0f), 10, r * 0.58f); },
              [&](Vec2 p) { return BodyPaint(p, c, r * 0.6f, Lighten(base, 0.35f), base, Darken(base, 0.3f)); },
              1.0f, c, r);
}

}  // namespace

// The finish picks the body and adjusts the strength of some later layers. A new finish needs a
// case in the switch, or its balls would get a shadow and overlays without a body.
void PaintBall(Canvas& canvas, Vec2 c, float r, const BallColor& color, BallFinish finish) {
  PaintShadow(canvas, c, r);
  const Rgb base = color.base;
  auto disc = [&](Vec2 p) { return Sdf::Circle(p - c, r); };
  switch (finish) {
    case BallFinish::Glossy:
      canvas.Fill(disc, [&](Vec2 p) { return BodyPaint(p, c, r, Lighten(base, 0.5f), base, Darken(base, 0.6f)); },
                  1.0f, c, r + 2.0f);
      break;
    case BallFinish::Candy: {
      canvas.Fill(disc, [&](Vec2 p) { return BodyPaint(p, c, r, Lighten(base, 0.35f), base, Darken(base, 0.4f)); },
                  1.0f, c, r + 2.0f);
      // Swirl stripes, clipped to the ball.
      canvas.Fill(
          [&](Vec2 p) {
            const Vec2 q = p - c;
            // The twist grows to 1.6 radians at the rim, which bends the stripes. Where atan2
            // jumps by a full turn, the tripled angle below jumps by three turns, so no seam
            // shows.
            const float ang = std::atan2(q.y, q.x) + Length(q) / r * 1.6f;
            // Negative, and so painted, where the sine's size is below 0.45: six stripes around
            // the ball, each about 18 degrees wide.
            const float stripe = std::fabs(std::sin(ang * 3.0f)) - 0.45f;
            return Sdf::Intersect(stripe * r * 0.35f, disc(p));
          },
          Paint{Lighten(base, 0.55f), 0.45f}, 1.5f, c, r + 2.0f);
      break;
    }
    case BallFinish::Gem: PaintGem(canvas, c, r, base); break;
    case BallFinish::Pearl:
      canvas.Fill(disc, [&](Vec2 p) {
        Paint body = BodyPaint(p, c, r, Lighten(base, 0.7f), Lighten(base, 0.15f), Darken(base, 0.35f));
        // Soft sheen shifting towards a lighter tone along the diagonal.
        const float sheen = Smooth(0.2f, 1.0f, 1.0f - std::fabs(Dot(p - c, Vec2{0.7f, -0.7f})) / r);
        body.c = Mix(body.c, Lighten(base, 0.6f), sheen * 0.25f);
        return body;
      }, 1.0f, c, r + 2.0f);
      break;
    case BallFinish::Glow: {
      Canvas halo(canvas.Width(), canvas.Height());
      halo.Fill(disc, Paint{Lighten(base, 0.2f), 0.9f});
      halo.Blur(static_cast<int>(r * 0.06f) + 1);
      canvas.Over(halo);
      canvas.Fill(disc, [&](Vec2 p) {
        // Measured from the ball's centre and not from the upper-left light, so this finish seems
        // lit from within.
        const float t = Clamp01(Length(p - c) / r);
        return Paint{Mix(Lighten(base, 0.45f), Darken(base, 0.15f), Smooth(0.0f, 1.0f, t)), 1.0f};
      }, 1.0f, c, r + 2.0f);
      break;
    }
  }
  // Darker rim: the edge of a sphere faces away from the light.
  canvas.Fill(disc, [&](Vec2 p) {
    const float t = Length(p - c) / r;
    return Paint{Darken(base, 0.85f), Smooth(0.72f, 1.0f, t) * 0.35f};
  }, 1.0f, c, r + 2.0f);
  PaintRimLight(canvas, c, r, Lighten(base, 0.6f), finish == BallFinish::Gem ? 0.2f : 0.4f);
  PaintEmblem(canvas, c, r, color, finish == BallFinish::Gem ? 0.85f : 1.0f);
  PaintGloss(canvas, c, r, finish == BallFinish::Pearl ? 0.7f : 1.0f);
}

void PaintCoverBall(Canvas& canvas, Vec2 c, float r) {
  const BallColor dark{"cover", Hex(0x3A3550), Emblem::Ring};
  PaintShadow(canvas, c, r);
  canvas.Fill([&](Vec2 p) { return Sdf::Circle(p - c, r); },
              [&](Vec2 p) { return BodyPaint(p, c, r, Hex(0x6E6890), dark.base, Hex(0x141225)); }, 1.0f, c, r + 2.0f);
  PaintRimLight(canvas, c, r, Hex(0x9C92D0), 0.45f);
  // A question mark: a hook of an arc and a short stem, then the dot.
  const float s = r / 54.0f;
  // The offsets of the mark are laid out for a radius of 54 and scaled by s, which is 0.98 at a
  // radius of 53.
  const Vec2 hook = c + Vec2{0.0f, -14.0f * s};
  auto mark = [&](Vec2 p) {
    // Opening at the lower left; the arc runs over the top and ends at the bottom, into the stem.
    const Vec2 q = Rotate(p - hook, -40.0f);
    const float arc = Sdf::Arc(q, 140.0f, 14.0f * s, 5.2f * s);
    const float stem = Sdf::Segment(p, hook + Vec2{0.0f, 14.0f * s}, hook + Vec2{0.0f, 22.0f * s}, 5.2f * s);
    const float dot = Sdf::Circle(p - (c + Vec2{0.0f, 22.0f * s}), 5.8f * s);
    return Sdf::Union(Sdf::Union(arc, stem), dot);
  };
  canvas.Fill([&](Vec2 p) { return mark(p - Vec2{0.0f, 1.6f * s}); }, Paint{Hex(0x0B0A14), 0.4f}, 1.5f, c, r);
  canvas.Fill(mark, [&](Vec2 p) { return Paint{Mix(Hex(0xFFFFFF), Hex(0xC9C0FF), Clamp01((p.y - c.y + r) / (2 * r))), 0.95f}; },
              1.0f, c, r);
  PaintGloss(canvas, c, r, 0.8f);
}

void PaintSparkle(Canvas& canvas, Vec2 c, float r) {
  Canvas glow(canvas.Width(), canvas.Height());
  glow.Fill([&](Vec2 p) { return Sdf::Circle(p - c, r * 0.35f); }, Paint{{1.0f, 0.95f, 0.8f}, 0.8f});
  glow.Blur(static_cast<int>(r * 0.18f) + 1);
  canvas.Over(glow);
  // Four-point star with concave sides: the intersection-free union of two thin diamonds.
  auto star = [&](Vec2 p) {
    const Vec2 q = Abs(p - c);
    // Abs has folded the four quadrants into one, so this quarter outline draws all four points.
    // Its inner corner at 0.16 r lies well inside the line between the two tips, which makes the
    // sides concave.
    const float a = Sdf::Polygon(q, {{0.0f, 0.0f}, {r, 0.0f}, {r * 0.16f, r * 0.16f}, {0.0f, r}});
    return a;
  };
  canvas.Fill(star, [&](Vec2 p) {
    const float t = Clamp01(Length(p - c) / r);
    return Paint{Mix({1.0f, 1.0f, 1.0f}, {1.0f, 0.9f, 0.55f}, t), 1.0f - 0.4f * t};
  }, 1.0f);
  canvas.Fill([&](Vec2 p) { return Sdf::Circle(p - c, r * 0.12f); }, Paint{{1.0f, 1.0f, 1.0f}, 1.0f}, 1.5f);
}

}  // namespace Vesmora
