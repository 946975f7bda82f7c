/*
 * Turns presses, moves and releases into taps, drags and wheel turns for the tree under the
 * canvas. Press takes the nearest DragTarget at or above the hit node and keeps that node with a
 * life watch. Move and Release look the target up again through LiveTarget, so a list destroyed
 * during the gesture gets no further calls.
 */
#include "platform/PointerInput.h"

#include <cmath>

#include "platform/DragTarget.h"
#include "platform/Input.h"
#include "platform/Node.h"

namespace Vesmora {

PointerInput::PointerInput(Node& canvas, TapFn tap) : canvas_(canvas), tap_(std::move(tap)) {}

DragTarget* PointerInput::TargetAt(Vec2 p) const {
  for (Node* n = HitTest(canvas_, p); n; n = n->Parent())
    if (auto* t = n->GetComponent<DragTarget>()) return t;
  return nullptr;
}

DragTarget* PointerInput::LiveTarget() const {
  if (!targetNode_ || targetLife_.expired() || targetNode_->IsDestroyed()) return nullptr;
  return targetNode_->GetComponent<DragTarget>();
}

Node* PointerInput::Press(Vec2 p) {
  pressed_ = true;
  dragging_ = false;
  pressAt_ = last_ = p;
  targetNode_ = nullptr;
  targetLife_.reset();
  if (DragTarget* t = TargetAt(p)) {
    targetNode_ = &t->GetNode();
    targetLife_ = targetNode_->Life().Watch();
    return nullptr;
  }
  return tap_ ? tap_(p) : nullptr;
}

void PointerInput::Move(Vec2 p) {
  if (!pressed_) return;
  DragTarget* t = LiveTarget();
  if (!t) {
    last_ = p;
    return;
  }
  if (!dragging_) {
    const float dx = p.x - pressAt_.x, dy = p.y - pressAt_.y;
    if (std::sqrt(dx * dx + dy * dy) <= kTapSlop) return;
    dragging_ = true;
    // The first drag step counts from the press point, so the distance spent inside the slop is
    // not lost: pressed at x 100 and moved to 130, the list gets 30.
    last_ = pressAt_;
  }
  t->OnDrag(p - last_);
  last_ = p;
}

Node* PointerInput::Release(Vec2 p) {
  if (!pressed_) return nullptr;
  // Must run while pressed_ is still true: a last jump beyond the slop then ends as a drag, not a
  // tap.
  Move(p);
  pressed_ = false;
  DragTarget* t = LiveTarget();
  const bool wasDragging = dragging_;
  const bool waiting = targetNode_ != nullptr;
  dragging_ = false;
  targetNode_ = nullptr;
  targetLife_.reset();
  if (wasDragging) {
    if (t) t->OnDragEnd();
    return nullptr;
  }
  // A press inside a list that did not move is a tap where it began.
  return waiting && t && tap_ ? tap_(pressAt_) : nullptr;
}

bool PointerInput::Wheel(Vec2 p, float notches) {
  DragTarget* t = TargetAt(p);
  if (!t) return false;
  t->OnWheel(notches);
  return true;
}

}  // namespace Vesmora
