#include "platform/Input.h"

#include <cmath>
#include <functional>

#include "platform/Node.h"

namespace Vesmora {

namespace {

bool TakesTaps(const Node& n) { return n.button || n.input || (n.image && n.image->raycastTarget); }

bool Contains(const Node& n, Vec3 world) {
  const Vec3 s = n.WorldScale();
  if (s.x == 0 || s.y == 0) return false;  // squashed to nothing
  const Vec3 local = n.WorldToLocal(world);
  const Vec2 pad = n.button ? n.button->hitPadding : Vec2{};
  return std::abs(local.x) <= n.size.x / 2 + pad.x && std::abs(local.y) <= n.size.y / 2 + pad.y;
}

// Reverse draw order: later siblings first, a node's children before the node itself.
Node* HitFrom(Node& n, Vec3 world, Vec2 canvasPoint) {
  if (!n.ActiveSelf()) return nullptr;
  for (size_t i = n.ChildCount(); i-- > 0;)
    if (Node* hit = HitFrom(*n.Child(i), world, canvasPoint)) return hit;
  if (!TakesTaps(n) || !Contains(n, world)) return nullptr;
  if (n.button && n.button->raycastFilter && !n.button->raycastFilter(canvasPoint)) return nullptr;
  return &n;
}

}  // namespace

Node* HitTest(Node& canvas, Vec2 canvasPoint) {
  if (!canvas.ActiveInHierarchy()) return nullptr;
  const Vec3 world = canvas.LocalToWorld({canvasPoint.x, canvasPoint.y, 0});
  return HitFrom(canvas, world, canvasPoint);
}

Node* Tap(Node& canvas, Vec2 canvasPoint) {
  Node* hit = HitTest(canvas, canvasPoint);
  if (!hit) return nullptr;
  Node* owner = hit;
  while (owner && !owner->button) owner = owner->Parent();
  if (owner && owner->button->interactable && owner->button->onClick) {
    // A copy: the handler may remove the button part or destroy the node it lives on.
    std::function<void()> handler = owner->button->onClick;
    handler();
  }
  return hit;
}

Vec2 CenterOf(const Node& node) {
  const Vec3 world = node.WorldPosition();
  const Node* root = &node;
  while (root->Parent()) root = root->Parent();
  const Vec3 p = root->WorldToLocal(world);
  return {p.x, p.y};
}

}  // namespace Vesmora
