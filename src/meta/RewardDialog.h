#pragma once
// The coin-reward dialog of a full coin slider: a plain claim of 50 coins, or a claim with a
// rewarded ad at the multiplier under the pointer that sweeps the bar (2 to 5 times). It has
// no close button; it ends only through a claim. A claim pays the reward the record owes
// (CoinRewardsOwed) in one write with the coins, which brings the won screen back with its
// flying coins; while a reward is owed the dialog opens again at the next start.

#include <memory>

#include "platform/EventBus.h"
#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;
struct GameContext;
class Node;

class RewardDialog final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "RewardDialog";
  static void Register(PanelManager& panels, GameContext& ctx);

  explicit RewardDialog(GameContext& ctx) : ctx_(ctx) {}
  void OnOpen(std::shared_ptr<PanelData> data) override;

  // The multiplier of a pointer position on the bar (x in the bar's units, 0 at its middle).
  static int MultipleAt(float x);

  void GetReward(int count);
  // Pays `coins` for one owed reward and marks it claimed, in one write.
  static void Claim(GameContext& ctx, int coins);
  // The plain claim (`Receive`).
  void ReceiveClick();
  // The claim with an ad (`Reward`): while the ad shows, the buttons hide and the pointer stops.
  void AdReward();
  void GetWatchAdReward(int eventId, const EventArgs& args);
  // Starts reading the pointer every frame.
  void UpdateMutipleText();
  // Reads the pointer now: sets the multiplier and its text.
  void ReadPointer();
  // The app went to the background or came back: both buttons show again (the pointer stays).
  void OnApplicationPause();

  int RewardMutiple = 1;

 private:
  void ShowButtons(bool shown);
  GameContext& ctx_;
  bool paid_ = false;
  bool adAsked_ = false;  // the ad button's advertisement is on its way
  Node* StarBg = nullptr;
  Node* StarCount = nullptr;
  Node* Triabgle = nullptr;
  Node* Mutiple = nullptr;
  Node* Reward = nullptr;
  Node* Receive = nullptr;
};

}  // namespace Vesmora
