#pragma once
// A fingerprint of everything the renderer draws from a scene: the nodes active in the
// hierarchy, in draw order, with their transforms, sizes, pictures, colours, texts, slider
// fills and particle bursts. Two equal digests draw the same picture, so the frame loop
// presents a new frame only when the digest moved.

#include <cstdint>
#include <vector>

namespace Vesmora {

class Node;

struct SceneDigests {
  std::uint64_t whole = 0;
  // The same with the position, scale and turn of the `unplaced` nodes left out (not their
  // children's own): it stays the same while only those nodes move.
  std::uint64_t still = 0;
};
// Both in one walk of the scene.
SceneDigests DigestScene(const Node& root, const std::vector<const Node*>& unplaced);

// The digest that follows `digest` once one node's own drawn values (not its children's) are
// added: for fingerprints of part of a scene. Start from kEmptyDigest.
inline constexpr std::uint64_t kEmptyDigest = 14695981039346656037ull;
std::uint64_t AddNodeToDigest(std::uint64_t digest, const Node& node);
// The same without the node's position, scale and turn: how it draws, wherever it is.
std::uint64_t AddNodeLookToDigest(std::uint64_t digest, const Node& node);
// The digest that follows `digest` once `value` (another digest, say) is added.
std::uint64_t AddValueToDigest(std::uint64_t digest, std::uint64_t value);

}  // namespace Vesmora
