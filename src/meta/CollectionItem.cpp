/*
 * Draws one skin cell from the player's data and turns its taps into a choice, an advertisement or
 * a purchase. Bind runs once per cell and finds the views; SetInfo may run many times, and keeps a
 * copy of the record in thisData for the click handlers. The cell keeps no lock state of its own:
 * after a change it asks the CollectionPanel to redraw the shown cells, which brings each of them
 * through SetInfo again. Unlocking is left to the panel as well, through AdId for an advertisement
 * and UnlockSkin for coins.
 */
#include "meta/CollectionItem.h"

#include "bridge/ScreenDoors.h"
#include "bridge/AndroidUnits.h"
#include "bridge/GameAdTagConst.h"
#include "core/GameContext.h"
#include "meta/CollectionPanel.h"
#include "meta/SkinBook.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "bridge/ADCoinPanel.h"
#include "state/PlayerData.h"

namespace Vesmora {

namespace {

void Show(Node* n, bool on) {
  if (n) n->SetActive(on);
}

}  // namespace

void OpenCoinDialog(GameContext& ctx) {
  PanelManager& panels = ctx.engine.Panels();
  // There are three steps down: the dialog if it is registered, else a toast, else a log line when
  // the toast call returns false.
  if (panels.IsRegistered(ADCoinPanel::kName)) {
    panels.Open(ADCoinPanel::kName, Layer::PopUI);
  } else if (!ctx.doors.toast("Not enough coins")) {
    ctx.engine.GetLog().Warning("Not enough coins, and no coin dialog to offer more");
  }
}

CollectionItem::CollectionItem(GameContext& ctx)
    : ctx_(ctx), resLoader_(std::make_unique<ResourceLoader>(ctx.engine.GetResources())) {}

CollectionItem::~CollectionItem() = default;

void CollectionItem::OnDestroy() { resLoader_.reset(); }

void CollectionItem::Bind() {
  Node& cell = GetNode();
  mButton = &cell;
  mIcon = cell.FindDescendant("mIcon");
  mLock = cell.FindDescendant("mLock");
  mSelect = cell.FindDescendant("mSelect");
  mLockLevel = cell.FindDescendant("mLockLevel");
  CoinButton = cell.FindDescendant("CoinButton");
  CoinNeed = cell.FindDescendant("CoinNeed");
  ADButton = cell.FindDescendant("ADButton");
  // A missing view is logged by name but does not stop the cell, which is why later uses check for
  // null. The first entry spells out std::pair so that the element type of the list can be
  // deduced.
  for (auto [node, name] : {std::pair{mIcon, "mIcon"}, {mLock, "mLock"}, {mSelect, "mSelect"},
                            {mLockLevel, "mLockLevel"}, {CoinButton, "CoinButton"},
                            {CoinNeed, "CoinNeed"}, {ADButton, "ADButton"}}) {
    if (!node) ctx_.engine.GetLog().Error(std::string("CollectionItem: no view reference ") + name);
  }
  OnClick(mButton, [this] { ChooseCollection(); });
  OnClick(ADButton, [this] { ADButtonClick(); });
  OnClick(CoinButton, [this] { CoinButtonClick(); });
}

void CollectionItem::SetInfo(const CollectionData& data) {
  PlayerData& player = ctx_.model.Data();
  thisData = data;
  // Cleared first because only the last branch writes the level; a cell drawn earlier for a locked
  // skin would otherwise keep its old text.
  if (mLockLevel && mLockLevel->text) mLockLevel->text->text.clear();
  const std::string icon = SkinBook::IconName(data.Id);
  if (mIcon && !icon.empty()) {
    if (!mIcon->image) mIcon->image.emplace();
    if (auto sprite = resLoader_->LoadSprite(icon, SkinBook::IconBundle)) {
      mIcon->image->sprite = sprite;
      mIcon->size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
    }
  }
  Show(mSelect, SkinBook::InUse(player, data.Id));
  if (SkinBook::Owns(player, data.Id)) {
    Show(mLock, false);
    Show(CoinButton, false);
    Show(ADButton, false);
    return;
  }
  Show(mLock, true);
  if (SkinBook::Reached(player, data)) {
    // The price picks the way to unlock: 300 shows the coin button with "300", 0 shows the
    // advertisement button, and -1 shows neither because the skin is granted below.
    Show(CoinButton, data.UnlockCoin > 0);
    if (CoinNeed && CoinNeed->text) CoinNeed->text->text = std::to_string(data.UnlockCoin);
    Show(ADButton, data.UnlockCoin == 0);
    if (data.UnlockCoin == -1) {
      // A free skin is the player's the moment it is reached and seen.
      ctx_.model.Grant([&](PlayerData& p) { SkinBook::Grant(p, data.Id); });
      // The lock was drawn before the grant, so the cell needs another drawing. That one returns
      // at the Owns check above and does not come back here, so the redraw does not repeat itself.
      RedrawShownCells();
    }
    return;
  }
  if (mLockLevel && mLockLevel->text) mLockLevel->text->text = Format("Lv.{0}", data.UnlockLevel);
  Show(CoinButton, false);
  Show(ADButton, false);
}

void CollectionItem::RedrawShownCells() {
  // Later, not now: this cell may be in the middle of being made by the grid.
  if (auto* panel = ctx_.engine.Panels().Find<CollectionPanel>(CollectionPanel::kName)) {
    // Bound to the panel's Life rather than the cell's, since the callback holds a bare pointer to
    // the panel.
    ctx_.engine.GetScheduler().Delay(panel->Life(), 0, [panel] { panel->RefreshShownCells(); });
  }
}

void CollectionItem::ChooseCollection() {
  PlayerData& player = ctx_.model.Data();
  // The in-use mark doubles as the test for a skin already chosen, so tapping it again neither
  // writes nor sends anything.
  if (!SkinBook::Owns(player, thisData.Id) || (mSelect && mSelect->ActiveSelf())) return;
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  ctx_.model.Grant([&](PlayerData& p) { SkinBook::PutInUse(p, thisData.Id); });
  if (auto* panel = ctx_.engine.Panels().Find<CollectionPanel>(CollectionPanel::kName))
    panel->RefreshShownCells();
  ctx_.engine.Events().Send(Id(GameEvent::RefreshCollection));
}

void CollectionItem::ADButtonClick() {
  if (SkinBook::Owns(ctx_.model.Data(), thisData.Id)) return;
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  // The reward event does not say which skin it is for, so the id must be left in AdId before the
  // advertisement is shown; the panel's GetWatchAdReward reads it from there.
  if (auto* panel = ctx_.engine.Panels().Find<CollectionPanel>(CollectionPanel::kName))
    panel->AdId = thisData.Id;
  ctx_.bridge.ShowAD(GameAdTagConst::getCollection, GameAdTagConst::TypeReward);
}

void CollectionItem::CoinButtonClick() {
  PlayerData& player = ctx_.model.Data();
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  if (SkinBook::Owns(player, thisData.Id) || thisData.UnlockCoin <= 0) return;
  // Having exactly the price is enough: for a skin at 300, 300 coins buy it and 299 open the coin
  // dialog. UnlockSkin does not check the balance, so this test must come before it.
  if (player.Coin < thisData.UnlockCoin) {
    OpenCoinDialog(ctx_);
    return;
  }
  auto* panel = ctx_.engine.Panels().Find<CollectionPanel>(CollectionPanel::kName);
  if (!panel) return;
  // The coins and the skin in one write, never the one without the other.
  panel->UnlockSkin(thisData.Id, thisData.UnlockCoin);
}

}  // namespace Vesmora
