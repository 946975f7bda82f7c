#pragma once
// The screen after a won daily board (the level flow has already marked the day won): a
// spinning halo, a burst and the win sound, the player's coins, and Claim, which asks for an
// interstitial and then goes home, where the calendar opens and the won day flies into its bar.
// It pays nothing itself: the month's boxes are the daily rewards.

#include "platform/EventBus.h"
#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;
struct GameContext;

struct DailyWinPanelData final : PanelData {
  int selectDay = 0;
};

class DailyWinPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "DailyWinPanel";
  static void Register(PanelManager& panels, GameContext& ctx);

  static constexpr float kSecondsPerTurn = 4.5f;
  static constexpr float kEffectsDelay = 0.2f;

  explicit DailyWinPanel(GameContext& ctx) : ctx_(ctx) {}
  void OnOpen(std::shared_ptr<PanelData> data) override;

  void ClaimBtnClick();
  void GotoNext();
  void RefreshCoin();
  void GetWatchAdReward(int eventId, const EventArgs& args);

  int selectDay = 0;

 private:
  GameContext& ctx_;
  bool leaving_ = false;
};

}  // namespace Vesmora
