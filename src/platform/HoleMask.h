#pragma once
// A darkening mask with a hole: the node's rectangle is filled with `color` everywhere except
// a rectangle or a circle left clear. The hole is described by named parameters in canvas
// coordinates (origin at the canvas centre, y up), the way a mask shader takes them:
// "_Center" (x, y, z, w; only x and y are used), "_SliderX" and "_SliderY" (half width and
// half height of a rectangular hole) and "_Slider" (radius of a circular hole).
// The renderer draws a node that has this component instead of its image.

#include <map>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace Vesmora {

enum class HoleShape { Rect, Circle };

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend bool operator==(Vec4, Vec4) = default;
};

// The parameters of one mask look. Unknown names read as zero.
class HoleMaterial final {
 public:
  explicit HoleMaterial(HoleShape shape) : shape_(shape) {}
  HoleShape Shape() const { return shape_; }
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetVector(const std::string& name, Vec4 value) { vectors_[name] = value; }
  Vec4 GetVector(const std::string& name) const;

 private:
  HoleShape shape_;
  std::map<std::string, float> floats_;
  std::map<std::string, Vec4> vectors_;
};

class HoleMask final : public Component {
 public:
  // None: the node is drawn as a plain mask without a hole.
  std::shared_ptr<HoleMaterial> material;
  Color color{0, 0, 0, 0.7f};

  // Whether a canvas point lies inside the hole of the current material.
  bool InHole(Vec2 canvasPoint) const;
};

}  // namespace Vesmora
