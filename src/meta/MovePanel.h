#pragma once
// The flying coins: a handful of coins burst out of one node and fly one after another into
// another, each landing with a sound and a punch of its scale. Every opening is a new instance,
// so several flights run at once; the panel closes itself 5 s after its last launch. The coins
// fly under the end node's parent (so they are drawn with it) and come from the panel's pool.

#include <memory>

#include "platform/Panel.h"
#include "platform/Vec.h"

namespace Vesmora {

class PanelManager;
struct GameContext;
struct MovePanelData;
class MoveStarPool;
class Node;

// The flying coins: from one node to another, `flyCount` coins. The nodes must outlive the
// flight or the panel stops it when either goes.
struct MovePanelData final : PanelData {
  Node* StartObj = nullptr;
  Node* EndObj = nullptr;
  int flyCount = 8;
};

class MovePanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "MovePanel";
  static void Register(PanelManager& panels, GameContext& ctx);

  static constexpr float kLaunchGap = 0.15f;    // between two coins' launches
  static constexpr float kBurst = 0.15f;        // the jump out of the start node
  static constexpr float kFirstPause = 0.8f;    // the first coin's rest; 0.1 s less per coin
  static constexpr float kFlight = 0.8f;
  static constexpr float kPunch = 0.2f;
  static constexpr float kCloseAfter = 5.0f;    // after the last launch's wait

  explicit MovePanel(GameContext& ctx) : ctx_(ctx) {}
  bool MultiInstance() const override { return true; }
  void OnOpen(std::shared_ptr<PanelData> data) override;

  // Launches the coins from `starPos`, a point in the local space of the end node's parent.
  void AddStar(Vec3 starPos);
  MoveStarPool* Pool() const { return pool_; }
  int FlyCount() const { return flyCount_; }

 private:
  void Launch(int index);
  bool EndAlive() const;

  GameContext& ctx_;
  MoveStarPool* pool_ = nullptr;
  Node* end_ = nullptr;
  std::weak_ptr<void> endAlive_;
  int flyCount_ = 8;
  Vec3 start_;
};

}  // namespace Vesmora
