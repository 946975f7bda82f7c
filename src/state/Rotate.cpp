/*
 * Adds to its own copy of the node's first angles, overwriting outside rotation changes.
 */
#include "state/Rotate.h"

#include "platform/Node.h"

namespace Vesmora {

void Rotate::Update(float dt) {
  Node& node = GetNode();
  if (!started_) {
    angle = node.rotation;
    started_ = true;
  }
  angle.y += kDegreesPerSecond * dt;
  node.rotation = angle;
}

}  // namespace Vesmora
