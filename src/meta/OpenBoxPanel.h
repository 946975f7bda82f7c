#pragma once
// The box-opening dialog of the daily calendar: a spinning light, a burst, the box's rewards on
// show, and the grant itself when it opens (coins through the coin event, which saves them,
// then extra tubes and undos). Continue closes it; closing takes nothing back.

#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;
struct GameContext;

struct BoxRewardSet {
  int coins = 0;
  int tubes = 0;
  int undos = 0;
};

struct OpenBoxPanelData final : PanelData {
  int rewardId = 0;
};

class OpenBoxPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "OpenBoxPanel";
  static void Register(PanelManager& panels, GameContext& ctx);

  static constexpr float kSecondsPerTurn = 4.5f;

  explicit OpenBoxPanel(GameContext& ctx) : ctx_(ctx) {}
  void OnOpen(std::shared_ptr<PanelData> data) override;

  // The set of a reward id (5 to 8 for the four boxes); nothing for any other id.
  static BoxRewardSet RewardSet(int rewardId);
  void SetReward();

 private:
  GameContext& ctx_;
  int rewardId_ = 0;
};

}  // namespace Vesmora
