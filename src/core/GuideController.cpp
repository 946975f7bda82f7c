/*
 * Chooses the mask's look, has the matching shape cut the hole around a target, and judges taps
 * against that same target. Bind has to come before Guide, because it supplies the mask and shapes
 * that Guide writes to. Guide leaves the target and its canvas behind, and the raycast filter
 * reads both at every later tap.
 */
#include "core/GuideController.h"

#include <cmath>

#include "core/GuideBase.h"
#include "platform/HoleMask.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace Vesmora {

namespace {

const Node& CanvasOf(const Node& n) {
  // The canvas is the topmost ancestor; a node without a parent is its own canvas.
  const Node* root = &n;
  while (root->Parent()) root = root->Parent();
  return *root;
}

}  // namespace

GuideController::GuideController(std::shared_ptr<HoleMaterial> rect, std::shared_ptr<HoleMaterial> circle, Log& log)
    : rectMat(std::move(rect)), circleMat(std::move(circle)), log_(log) {
  if (!rectMat || !circleMat) log_.Error("材质未赋值");
}

void GuideController::Bind() {
  Node& self = GetNode();
  mask = self.GetComponent<HoleMask>();
  if (!mask) mask = self.AddComponent<HoleMask>();
  circleGuide = self.GetComponent<CircleGuide>();
  if (!circleGuide) circleGuide = self.AddComponent<CircleGuide>();
  rectGuide = self.GetComponent<RectGuide>();
  if (!rectGuide) rectGuide = self.AddComponent<RectGuide>();
  if (!self.button) self.button.emplace();
  // cameraCanvas is read at the time of the tap, so a later Guide needs no new Bind. The filter
  // holds a bare pointer to this component and must not be called after it is gone.
  self.button->raycastFilter = [this](Vec2 p) { return IsRaycastLocationValid(p, cameraCanvas); };
}

bool GuideController::Ready() const { return rectMat && circleMat && mask && rectGuide && circleGuide; }

Node* GuideController::Target() const {
  // The watch is tested before the pointer is followed, since target_ may point at a node that has
  // been freed.
  if (!target_ || targetLife_.expired() || target_->IsDestroyed()) return nullptr;
  return target_;
}

void GuideController::Guide(Node& canvas, Node& target, GuideType guideType) {
  (void)canvas;  // the target's own canvas is the one that counts
  cameraCanvas = &CanvasOf(target);
  target_ = &target;
  targetLife_ = target.Life().Watch();
  // The target is stored before this check, so taps are still judged by it when no hole can be
  // cut.
  if (!Ready()) return;
  Node& targetCanvas = const_cast<Node&>(*cameraCanvas);
  if (guideType == GuideType::Circle) {
    // Mask and shape must share one material, or the shape would size a hole that the image does
    // not draw.
    mask->material = circleMat;
    circleGuide->SetMaterial(circleMat);
    circleGuide->Guide(targetCanvas, target);
  } else if (guideType == GuideType::Rect) {
    mask->material = rectMat;
    rectGuide->SetMaterial(rectMat);
    rectGuide->Guide(targetCanvas, target);
  }
}

void GuideController::Guide(Node& canvas, Node& target, GuideType guideType, float scale, float time) {
  cameraCanvas = &CanvasOf(target);
  target_ = &target;
  targetLife_ = target.Life().Watch();
  if (!Ready()) return;
  if (guideType == GuideType::Circle) {
    mask->material = circleMat;
    circleGuide->SetMaterial(circleMat);
    circleGuide->Guide(canvas, target, scale, time);
  } else if (guideType == GuideType::Rect) {
    mask->material = rectMat;
    rectGuide->SetMaterial(rectMat);
    rectGuide->Guide(canvas, target, scale, time);
  }
}

bool GuideController::IsRaycastLocationValid(Vec2 point, const Node* camera) const {
  // No target was ever set, which differs from a target that has since gone: here the mask takes
  // every tap.
  if (!target_) return true;
  Node* t = Target();
  // The highlighted tube went with its board: let taps through rather than lock the player out.
  if (!t) return false;
  const Node& canvas = camera ? *camera : CanvasOf(*t);
  // Testing in the target's own space allows for its position, rotation and scale. For a size of
  // 100 by 40 the local point (50, 0) is on the edge and counts as inside, (51, 0) does not. The
  // rectangle decides for a circular hole too.
  const Vec3 local = t->WorldToLocal(canvas.LocalToWorld({point.x, point.y, 0}));
  const bool inside = std::fabs(local.x) <= t->size.x / 2 && std::fabs(local.y) <= t->size.y / 2;
  log_.Info(Format("GuideController camera:{0} inside:{1} point:({2}, {3})", camera ? camera->Name() : "none",
                   inside ? "true" : "false", point.x, point.y));
  return !inside;
}

}  // namespace Vesmora
