#pragma once
// The game screen: deals the board of tubes from a level or daily record (its board view makes
// and lays out the tubes), shows the level or date, the start banner, the booster counters and
// the buttons, applies the skins, pays the board's ad rewards, decides when the level is won,
// tells the player when no useful move is left and adds the extra tube. It opens with the first level and never closes.

#include <memory>
#include <vector>

#include "core/BoardView.h"
#include "platform/EventBus.h"
#include "platform/Panel.h"
#include "platform/Scheduler.h"

namespace Vesmora {

class PanelManager;
struct GameContext;
struct LevelData;
class BottleController;
class Node;
class ResourceLoader;
class HintController;
class ShortestSearch;

// The game screen, opened by the level controller.
struct GamePanelData final : PanelData {
  LevelData* mCurrentLevelData = nullptr;  // none: a daily level
  int DailySelectDay = -1;
};

class GamePanel final : public Panel {
  // The tubes and their layout (first: the board's names below refer to it).
  BoardView view_;

 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "GamePanel";
  static void Register(PanelManager& panels, GameContext& ctx);

  explicit GamePanel(GameContext& ctx);
  ~GamePanel() override;

  void OnOpen(std::shared_ptr<PanelData> data) override;
  void OnClose() override;

  void RefreshLevel();
  void RefreshDailyLevel(int selectDay);
  void SetCollection();
  void InitProp();
  // The win and the stuck check, as the level controller's board model says.
  void VerifyIfLevelIsDone();
  bool CheckGameOver();
  void IsNoMove();
  void AddBtnClick();
  void GetWatchAdReward(int eventId, const EventArgs& args);

  // Buttons.
  void ReplayBtnClick();
  void UndoBtnClick();
  void SettingBtnClick();
  void ArtBtnClick();
  void BackBtnClick();

  const std::vector<BottleController*>& Board() const { return bottleControllers; }
  bool NoMoveShown() const;
  bool HintPlaying() const { return hint_.IsActive(); }
  // The solver's hint on this board (null before the screen opened).
  HintController* Hint() const { return hintCtl_.get(); }

  // The board view's tubes, capacity index and two-row scale.
  std::vector<BottleController*>& bottleControllers;
  int mBottleAddIndex = 0;
  int& height;
  float& chazhi;

 private:
  void InitLevel();
  void BindViews();
  void BindButtons();
  void ShowBanner(bool special, bool daily);
  void RestartNow();
  void PlayHint(bool play);

  GameContext& ctx_;
  std::shared_ptr<GamePanelData> data_;
  std::unique_ptr<ResourceLoader> resLoader_;
  std::unique_ptr<HintController> hintCtl_;
  TweenHandle hint_;
  std::unique_ptr<ShortestSearch> shortest_;  // the fewest moves of each board dealt
  // The timed steps of the board being shown (banner, guide); a rebuild ends them.
  Lifetime boardLife_;

  // View references.
  Node *ColorBg = nullptr, *BG = nullptr, *ThemeBG = nullptr;
  Node *LevelBg = nullptr, *LevelText = nullptr, *SPLevelBg = nullptr;
  Node *DailyDate = nullptr, *Day = nullptr, *Month = nullptr, *Year = nullptr;
  Node *Center = nullptr, *AreaTop = nullptr, *AreaBottom = nullptr, *AreaCenter = nullptr;
  Node *ReplayBtn = nullptr, *UndoBtn = nullptr, *AddBtn = nullptr, *SettingBtn = nullptr;
  Node *ArtBtn = nullptr, *BackBtn = nullptr;
  Node *UndoAD = nullptr, *UndoCountBG = nullptr, *UndoCount = nullptr;
  Node *AddAD = nullptr, *AddCountBG = nullptr, *AddCount = nullptr;
  Node* NoMove = nullptr;
  Node *StartBg = nullptr, *GameStartBG = nullptr, *LevelStarText = nullptr;
  Node *HintBtn = nullptr, *HintCountBG = nullptr, *HintCount = nullptr, *HintAD = nullptr;
  Node* HintNotice = nullptr;
  Node* mNoMoveTipAni = nullptr;  // the node the stuck hint animates (the add-tube button)
};

}  // namespace Vesmora
