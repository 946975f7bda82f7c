#pragma once
// The tutorial's darkening mask: a full-screen image that darkens everything but a hole
// around the target, and takes every tap outside the hole so that only the target can be
// tapped. It owns the two mask looks (rectangle and circle) and sizes the hole through the
// shape components on its node.

#include <memory>

#include "platform/Component.h"
#include "platform/Lifetime.h"
#include "platform/Vec.h"

namespace Vesmora {

class CircleGuide;
class HoleMask;
class HoleMaterial;
class Log;
class Node;
class RectGuide;

enum class GuideType { Rect = 0, Circle = 1 };

class GuideController final : public Component {
 public:
  // Both materials must be given; a missing one is an error in the log and the mask then
  // cuts no hole. `log` must outlive the component.
  GuideController(std::shared_ptr<HoleMaterial> rectMat, std::shared_ptr<HoleMaterial> circleMat, Log& log);

  // Takes the mask image and the two shapes from its node (adding what is missing) and
  // makes the node's raycast filter this component's. Call once after adding it.
  void Bind();

  void Guide(Node& canvas, Node& target, GuideType guideType);
  void Guide(Node& canvas, Node& target, GuideType guideType, float scale, float time);
  // True: the mask takes the tap (outside the hole, or no target); false lets it through.
  bool IsRaycastLocationValid(Vec2 point, const Node* camera) const;

  Node* Target() const;

  CircleGuide* circleGuide = nullptr;
  RectGuide* rectGuide = nullptr;
  std::shared_ptr<HoleMaterial> rectMat, circleMat;
  const Node* cameraCanvas = nullptr;  // the canvas the target lies on
  HoleMask* mask = nullptr;

 private:
  bool Ready() const;
  Log& log_;
  Node* target_ = nullptr;
  std::weak_ptr<void> targetLife_;
};

}  // namespace Vesmora
