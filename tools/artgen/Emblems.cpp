/*
 * Gives each emblem's signed distance with all its measures taken from `s`, so one definition
 * serves any size, and subtracts a small part of `s` from several shapes to round their corners.
 */
#include "Emblems.h"

#include "Sdf.h"

namespace Vesmora {

float EmblemShape(Emblem e, Vec2 p, float s) {
  const float h = s * 0.5f;
  switch (e) {
    case Emblem::Heart: return Sdf::Heart(p + Vec2{0.0f, h * 0.05f}, s * 0.95f);
    case Emblem::Star: return Sdf::Star(p + Vec2{0.0f, -h * 0.08f}, 5, h * 1.05f, h * 0.45f) - s * 0.03f;
    case Emblem::Moon: return Sdf::Moon(p, h * 0.9f);
    case Emblem::Plus:
      return Sdf::Union(Sdf::RoundBox(p, {h * 0.85f, h * 0.28f}, h * 0.2f),
                        Sdf::RoundBox(p, {h * 0.28f, h * 0.85f}, h * 0.2f));
    case Emblem::Triangle: return Sdf::RegularPolygon(p + Vec2{0.0f, -h * 0.18f}, 3, h * 0.95f) - s * 0.06f;
    case Emblem::Drop: return Sdf::Drop(p + Vec2{0.0f, -h * 0.1f}, h * 0.6f);
    // Stretching x by 1.3 before the test narrows the shape to about 77% of its width.
    case Emblem::Diamond: return Sdf::RegularPolygon(Vec2{p.x * 1.3f, p.y}, 4, h * 0.92f) - s * 0.04f;
    case Emblem::Ring: return Sdf::Ring(Sdf::Circle(p, h * 0.62f), h * 0.2f);
    case Emblem::Hexagon: return Sdf::RegularPolygon(Rotate(p, 30.0f), 6, h * 0.82f) - s * 0.04f;
    case Emblem::Flower: return Sdf::Flower(p, 5, h * 0.9f);
    case Emblem::Square: return Sdf::RoundBox(Rotate(p, 0.0f), {h * 0.62f, h * 0.62f}, h * 0.2f);
    case Emblem::Bolt: return Sdf::Bolt(p, s * 1.05f) - s * 0.02f;
  }
  // A value that no case handles is far outside everywhere, so nothing gets painted.
  return 1e9f;
}

}  // namespace Vesmora
