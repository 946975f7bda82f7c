#include "platform/Layout.h"

#include "platform/Node.h"

namespace Vesmora {

void ArrangeChildren(Node& node) {
  if (!node.layout) return;
  const bool row = node.layout->horizontal;
  const float spacing = node.layout->spacing;
  float total = 0;
  int count = 0;
  for (const auto& c : node.Children()) {
    if (!c->ActiveSelf()) continue;
    total += row ? c->size.x * c->scale.x : c->size.y * c->scale.y;
    ++count;
  }
  if (count == 0) return;
  total += spacing * static_cast<float>(count - 1);
  // Rows run left to right; columns top to bottom (y is up).
  float at = row ? -total / 2.f : total / 2.f;
  for (const auto& c : node.Children()) {
    if (!c->ActiveSelf()) continue;
    const float extent = row ? c->size.x * c->scale.x : c->size.y * c->scale.y;
    if (row) {
      c->position.x = at + extent / 2.f;
      at += extent + spacing;
    } else {
      c->position.y = at - extent / 2.f;
      at -= extent + spacing;
    }
  }
}

}  // namespace Vesmora
