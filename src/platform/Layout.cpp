/*
 * Computes node placement in the parent's coordinates, with the origin at its centre and y up.
 * Anchors read the parent's size, so a parent has to be settled before its children, which is why
 * ApplyAnchors recurses from the top down. ArrangeChildren reads the children's size and scale
 * instead, and writes only their position along the layout's axis.
 */
#include "platform/Layout.h"

#include <algorithm>

#include "platform/Node.h"

namespace Vesmora {

void ApplyAnchor(Node& node) {
  if (!node.anchor || !node.Parent()) return;
  const AnchorPart& a = *node.anchor;
  const Vec2 parent = node.Parent()->size;
  switch (a.kind) {
    case Anchor::Center:
      break;
    case Anchor::Top:
      node.position.y = parent.y / 2.f + a.offset.y;
      break;
    case Anchor::Bottom:
      node.position.y = -parent.y / 2.f + a.offset.y;
      break;
    case Anchor::Stretch:
      node.size = Vec2{std::max(0.f, parent.x - a.marginLeft - a.marginRight),
                       std::max(0.f, parent.y - a.marginTop - a.marginBottom)};
      // Unequal margins move the centre by half their difference: 100 left and 50 right in a
      // 1000-wide parent give width 850 and x 25.
      node.position.x = (a.marginLeft - a.marginRight) / 2.f + a.offset.x;
      node.position.y = (a.marginBottom - a.marginTop) / 2.f + a.offset.y;
      break;
    case Anchor::Cover: {
      // Guards the divisions below; a shape without positive sides leaves the node as it was.
      if (!(a.shape.x > 0) || !(a.shape.y > 0)) break;
      // The larger ratio fills both axes: a 100 x 100 shape in a 200 x 300 parent grows to 300 x
      // 300.
      const float k = std::max(parent.x / a.shape.x, parent.y / a.shape.y);
      node.size = a.shape * k;
      node.position.x = a.offset.x;
      node.position.y = a.offset.y;
      break;
    }
    case Anchor::Fit: {
      if (!(a.shape.x > 0) || !(a.shape.y > 0)) break;
      const float roomX = std::max(0.f, parent.x - a.marginLeft - a.marginRight);
      const float roomY = std::max(0.f, parent.y - a.marginTop - a.marginBottom);
      // The cap of 1 means content is shrunk but never enlarged.
      const float k = std::min({1.f, roomX / a.shape.x, roomY / a.shape.y});
      node.scale = Vec3{k, k, node.scale.z};
      node.position.x = (a.marginLeft - a.marginRight) / 2.f + a.offset.x;
      node.position.y = (a.marginBottom - a.marginTop) / 2.f + a.offset.y;
      break;
    }
  }
}

void ApplyAnchors(Node& root) {
  ApplyAnchor(root);
  for (const auto& c : root.Children()) ApplyAnchors(*c);
}

void ArrangeChildren(Node& node) {
  if (!node.layout) return;
  const bool row = node.layout->horizontal;
  const float spacing = node.layout->spacing;
  float total = 0;
  int count = 0;
  for (const auto& c : node.Children()) {
    // Inactive children take neither room nor a gap; the placing loop must skip the same ones.
    if (!c->ActiveSelf()) continue;
    total += row ? c->size.x * c->scale.x : c->size.y * c->scale.y;
    ++count;
  }
  if (count == 0) return;
  total += spacing * static_cast<float>(count - 1);
  // Rows run left to right; columns top to bottom (y is up).
  float at = row ? -total / 2.f : total / 2.f;
  // Widths 100 and 50 with spacing 10 total 160: the row starts at -80 and the centres land at -30
  // and 55.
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
