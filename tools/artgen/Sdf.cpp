/*
 * Computes the distance from a point to each shape's outline, negative inside, with y growing
 * downwards. Circle, RoundBox, Segment and Arc use direct formulas; Star, RegularPolygon and Bolt
 * only list corners for Polygon, while Drop, Moon and Flower combine simpler shapes. The functions
 * keep no state.
 */
#include "Sdf.h"

#include <numbers>

namespace Vesmora::Sdf {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

float Circle(Vec2 p, float r) { return Length(p) - r; }

float Ellipse(Vec2 p, Vec2 radii) {
  const Vec2 q{p.x / radii.x, p.y / radii.y};
  const float k = Length(q);
  // At the centre the formula below would give 0, which reads as the outline.
  if (k < 1e-6f) return -std::min(radii.x, radii.y);
  // Distance scaled by the gradient length keeps the edge one pixel wide on both axes.
  const Vec2 g{q.x / radii.x, q.y / radii.y};
  // k is 1 on the outline. With radii 34 and 29, the point (36, 0) gives k = 1.059 and a distance
  // of 2.
  return (k - 1.0f) * k / std::max(Length(g), 1e-6f);
}

float RoundBox(Vec2 p, Vec2 half, float radius) {
  // `half` includes the rounding: the box shrinks by the radius here and grows back at the end.
  // For half {22, 18} and radius 4, the point (24, 0) gives q = (6, -14) and distance 2.
  const Vec2 q = Abs(p) - half + Vec2{radius, radius};
  return Length(Max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  // The lower bound keeps a segment with a == b from dividing by zero; it becomes a circle.
  const float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-9f));
  return Length(pa - ba * h) - radius;
}

// Takes the nearest edge's squared distance and flips the sign at each edge crossed level with p,
// so either winding and concave outlines work. The list must not be empty, and neighbouring points
// must differ, since Dot(e, e) divides.
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  const std::size_t n = v.size();
  float d = Dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i];
    const Vec2 w = p - v[i];
    const Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
    d = std::min(d, Dot(b, b));
    // One end is tested with >= and the other with <, so a corner shared by two edges counts once.
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Arc(Vec2 p, float halfAngle, float r, float w) {
  const float a = halfAngle * kPi / 180.0f;
  const Vec2 sc{std::sin(a), std::cos(a)};
  Vec2 q{std::fabs(p.x), -p.y};  // y up inside the formula
  // Past the arc's end the nearest point is the end itself, which gives a round cap.
  const bool cap = sc.y * q.x > sc.x * q.y;
  return (cap ? Length(q - sc * r) : std::fabs(Length(q) - r)) - w;
}

float Heart(Vec2 p, float size) {
  // Classic two-lobe heart, built with y up and a unit size, point at the bottom.
  Vec2 q{std::fabs(p.x) / size, 0.5f - p.y / size};
  q.y += 0.02f;
  q = q * 1.0f;
  auto dot2 = [](Vec2 v) { return Dot(v, v); };
  float d;
  if (q.y + q.x > 1.0f) {
    d = std::sqrt(dot2(q - Vec2{0.25f, 0.75f})) - std::sqrt(2.0f) / 4.0f;
  } else {
    // The nearest point on the straight side x = y, held at the bottom tip when the projection
    // falls below it.
    const float m = 0.5f * std::max(q.x + q.y, 0.0f);
    d = std::sqrt(std::min(dot2(q - Vec2{0.0f, 1.0f}), dot2(q - Vec2{m, m}))) *
        (q.x - q.y > 0.0f ? 1.0f : -1.0f);
  }
  return d * size;
}

float Star(Vec2 p, int points, float outer, float inner) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Starting at -90 degrees puts the first outer point at the top; five points step by 36
    // degrees.
    const float a = kPi * static_cast<float>(i) / static_cast<float>(points) - kPi / 2.0f;
    const float r = (i % 2 == 0) ? outer : inner;
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return Polygon(p, v);
}

float RegularPolygon(Vec2 p, int sides, float r) {
  std::vector<Vec2> v;
  for (int i = 0; i < sides; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides) - kPi / 2.0f;
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return Polygon(p, v);
}

float Drop(Vec2 p, float r) {
  const Vec2 c{0.0f, r * 0.45f};
  const float body = Circle(p - c, r);
  // The triangle's lower corners lie 0.994 r from the circle's centre, just inside it, so the
  // sides join without a notch.
  const float tip = Polygon(p, {{0.0f, -r * 1.55f}, {r * 0.93f, c.y - r * 0.35f}, {-r * 0.93f, c.y - r * 0.35f}});
  return Union(body, tip);
}

float Moon(Vec2 p, float r) {
  return Cut(Circle(p, r), Circle(p - Vec2{r * 0.55f, -r * 0.25f}, r * 0.82f));
}

float Bolt(Vec2 p, float s) {
  return Polygon(p, {{0.15f * s, -0.5f * s},
                     {-0.32f * s, 0.07f * s},
                     {-0.02f * s, 0.07f * s},
                     {-0.15f * s, 0.5f * s},
                     {0.32f * s, -0.07f * s},
                     {0.02f * s, -0.07f * s}});
}

float Flower(Vec2 p, int petals, float r) {
  float d = Circle(p, r * 0.42f);
  for (int i = 0; i < petals; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(petals) - kPi / 2.0f;
    // Petals span 0.08 r to 0.96 r from the centre, so they overlap the core of 0.42 r.
    const Vec2 c{r * 0.52f * std::cos(a), r * 0.52f * std::sin(a)};
    d = Union(d, Circle(p - c, r * 0.44f));
  }
  return d;
}

}  // namespace Vesmora::Sdf
