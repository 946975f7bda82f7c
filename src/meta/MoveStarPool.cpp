#include "meta/MoveStarPool.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Resources.h"

namespace Vesmora {

void MoveStarPool::Init() {
  pools.clear();
  moveCoin = GetNode().Find("MoveCoin");
  if (moveCoin) moveCoin->SetActive(false);
}

Node* MoveStarPool::GetMoveObj() {
  // Idle coins whose node went with the panel they flew into are dropped, not reused.
  while (!pools.empty()) {
    Node* coin = pools.front();
    pools.pop_front();
    auto it = std::find_if(made_.begin(), made_.end(), [coin](const Copy& m) { return m.node == coin; });
    if (it == made_.end() || it->alive.expired()) continue;
    coin->SetActive(true);
    return coin;
  }
  if (!moveCoin) return nullptr;
  Node* coin = Resources::Clone(*moveCoin, GetNode());
  coin->SetName("Coin" + std::to_string(made_.size()));
  made_.push_back({coin, coin->Life().Watch()});
  coin->SetActive(true);
  return coin;
}

void MoveStarPool::ReturnMoveStar(Node& coin) {
  coin.scale = Vec3{1, 1, 1};
  coin.SetActive(false);
  coin.position = Vec3{};
  pools.push_back(&coin);
}

void MoveStarPool::OnDestroy() {
  // Coins under the pool node are going with it already (their lives have ended); the ones
  // parked under another panel's node are destroyed here.
  for (const Copy& m : made_)
    if (!m.alive.expired()) m.node->Destroy();
  made_.clear();
  pools.clear();
}

}  // namespace Vesmora
