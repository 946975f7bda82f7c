#pragma once
// What hides the screens underneath: a picture drawn over the whole canvas hides everything
// drawn before it. An opaque one (a full fill, an opaque picture) hides it completely, so
// none of it need be drawn; a see-through full fill (a dialog's dim) leaves it visible but
// dimmed, so it can be drawn once and kept as a still picture, its decoration paused.

#include <functional>
#include <unordered_set>

namespace Vesmora {

class Node;
struct Sprite;

struct CanvasCover {
  // A fill at least this opaque over the whole canvas counts as a dim.
  static constexpr float kDimAlpha = 0.5f;
  using OpaqueSprite = std::function<bool(const Sprite&)>;

  const Node* opaque = nullptr;  // the last opaque node over the whole canvas, in draw order
  const Node* dim = nullptr;     // the last dim drawn after it
  const Node* Top() const { return dim ? dim : opaque; }

  // Looks through the active nodes in draw order. Pictures count as opaque only where
  // `opaqueSprite` says so (null: only plain fills count).
  static CanvasCover Find(const Node& canvas, const OpaqueSprite& opaqueSprite = nullptr);
  // Whether the node's rectangle holds the whole canvas, unturned.
  static bool Fills(const Node& node, const Node& canvas);
  // The nodes drawn before Top(), except its ancestors (their motion moves the cover too).
  void CollectCovered(const Node& canvas, std::unordered_set<const Node*>& out) const;
};

}  // namespace Vesmora
