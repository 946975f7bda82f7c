/*
 * Walks the node tree depth first, parents before children, so a later match lies over earlier
 * ones. Find keeps the last matches, and CollectCovered repeats the walk up to the topmost. The
 * result holds bare pointers, valid only while those nodes live.
 */
#include "platform/CanvasCover.h"

#include <cmath>

#include "platform/ClipChildren.h"
#include "platform/HoleMask.h"
#include "platform/Node.h"

namespace Vesmora {
namespace {

// Canvas units a cover may fall short of an edge by (rounding of anchored sizes).
constexpr float kEdgeSlack = 0.5f;

void Scan(const Node& n, const Node& canvas, const CanvasCover::OpaqueSprite& opaqueSprite, bool clipped,
          CanvasCover& found) {
  if (!n.ActiveSelf() || n.IsDestroyed()) return;
  const bool shaped = !n.Components().empty();
  if (n.image && !clipped && !(shaped && n.GetComponent<HoleMask>()) && CanvasCover::Fills(n, canvas)) {
    const ImagePart& image = *n.image;
    const bool fill = !image.sprite;
    const bool solid = fill ? image.cornerRadius <= 0.5f : opaqueSprite && opaqueSprite(*image.sprite);
    if (solid && image.color.a >= 1) {
      found.opaque = &n;
      // An earlier dim now lies beneath this opaque node, so a remaining dim was always drawn
      // after it.
      found.dim = nullptr;
    } else if (fill && image.color.a >= CanvasCover::kDimAlpha) {
      found.dim = &n;
    }
  }
  // Clipping starts with the children and passes to all descendants; the node itself was judged by
  // its ancestors' clipping alone.
  const bool clips = clipped || (shaped && n.GetComponent<ClipChildren>());
  for (const auto& c : n.Children()) Scan(*c, canvas, opaqueSprite, clips, found);
}

// Adds the nodes before `top` in draw order; true once `top` was reached.
bool Collect(const Node& n, const Node& top, std::unordered_set<const Node*>& out) {
  // Tested before the insert, so neither the cover nor its children are collected.
  if (&n == &top) return true;
  if (!n.ActiveSelf() || n.IsDestroyed()) return false;
  out.insert(&n);
  for (const auto& c : n.Children())
    if (Collect(*c, top, out)) return true;
  return false;
}

}  // namespace

CanvasCover CanvasCover::Find(const Node& canvas, const OpaqueSprite& opaqueSprite) {
  CanvasCover found;
  Scan(canvas, canvas, opaqueSprite, false, found);
  return found;
}

bool CanvasCover::Fills(const Node& node, const Node& canvas) {
  if (!Upright(node.WorldRotationZ())) return false;
  const Vec3 at = node.WorldPosition(), scale = node.WorldScale();
  const Vec3 c = canvas.WorldPosition();
  const float halfW = node.size.x * std::fabs(scale.x) / 2, halfH = node.size.y * std::fabs(scale.y) / 2;
  const float canvasW = canvas.size.x / 2, canvasH = canvas.size.y / 2;
  // With a canvas 100 wide at 0, a centred node 99 wide passes (-49.5 <= -49.5), but one 98 wide
  // fails.
  return at.x - halfW <= c.x - canvasW + kEdgeSlack && at.x + halfW >= c.x + canvasW - kEdgeSlack &&
         at.y - halfH <= c.y - canvasH + kEdgeSlack && at.y + halfH >= c.y + canvasH - kEdgeSlack;
}

void CanvasCover::CollectCovered(const Node& canvas, std::unordered_set<const Node*>& out) const {
  out.clear();
  const Node* top = Top();
  if (!top) return;
  Collect(canvas, *top, out);
  // The walk inserted the cover's ancestors on the way down, so they are taken out again here.
  for (const Node* p = top->Parent(); p; p = p->Parent()) out.erase(p);
}

}  // namespace Vesmora
