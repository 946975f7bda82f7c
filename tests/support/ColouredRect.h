#pragma once
// A plain coloured rectangle added under `parent`: the drawing tests' building block. Header
// only, so the engine's own tests and the window's can use it too.

#include "platform/Node.h"

namespace Vesmora {

inline Node* ColouredRect(Node& parent, const char* name, Vec3 pos, Vec2 size, Color color) {
  Node* n = parent.CreateChild(name);
  n->position = pos;
  n->size = size;
  n->image.emplace();
  n->image->color = color;
  return n;
}

}  // namespace Vesmora
