/*
 * Shows the skins in four tabs over one scrolling grid and carries out the unlocking for its
 * cells. OnOpen fits the layout to the screen and opens the Theme tab; from then on InitTopInfo
 * sets currentType, InitView resets the grid, and OnRendeItem fills each cell from the records of
 * that type. Purchases call UnlockSkin directly, while an advertisement leaves its skin in AdId
 * until the reward event arrives. Either way UnlockSkin writes the player's data first and only
 * then redraws the cells and sends RefreshCollection.
 */
#include "bridge/FitPlate.h"
#include "bridge/RewardAd.h"
#include "meta/CollectionPanel.h"

#include <algorithm>

#include <string>

#include "bridge/AndroidUnits.h"
#include "bridge/EventParamType.h"
#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/GameAdTagConst.h"
#include "bridge/GameFireBaseReport.h"
#include "content/LoadTable.h"
#include "core/GameContext.h"
#include "meta/CollectionItem.h"
#include "meta/SkinBook.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "state/GameStart.h"
#include "state/PlayerData.h"

namespace Vesmora {

namespace {

constexpr const char* kItemPrototype = "Item";
constexpr float kLongPhoneTabRise = 141.5f;
constexpr float kLongPhonePlate = 1555.f;  // the skins plate's height on a long phone
constexpr float kLayoutHeight = 1920;
// How far the skins plate is lowered, and its grid shortened, on a screen shorter than 1920.
constexpr float kTabletTrim = 105.f;

float CanvasHeight(Node& n) { return n.Root()->size.y; }

// Returns a reference in both cases, so the list used for a type without records has to be static;
// a local one would be gone when the caller reads it.
const std::vector<CollectionData>& RecordsOf(const LoadTable& tables, CollectionButtonType type) {
  static const std::vector<CollectionData> kNone;
  const auto* list = tables.collectionDatas().find(type);
  return list ? *list : kNone;
}

}  // namespace

void CollectionPanel::Register(PanelManager& panels, GameContext& ctx) {
  panels.Register(kName, kName, [&ctx] { return std::make_unique<CollectionPanel>(ctx); });
}

CollectionPanel::CollectionPanel(GameContext& ctx) : ctx_(ctx) {}

void CollectionPanel::BindViews() {
  CloseBtn = Ref("CloseBtn");
  CoinBtn = Ref("CoinBtn");
  CoinCount = Ref("CoinCount");
  Theme = Ref("Theme");
  Tube = Ref("Tube");
  Ball = Ref("Ball");
  BGBtn = Ref("BGBtn");
  ScrollView = Ref("ScrollView");
}

void CollectionPanel::OnOpen(std::shared_ptr<PanelData>) {
  BindViews();
  EventBus& events = ctx_.engine.Events();
  events.Subscribe(Life(), Id(GameEvent::RewardAd),
                   [this](int id, const EventArgs& args) { GetWatchAdReward(id, args); });
  events.Subscribe(Life(), Id(GameEvent::RefreshUserCoin),
                   [this](int id, const EventArgs& args) { RefreshCoin(id, args); });
  OnClick(CloseBtn, [this] {
    ctx_.audio.PlaySound(AudioConst::ButtonClick);
    Close();
  });
  OnClick(CoinBtn, [this] { CoinBtnClick(); });
  if (ctx_.start.gEnumDeviceType == GEnumDeviceType::LongPhone) {
    FitPlate(Root().Find("BG/Center"), ctx_.start.gEnumDeviceType);
    float lowered = 0;  // how far the taller plate reaches further down
    if (Node* bg = Root().Find("BG/Center/Bg")) {
      // The plate grows about its centre, so its bottom moves down by half of the growth: from a
      // height of 1400, (1555 - 1400) / 2 = 77.5.
      lowered = (kLongPhonePlate - bg->size.y) / 2.f;
      bg->size.y = kLongPhonePlate;
    }
    if (Node* tab = Root().Find("BG/Center/Tab")) tab->position.y += kLongPhoneTabRise;
    // The grid reaches up to the raised tabs and down to the plate's lowered bottom, so the
    // taller plate shows more cells and no blank band under them.
    if (ScrollView) {
      // The top edge should rise by the tabs' 141.5 and the bottom edge fall by `lowered`. With
      // 77.5 the grid grows by 219 and its centre moves up by (141.5 - 77.5) / 2 = 32, which puts
      // both edges in place.
      ScrollView->size.y += kLongPhoneTabRise + lowered;
      ScrollView->position.y += (kLongPhoneTabRise - lowered) / 2.f;
    }
  } else if (const float height = CanvasHeight(Root()); height > 0 && height < kLayoutHeight) {
    // A screen shorter than the 1920 the layout is drawn for (a tablet): the same sizes (the
    // buttons stay a finger's size), the plate lowered under the coin counter and the grid
    // shorter, showing fewer rows at once.
    const float shorter = std::min(kTabletTrim, kLayoutHeight - height);
    // The trim is the missing height, capped at 105: a canvas of 1860 gives 60, one of 1600 gives
    // 105. The centre goes down by that much, and the plate, shorter by the same amount and moved
    // up by half of it, keeps its bottom edge where it was while its top comes down.
    if (Node* center = Root().Find("BG/Center")) center->position.y = -shorter;
    if (Node* bg = Root().Find("BG/Center/Bg")) {
      bg->size.y -= shorter;
      bg->position.y += shorter / 2;
    }
    if (ScrollView) {
      ScrollView->size.y -= shorter;
      ScrollView->position.y += shorter / 2;
    }
  }
  // Called by hand because the counter would otherwise show the template's text until the first
  // coin event.
  RefreshCoin(Id(GameEvent::RefreshUserCoin), {});
  OnClick(Theme, [this] { InitTopInfo(CollectionButtonType::Theme); });
  OnClick(Tube, [this] { InitTopInfo(CollectionButtonType::Tube); });
  OnClick(Ball, [this] { InitTopInfo(CollectionButtonType::Ball); });
  OnClick(BGBtn, [this] { InitTopInfo(CollectionButtonType::BG); });
  // Set before InitTopInfo below, because the grid receives `param` only once, in the first
  // InitView.
  param.snapping = false;
  param.smoothing = 0.1f;
  if (ScrollView) {
    grid_ = ScrollView->GetComponent<ScrollGrid>();
    if (!grid_) grid_ = ScrollView->AddComponent<ScrollGrid>();
  }
  // Setting the type beforehand makes InitTopInfo see no change of tab, so opening the panel plays
  // no click sound.
  currentType = CollectionButtonType::Theme;
  totalNum = static_cast<int>(RecordsOf(ctx_.tables, currentType).size());
  InitTopInfo(CollectionButtonType::Theme);
}

// With grid_ null, a late RefreshShownCells or InitView does nothing to the grid.
void CollectionPanel::OnClose() { grid_ = nullptr; }

void CollectionPanel::RefreshCoin(int, const EventArgs&) {
  if (CoinCount && CoinCount->text) CoinCount->text->text = std::to_string(ctx_.model.Data().Coin);
}

// Tapping the tab already shown makes no sound, but it still runs InitView and so brings the grid
// back to its first row.
void CollectionPanel::InitTopInfo(CollectionButtonType btnType) {
  if (btnType != currentType) ctx_.audio.PlaySound(AudioConst::ButtonClick);
  currentType = btnType;
  const std::pair<Node*, CollectionButtonType> tabs[] = {{Theme, CollectionButtonType::Theme},
                                                         {Tube, CollectionButtonType::Tube},
                                                         {Ball, CollectionButtonType::Ball},
                                                         {BGBtn, CollectionButtonType::BG}};
  for (auto [tab, type] : tabs) {
    if (!tab) continue;
    if (Node* bg = tab->Find("Bg")) bg->SetActive(type == btnType);
  }
  InitView();
}

void CollectionPanel::InitView() {
  totalNum = static_cast<int>(RecordsOf(ctx_.tables, currentType).size());
  if (!grid_) return;
  // The callback is handed over once and reads currentType each time it draws, so a later change
  // of tab only needs a new count, not a new callback.
  if (isFirstInit) {
    isFirstInit = false;
    grid_->Init(totalNum, [this](ScrollGrid& g, int i, int r, int c) { return OnRendeItem(g, i, r, c); },
                param);
    return;
  }
  // A new tab starts at its first row.
  grid_->SetCount(totalNum);
  grid_->SetOffset(0);
  grid_->RefreshAllShown();
}

Node* CollectionPanel::OnRendeItem(ScrollGrid& grid, int index, int, int) {
  const auto& records = RecordsOf(ctx_.tables, currentType);
  // The index is checked against the records too, not just totalNum, because the two are read at
  // different times and the records are indexed directly below.
  if (index < 0 || index >= totalNum || index >= static_cast<int>(records.size())) return nullptr;
  Node* cell = grid.NewCell(kItemPrototype);
  if (!cell) {
    ctx_.engine.GetLog().Error("CollectionPanel: the grid has no cell named Item");
    return nullptr;
  }
  auto* item = cell->GetComponent<CollectionItem>();
  // A cell that already has its component is reused as it is. Bind belongs only to a new one: it
  // wires the clicks, and it must precede SetInfo, which draws into the views it finds.
  if (!item) {
    item = cell->AddComponent<CollectionItem>(ctx_);
    item->Bind();
  }
  const CollectionData& data = records[static_cast<size_t>(index)];
  cell->SetName("Item_" + std::to_string(data.Id));
  item->SetInfo(data);
  return cell;
}

void CollectionPanel::RefreshShownCells() {
  if (grid_) grid_->RefreshAllShown();
}

void CollectionPanel::CoinBtnClick() {
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  OpenCoinDialog(ctx_);
}

void CollectionPanel::GetWatchAdReward(int eventid, const EventArgs& args) {
  const std::optional<RewardAd> ad = RewardAd::Read(eventid, args);
  if (!ad || ad->placement != GameAdTagConst::getCollection) return;
  // AdId says which skin was asked for. When it names no record, the event is left before
  // TakeReward, so the reward is not taken for nothing.
  if (!ctx_.tables.collectionAllDatas().contains(AdId)) {
    ctx_.engine.GetLog().Warning("A skin reward arrived with no skin being unlocked");
    return;
  }
  if (!ctx_.bridge.TakeReward(GameAdTagConst::getCollection)) return;
  const int id = AdId;
  // Cleared before the unlock, so that another reward event does not unlock the same skin again;
  // the id lives on in the local copy.
  AdId = 0;
  UnlockSkin(id, 0);
}

// A `coins` of 0 means the skin was paid for by an advertisement. The caller must already have
// checked the price against the balance, as CoinButtonClick does.
void CollectionPanel::UnlockSkin(int id, int coins) {
  ctx_.model.Grant([&](PlayerData& player) {
    // The price goes out as a negative amount, -300 for a skin at 300, and it is sent inside the
    // Grant callback so that payment and skin belong to the same write.
    if (coins > 0) ctx_.engine.Events().Send(Id(GameEvent::AddCoin), {-coins});
    SkinBook::Grant(player, id);
    SkinBook::PutInUse(player, id);
  });
  ctx_.report.ReportEvent(FireBaseAnalyticConst::Collection, {FireBaseAnalyticConst::collectionId},
                          std::vector<int>{id}, {EventParamType::Int});
  // The cells read ownership and use from the player's data, so they are redrawn only after the
  // write above; the previously used skin loses its mark in the same pass.
  RefreshShownCells();
  ctx_.engine.Events().Send(Id(GameEvent::RefreshCollection));
}

}  // namespace Vesmora
