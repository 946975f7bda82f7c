/*
 * Plays the win effects and leads the player back home. Opening subscribes to the advertisement
 * event before it wires the claim button, so a result that arrives inside ShowAD still finds its
 * handler. A claim reaches GotoNext by one of two roads, a ShowAD that returns false or a RewardAd
 * event for this placement, and leaving_ lets only the first arrival through.
 */
#include "bridge/ScreenDoors.h"
#include "bridge/RewardAd.h"
#include "meta/DailyWinPanel.h"

#include <string>
#include <variant>

#include "bridge/AndroidUnits.h"
#include "bridge/GameAdTagConst.h"
#include "core/GameContext.h"
#include "meta/MovesRow.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Scheduler.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"

namespace Vesmora {

void DailyWinPanel::Register(PanelManager& panels, GameContext& ctx) {
  panels.Register(kName, kName, [&ctx] { return std::make_unique<DailyWinPanel>(ctx); });
}

void DailyWinPanel::OnOpen(std::shared_ptr<PanelData> data) {
  // Without a DailyWinPanelData record the day stays 0, and GotoNext hands that 0 to the home
  // screen.
  if (auto* record = dynamic_cast<DailyWinPanelData*>(data.get())) selectDay = record->selectDay;
  ctx_.engine.Events().Subscribe(Life(), Id(GameEvent::RewardAd),
                                 [this](int id, const EventArgs& args) { GetWatchAdReward(id, args); });
  Scheduler& scheduler = ctx_.engine.GetScheduler();
  if (Node* halo = Ref("HG")) scheduler.Play(tween::RotateForever(*halo, -360.f, kSecondsPerTurn));
  scheduler.Delay(Life(), kEffectsDelay, [this] {
    ctx_.audio.PlaySound(AudioConst::LevelWin);
    if (Node* glow = Ref("glow01"); glow && glow->particles) glow->particles->Play();
  });
  OnClick(Ref("ClaimBtn"), [this] { ClaimBtnClick(); });
  MovesRow::Show(Root(), ctx_.manager);
  RefreshCoin();
}

void DailyWinPanel::ClaimBtnClick() {
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  // True: the outcome arrives as RewardAd (perhaps already, before ShowAD returned).
  if (!ctx_.bridge.ShowAD(GameAdTagConst::dailyLevelWin, GameAdTagConst::TypeInterstitial)) GotoNext();
}

void DailyWinPanel::GetWatchAdReward(int eventId, const EventArgs& args) {
  const std::optional<RewardAd> ad = RewardAd::Read(eventId, args);
  // Results for other placements come through the same event and are dropped here. Whether the
  // advertisement was watched is not asked, since nothing is paid for it.
  if (!ad || ad->placement != GameAdTagConst::dailyLevelWin) return;
  GotoNext();
}

void DailyWinPanel::GotoNext() {
  // A second outcome for the same claim (a late fallback result) must not open home twice.
  if (leaving_) return;
  // Set before the home screen opens and the panel closes, so a result sent while those calls run
  // already meets the guard.
  leaving_ = true;
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  ctx_.doors.openDailyHome(selectDay);
  Close();
}

void DailyWinPanel::RefreshCoin() {
  if (Node* coins = Ref("CoinCount"); coins && coins->text) coins->text->text = std::to_string(ctx_.model.Data().Coin);
}

}  // namespace Vesmora
