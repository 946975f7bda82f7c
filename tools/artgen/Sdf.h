#pragma once
// Signed distance functions of simple shapes: negative inside, in the units of the point.
// Shapes are centred on the origin; move the point, not the shape.
#include <vector>

#include "Vec2.h"

namespace Vesmora::Sdf {

float Circle(Vec2 p, float r);
float Ellipse(Vec2 p, Vec2 radii);  // approximate, good near the outline
float RoundBox(Vec2 p, Vec2 half, float radius);
float Segment(Vec2 p, Vec2 a, Vec2 b, float radius);
float Polygon(Vec2 p, const std::vector<Vec2>& points);
// Arc of radius `r` and stroke half-width `w`, centred on the upward direction, covering
// `halfAngle` degrees either side of it.
float Arc(Vec2 p, float halfAngle, float r, float w);
float Heart(Vec2 p, float size);             // fits a box of about size x size
float Star(Vec2 p, int points, float outer, float inner);
float RegularPolygon(Vec2 p, int sides, float r);
float Drop(Vec2 p, float r);                 // round bottom of radius r, point upwards
float Moon(Vec2 p, float r);                 // crescent opening to the right
float Bolt(Vec2 p, float size);
float Flower(Vec2 p, int petals, float r);

inline float Union(float a, float b) { return std::min(a, b); }
inline float Cut(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
inline float Ring(float d, float halfWidth) { return std::fabs(d) - halfWidth; }

}  // namespace Vesmora::Sdf
