/*
 * Offers one skin in a dialog and puts it in use, either free or as the reward of an
 * advertisement. OnOpen takes the skin's id and wires the buttons, and InitView decides from the
 * record's price whether the free button shows. The free button acts at once, while the
 * advertisement button only raises adAsked_ and leaves the unlocking to the RewardAd event. Both
 * ways end in SkinInUse, which reports, sends RefreshCollection and closes the dialog, and OnClose
 * then brings back the won screen.
 */
#include "bridge/FitPlate.h"
#include "bridge/RewardAd.h"
#include "meta/CollectionGetPanel.h"

#include <string>

#include "bridge/AndroidUnits.h"
#include "bridge/EventParamType.h"
#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/GameAdTagConst.h"
#include "bridge/GameFireBaseReport.h"
#include "content/LoadTable.h"
#include "core/GameContext.h"
#include "meta/SkinBook.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "state/GameStart.h"
#include "meta/WinPanel.h"
#include "state/PlayerData.h"

namespace Vesmora {

void CollectionGetPanel::Register(PanelManager& panels, GameContext& ctx) {
  panels.Register(kName, kName, [&ctx] { return std::make_unique<CollectionGetPanel>(ctx); });
}

CollectionGetPanel::CollectionGetPanel(GameContext& ctx)
    : ctx_(ctx), resLoader_(std::make_unique<ResourceLoader>(ctx.engine.GetResources())) {}

CollectionGetPanel::~CollectionGetPanel() = default;

void CollectionGetPanel::OnOpen(std::shared_ptr<PanelData> data) {
  // Data of another type, or none, leaves collectionId_ as it was (0 in a new panel), and InitView
  // looks that id up like any other.
  if (auto* d = dynamic_cast<CollectionGetPanelData*>(data.get())) collectionId_ = d->collectionId;
  StarBg = Ref("StarBg");
  CollectionIcon = Ref("CollectionIcon");
  ADUseBtn = Ref("ADUseBtn");
  NoADUseBtn = Ref("NoADUseBtn");
  CloseBtn = Ref("CloseBtn");
  ctx_.engine.Events().Subscribe(Life(), Id(GameEvent::RewardAd),
                                 [this](int id, const EventArgs& args) { GetWatchAdReward(id, args); });
  FitPlate(Root().Find("BG"), ctx_.start.gEnumDeviceType);
  InitView();
  OnClick(CloseBtn, [this] {
    ctx_.audio.PlaySound(AudioConst::ButtonClick);
    Close();
  });
  OnClick(ADUseBtn, [this] { ADUseBtnClick(); });
  OnClick(NoADUseBtn, [this] { NoADUseBtnClick(); });
  if (StarBg) {
    Scheduler& scheduler = ctx_.engine.GetScheduler();
    scheduler.Play(tween::RotateForever(*StarBg, -360.f, 3.5f));
    scheduler.Play(tween::YoyoScale(*StarBg, {0.7f, 0.7f, 1}, 0.8f));
  }
}

void CollectionGetPanel::InitView() {
  const CollectionData* record = ctx_.tables.collectionAllDatas().find(collectionId_);
  // Without a record neither button that takes the skin is shown, so the dialog can only be
  // closed.
  if (!record) {
    ctx_.engine.GetLog().Error("CollectionGetPanel: no skin " + std::to_string(collectionId_));
    if (NoADUseBtn) NoADUseBtn->SetActive(false);
    if (ADUseBtn) ADUseBtn->SetActive(false);
    return;
  }
  // A price of -1 marks a free skin. It is granted here, so NoADUseBtnClick only has to put it in
  // use. Any other price, such as 0 or 300, hides that button and leaves the advertisement as the
  // dialog's way to the skin.
  if (record->UnlockCoin == -1) {
    if (NoADUseBtn) NoADUseBtn->SetActive(true);
    // Free with the level reached: owned and stored as the dialog shows it.
    ctx_.model.Grant([this](PlayerData& p) { SkinBook::Grant(p, collectionId_); });
  } else if (NoADUseBtn) {
    NoADUseBtn->SetActive(false);
  }
  const std::string icon = SkinBook::IconName(collectionId_);
  if (CollectionIcon && !icon.empty()) {
    if (!CollectionIcon->image) CollectionIcon->image.emplace();
    if (auto sprite = resLoader_->LoadSprite(icon, SkinBook::IconBundle)) {
      CollectionIcon->image->sprite = sprite;
      CollectionIcon->size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
    }
  }
  if (ADUseBtn) ADUseBtn->SetActive(true);
}

void CollectionGetPanel::ADUseBtnClick() {
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  // Raised before the call, so that a reward event arriving while ShowAD is still running is
  // accepted; a false return lowers it again.
  adAsked_ = true;
  if (!ctx_.bridge.ShowAD(GameAdTagConst::getCollection, GameAdTagConst::TypeReward)) adAsked_ = false;
}

void CollectionGetPanel::NoADUseBtnClick() {
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  ctx_.model.Grant([this](PlayerData& p) { SkinBook::PutInUse(p, collectionId_); });
  SkinInUse();
}

void CollectionGetPanel::SkinInUse() {
  ctx_.report.ReportEvent(FireBaseAnalyticConst::Collection, {FireBaseAnalyticConst::collectionId},
                          std::vector<int>{collectionId_}, {EventParamType::Int});
  ctx_.engine.Events().Send(Id(GameEvent::RefreshCollection));
  Close();
}

// The skin grid listens for the same placement, so adAsked_ tells whether this dialog asked for
// the advertisement. TakeReward comes last: an event that fails an earlier check returns without
// touching the reward.
void CollectionGetPanel::GetWatchAdReward(int eventid, const EventArgs& args) {
  const std::optional<RewardAd> ad = RewardAd::Read(eventid, args);
  if (!ad || ad->placement != GameAdTagConst::getCollection) return;
  if (!adAsked_ || !ctx_.tables.collectionAllDatas().contains(collectionId_)) return;
  if (!ctx_.bridge.TakeReward(GameAdTagConst::getCollection)) return;
  // Lowered once the reward is taken, so a repeated event unlocks nothing without a new tap on the
  // button.
  adAsked_ = false;
  // Owned and put in use in one write.
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  ctx_.model.Grant([this](PlayerData& p) {
    SkinBook::Grant(p, collectionId_);
    SkinBook::PutInUse(p, collectionId_);
  });
  SkinInUse();
}

void CollectionGetPanel::OnClose() {
  // The won screen waits hidden underneath; it shows again. One that has already gone on to the
  // next level is not made anew.
  PanelManager& panels = ctx_.engine.Panels();
  if (panels.IsOpen(WinPanel::kName)) panels.Open(WinPanel::kName, Layer::Common);
  // InitView loads the icon through this loader without a null check, so it must not run after
  // this point.
  resLoader_.reset();
}

}  // namespace Vesmora
