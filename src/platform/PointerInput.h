#pragma once
// Presses, moves, releases and the mouse wheel, on top of Input's taps. A press taps at once
// (as a bare tap does), except inside a DragTarget: there the tap waits for the release and
// is dropped once the pointer has moved further than kTapSlop, because the player was
// dragging the list and not choosing the cell under the finger.

#include <functional>
#include <memory>

#include "platform/Vec.h"

namespace Vesmora {

class Node;
class DragTarget;

class PointerInput final {
 public:
  using TapFn = std::function<Node*(Vec2 canvasPoint)>;
  static constexpr float kTapSlop = 24;  // canvas units

  // `tap` runs a tap at a point (Input's Tap on the canvas, usually).
  PointerInput(Node& canvas, TapFn tap);
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  // The node that took the tap at once, or null (none took it, or it waits for the release).
  Node* Press(Vec2 canvasPoint);
  void Move(Vec2 canvasPoint);
  // The node that took a waiting tap, or null.
  Node* Release(Vec2 canvasPoint);
  // Turns the wheel over the drag target under the point; false when there is none.
  bool Wheel(Vec2 canvasPoint, float notches);

  bool Pressed() const { return pressed_; }
  bool Dragging() const { return dragging_; }

 private:
  DragTarget* TargetAt(Vec2 canvasPoint) const;
  DragTarget* LiveTarget() const;
  Node& canvas_;
  TapFn tap_;
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressAt_, last_;
  Node* targetNode_ = nullptr;
  std::weak_ptr<void> targetLife_;  // ends when the target's node is destroyed
};

}  // namespace Vesmora
