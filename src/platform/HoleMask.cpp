/*
 * Keeps a mask's hole parameters by name and tests whether a canvas point falls inside the hole,
 * edge included.
 */
#include "platform/HoleMask.h"

#include <cmath>

namespace Vesmora {

float HoleMaterial::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

Vec4 HoleMaterial::GetVector(const std::string& name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vec4{} : it->second;
}

bool HoleMask::InHole(Vec2 p) const {
  if (!material) return false;
  const Vec4 c = material->GetVector("_Center");
  const float dx = p.x - c.x, dy = p.y - c.y;
  if (material->Shape() == HoleShape::Circle) {
    const float r = material->GetFloat("_Slider");
    // Comparing squares avoids a root: with radius 5, an offset of (3, 4) gives 25 <= 25 and
    // counts as inside.
    return dx * dx + dy * dy <= r * r;
  }
  return std::fabs(dx) <= material->GetFloat("_SliderX") && std::fabs(dy) <= material->GetFloat("_SliderY");
}

}  // namespace Vesmora
