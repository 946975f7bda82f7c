#pragma once
// A node that the pointer can drag or the mouse wheel can turn (a scrolling list). Presses
// that land on the node or on anything under it are watched by PointerInput.

#include "platform/Component.h"
#include "platform/Vec.h"

namespace Vesmora {

class DragTarget : public Component {
 public:
  // The pointer moved by `delta` canvas units (y up) since the last call.
  virtual void OnDrag(Vec2 delta) = 0;
  virtual void OnDragEnd() {}
  // Wheel notches: positive when the wheel turns away from the user (the list moves down).
  virtual void OnWheel(float notches) = 0;
};

}  // namespace Vesmora
