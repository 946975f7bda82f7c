#pragma once
// The level-won screen: the win effects, one step of the coin slider (its reward every eighth
// win through the coin-reward dialog), the progress towards the next skin unlocked by level
// (offered when reached), coins flying into the counter whenever the player's coins grow while
// it is open, and on Continue an interstitial, then the next level or the special-level offer.
// The dimmed backdrop takes taps and does nothing: only Continue leaves.

#include <functional>
#include <memory>

#include "platform/EventBus.h"
#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;
struct GameContext;
class Node;
class ResourceLoader;

class WinPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "WinPanel";
  static void Register(PanelManager& panels, GameContext& ctx);

  static constexpr float kEffectsDelay = 0.2f;   // the sound and the glow
  static constexpr float kSliderWait = 0.2f;     // before either slider moves
  static constexpr int kSliderSteps = 20;
  static constexpr float kCoinStep = 0.03f;      // the coin slider: 20 x 0.03 s
  static constexpr float kSkinStep = 0.02f;      // the skin slider: 20 x 0.02 s, done first
  static constexpr float kCountUpStart = 1.0f;   // after coins arrive
  static constexpr float kCountUpStep = 0.1f;
  static constexpr float kCoinsSettled = 2.5f;   // the counter shows the total, Continue shows
  static constexpr int kFlyCoins = 8;

  explicit WinPanel(GameContext& ctx);
  ~WinPanel() override;
  void OnOpen(std::shared_ptr<PanelData> data) override;
  void OnClose() override;

  // The next skin by level: the smallest unlock level not below the level just won (the first
  // in table order among equals), owned or not. Hides the skin slider when there is none.
  void GetAdjacent();
  void SliderAni();
  void CSliderAni();
  // The counter shows the player's coins.
  void RefreshCoin();
  // Coins changed while the screen is open: show it, let coins fly, count up.
  void RefreshCoin(int eventId, const EventArgs& args);
  void CoinButtonClick();
  // The Continue button.
  void ContinueClick();
  void GetWatchAdReward(int eventId, const EventArgs& args);
  // Leaves for the special-level offer or the next level; once.
  void GotoNext();

  int collectionLevel = -1;
  int collectionId = -1;
  bool isShowCollectionGetPanel = false;

 private:
  void BindViews();
  // Wait, then up to 20 steps of 0.05 towards `target`, one every `interval`; then `done`.
  void StepSlider(Node* slider, float target, float interval, std::function<void()> done);
  void ShowCoins(int coins);
  void OpenSkinDialog();
  void ShowBottom();

  GameContext& ctx_;
  std::unique_ptr<ResourceLoader> resLoader_;
  bool left_ = false;
  bool continued_ = false;  // Continue was pressed: no dialog of this screen opens any more
  int shownCoins_ = 0;
  Node* HG = nullptr;
  Node* glow01 = nullptr;
  Node* Slider = nullptr;
  Node* SliderText = nullptr;
  Node* CSlider = nullptr;
  Node* CSliderText = nullptr;
  Node* Icon = nullptr;
  Node* GetCoin = nullptr;
  Node* CoinText = nullptr;
  Node* CoinBtn = nullptr;
  Node* CoinCount = nullptr;
  Node* Bottom = nullptr;
  Node* Continue = nullptr;
};

}  // namespace Vesmora
