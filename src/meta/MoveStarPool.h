#pragma once
// The idle coins of the flying-coins panel. The pool node's child "MoveCoin" is the template
// coin; a coin taken out is visible and may be moved under another parent for its flight, a
// coin given back is hidden at the origin and waits in the list for the next flight.

#include <deque>
#include <memory>
#include <vector>

#include "platform/Component.h"

namespace Vesmora {

class Node;

class MoveStarPool final : public Component {
 public:
  // Binds the template coin (the child "MoveCoin", hidden here); call once the pool node has
  // its children.
  void Init();
  // A visible coin: the first idle one, or a new copy of the template under the pool node.
  // Null only when the template coin is missing.
  Node* GetMoveObj();
  // Scale 1, hidden, at the local origin, back in the list; its parent stays as it is.
  void ReturnMoveStar(Node& coin);
  // Coins copied so far (idle or flying).
  size_t Made() const { return made_.size(); }
  size_t Idle() const { return pools.size(); }
  // Coins that flew under another panel's nodes go with the pool, not with that panel.
  void OnDestroy() override;

  Node* moveCoin = nullptr;

 private:
  struct Copy {
    Node* node;
    std::weak_ptr<void> alive;  // ends when the coin's node is destroyed with its parent
  };
  std::deque<Node*> pools;
  std::vector<Copy> made_;
};

}  // namespace Vesmora
