#pragma once
// The shape of the tutorial's hole, cut around a target rectangle: the common part reads the
// target's corners in the canvas's coordinates, sets the hole's centre on the mask material
// and puts the pointing finger beside it. RectGuide and CircleGuide size the hole.

#include <array>
#include <memory>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace Vesmora {

class HoleMaterial;
class Node;

class GuideBase : public Component {
 public:
  // The material the shape writes its parameters to (the mask image's current one).
  void SetMaterial(std::shared_ptr<HoleMaterial> m) { material = std::move(m); }

  // Cuts the hole for `target` at once.
  virtual void Guide(Node& canvas, Node& target);
  // Cuts it and grows or shrinks it from `scale` times its size over `time` seconds. The base
  // does nothing.
  virtual void Guide(Node& canvas, Node& target, float scale, float time);

  // A world point in the canvas's own coordinates (z set to 0).
  static Vec3 WorldToScreenPoint(const Node& canvas, Vec3 world);

  Vec3 center;
  std::array<Vec3, 4> targetCorners{};  // bottom left, top left, top right, bottom right

 protected:
  void ShowFinger();
  std::shared_ptr<HoleMaterial> material;
  Node* mFinger = nullptr;
  Node* target = nullptr;
};

class RectGuide final : public GuideBase {
 public:
  void Guide(Node& canvas, Node& target) override;
  void Guide(Node& canvas, Node& target, float scale, float time) override;
  void Update(float dt) override;

  float width = 0, height = 0;    // half extents of the target
  float scaleW = 0, scaleH = 0;   // where an animated hole starts
  float timer = 0, time = 0;
  bool isScaling = false;
};

class CircleGuide final : public GuideBase {
 public:
  void Guide(Node& canvas, Node& target) override;
  void Guide(Node& canvas, Node& target, float scale, float time) override;
  void Update(float dt) override;

  float r = 0;
  float scaleR = 0;
  float timer = 0, time = 0;
  bool isScaling = false;
};

}  // namespace Vesmora
