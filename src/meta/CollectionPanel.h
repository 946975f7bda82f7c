#pragma once
// The skin screen: four tabs (theme, tubes, balls, background) over one scrolling grid of
// CollectionItem cells, and the coin counter. It grants the skin being unlocked when the
// rewarded advertisement (or a purchase, which takes the same road) reports back.

#include <memory>

#include "content/CollectionButtonType.h"
#include "platform/EventBus.h"
#include "platform/Panel.h"
#include "platform/ScrollGrid.h"

namespace Vesmora {

class PanelManager;
struct GameContext;
class Node;

class CollectionPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "CollectionPanel";
  static void Register(PanelManager& panels, GameContext& ctx);

  explicit CollectionPanel(GameContext& ctx);

  void OnOpen(std::shared_ptr<PanelData> data) override;
  void OnClose() override;

  void InitTopInfo(CollectionButtonType btnType);
  void InitView();
  Node* OnRendeItem(ScrollGrid& grid, int index, int row, int column);
  void CoinBtnClick();
  void GetWatchAdReward(int eventid, const EventArgs& args);
  void RefreshCoin(int eventId, const EventArgs& args);
  // Makes every cell in view again (a skin changed hands or use).
  void RefreshShownCells();
  // Unlocks the skin and puts it in use, taking `coins` for it (0: an advertisement paid), in
  // one write; the cells and the board follow after it.
  void UnlockSkin(int id, int coins);

  CollectionButtonType currentType = CollectionButtonType::Theme;
  int totalNum = 0;
  bool isFirstInit = true;
  int AdId = 0;  // the skin an advertisement was asked for; 0 when none
  ScrollGridParams param;

 private:
  void BindViews();
  GameContext& ctx_;
  Node *CloseBtn = nullptr, *CoinBtn = nullptr, *CoinCount = nullptr;
  Node *Theme = nullptr, *Tube = nullptr, *Ball = nullptr, *BGBtn = nullptr;
  Node* ScrollView = nullptr;
  ScrollGrid* grid_ = nullptr;
};

}  // namespace Vesmora
