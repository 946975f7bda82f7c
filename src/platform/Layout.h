#pragma once
// The engine's two layout rules, applied every frame to the active nodes, parents first:
// - anchors (AnchorPart, see Node.h): a node keeps to its parent's top or bottom edge, or fills
//   the parent, so a taller or shorter canvas re-places it;
// - the side-by-side layout part: a node with one arranges its active children in a row (or a
//   column), centred on itself, each taking its size times its scale, `spacing` apart.
// Code that has just made or moved nodes can apply them at once.

namespace Vesmora {

class Node;

// Places `node` by its anchor relative to its parent's rectangle; nothing without an anchor
// or a parent.
void ApplyAnchor(Node& node);
// Applies the anchors of `root` and every descendant, parents first (active or not).
void ApplyAnchors(Node& root);
// Arranges `node`'s active children if it has a layout part; does nothing otherwise.
void ArrangeChildren(Node& node);

}  // namespace Vesmora
