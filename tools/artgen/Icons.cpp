/*
 * Builds each icon as one signed distance: simple Sdf shapes are placed around the origin, joined
 * with Union and hollowed out with Cut. y grows downwards, so "up" is negative y. CircularArrow
 * and Arrow hold the geometry of the arrow icons, which only choose angles, centre or direction.
 * Nothing is stored between calls.
 */
#include "Icons.h"

#include "Sdf.h"

namespace Vesmora::Icons {

namespace {

constexpr float kStroke = 6.5f;

// A circular arrow: an arc around `centreDeg` (clockwise from up) spanning +-halfDeg, with an
// arrowhead at its clockwise end (or at the other end).
float CircularArrow(Vec2 p, float r, float centreDeg, float halfDeg, bool headClockwise) {
  const float arc = Sdf::Arc(Rotate(p, -centreDeg), halfDeg, r, kStroke);
  const float endDeg = centreDeg + (headClockwise ? halfDeg : -halfDeg);
  const float a = endDeg * 3.14159265f / 180.0f;
  // The arc's end point; with t the clockwise tangent and n the outward normal, a = 90 degrees
  // gives (r, 0), (0, 1) and (1, 0).
  const Vec2 e{r * std::sin(a), -r * std::cos(a)};
  Vec2 t{std::cos(a), std::sin(a)};
  if (!headClockwise) t = t * -1.0f;
  const Vec2 n{std::sin(a), -std::cos(a)};
  // The tip lies 17 px ahead of the arc's end and the base 3 px behind it, so no gap shows;
  // subtracting 2 rounds the corners.
  const float head = Sdf::Polygon(p, {e + t * 17.0f, e + n * 16.0f - t * 3.0f, e - n * 16.0f - t * 3.0f}) - 2.0f;
  return Sdf::Union(arc, head);
}

// Drawn pointing left; dir = -1 mirrors the point, so the same shape points right. Other values
// than 1 and -1 would distort the distances.
float Arrow(Vec2 p, float dir) {
  const Vec2 q{p.x * dir, p.y};
  const float shaft = Sdf::Segment(q, {-24.0f, 0.0f}, {26.0f, 0.0f}, kStroke);
  const float up = Sdf::Segment(q, {-26.0f, 0.0f}, {-6.0f, -20.0f}, kStroke);
  const float down = Sdf::Segment(q, {-26.0f, 0.0f}, {-6.0f, 20.0f}, kStroke);
  return Sdf::Union(shaft, Sdf::Union(up, down));
}

}  // namespace

// The arc runs from -70 to 190 degrees, with the head at the -70 end, pointing down.
float Undo(Vec2 p) { return CircularArrow(p - Vec2{4.0f, 4.0f}, 24.0f, 60.0f, 130.0f, false); }

float Restart(Vec2 p) { return CircularArrow(p, 26.0f, 200.0f, 145.0f, true); }

float AddTube(Vec2 p) {
  const Vec2 t = p - Vec2{-8.0f, 4.0f};
  // The last term removes the ring above t.y = -28 to open the tube; the lip, from -33.5 to -26.5,
  // covers the cut edge.
  const float tube = Sdf::Intersect(Sdf::Ring(Sdf::RoundBox(t, {15.0f, 30.0f}, 14.0f), 4.0f), -(t.y + 28.0f));
  const float lip = Sdf::RoundBox(t - Vec2{0.0f, -30.0f}, {22.0f, 3.5f}, 3.5f);
  const float ball = Sdf::Circle(t - Vec2{0.0f, 14.0f}, 8.0f);
  const Vec2 c = p - Vec2{22.0f, -18.0f};
  const float plus = Sdf::Union(Sdf::RoundBox(c, {13.0f, 4.0f}, 3.0f), Sdf::RoundBox(c, {4.0f, 13.0f}, 3.0f));
  return Sdf::Union(Sdf::Union(tube, lip), Sdf::Union(ball, plus));
}

float Settings(Vec2 p) {
  // Eight teeth: four bars through the centre, 45 degrees apart.
  float d = Sdf::Circle(p, 23.0f);
  for (int i = 0; i < 4; ++i) d = Sdf::Union(d, Sdf::RoundBox(Rotate(p, 45.0f * static_cast<float>(i)), {8.0f, 32.0f}, 3.0f));
  // The hole is cut last, because the bars cross the centre and would fill it again.
  return Sdf::Cut(d, Sdf::Circle(p, 10.0f));
}

float Skins(Vec2 p) {
  const float body = Sdf::Ellipse(p, {34.0f, 29.0f});
  const float hole = Sdf::Circle(p - Vec2{12.0f, 13.0f}, 6.5f);
  const float notch = Sdf::Circle(p - Vec2{30.0f, 20.0f}, 12.0f);
  return Sdf::Cut(Sdf::Cut(body, hole), notch);
}

float Back(Vec2 p) { return Arrow(p, 1.0f); }

float Home(Vec2 p) {
  const float roof = Sdf::Polygon(p, {{0.0f, -32.0f}, {34.0f, -2.0f}, {-34.0f, -2.0f}}) - 2.5f;
  const float body = Sdf::RoundBox(p - Vec2{0.0f, 14.0f}, {22.0f, 18.0f}, 4.0f);
  // The door reaches y = 33, past the body's bottom at 32, so the opening has no sill.
  const float door = Sdf::RoundBox(p - Vec2{0.0f, 22.0f}, {7.0f, 11.0f}, 3.0f);
  return Sdf::Cut(Sdf::Union(roof, body), door);
}

float Play(Vec2 p) { return Sdf::Polygon(p, {{-14.0f, -26.0f}, {28.0f, 0.0f}, {-14.0f, 26.0f}}) - 4.0f; }

float Continue(Vec2 p) { return Arrow(p, -1.0f); }

float Film(Vec2 p) {
  const float frame = Sdf::RoundBox(p, {17.0f, 12.0f}, 3.5f);
  const float mark = Sdf::Polygon(p, {{-4.5f, -6.5f}, {7.0f, 0.0f}, {-4.5f, 6.5f}}) - 1.0f;
  return Sdf::Cut(frame, mark);
}

float Hint(Vec2 p) {
  const float bulb = Sdf::Circle(p - Vec2{0.0f, -8.0f}, 22.0f);
  const float neck = Sdf::RoundBox(p - Vec2{0.0f, 14.0f}, {11.0f, 8.0f}, 3.0f);
  const float glass = Sdf::Union(bulb, neck);
  const float shine = Sdf::Segment(p, {-9.0f, -14.0f}, {-3.0f, -22.0f}, 3.0f);
  const float base = Sdf::Union(Sdf::RoundBox(p - Vec2{0.0f, 26.0f}, {10.0f, 3.0f}, 2.0f),
                                Sdf::RoundBox(p - Vec2{0.0f, 33.0f}, {7.0f, 2.5f}, 2.0f));
  return Sdf::Union(Sdf::Cut(glass, shine), base);
}

float FastForward(Vec2 p) {
  const float first = Sdf::Polygon(p, {{-30.0f, -22.0f}, {2.0f, 0.0f}, {-30.0f, 22.0f}}) - 3.5f;
  // Its back edge at x = -2 lies left of the first tip at 2, so the arrowheads join.
  const float second = Sdf::Polygon(p, {{-2.0f, -22.0f}, {30.0f, 0.0f}, {-2.0f, 22.0f}}) - 3.5f;
  return Sdf::Union(first, second);
}

}  // namespace Vesmora::Icons
