/*
 * Trades a rewarded ad for coins: a click on Button asks the bridge for the ad, and the RewardAd
 * event that answers it pays through AddCoin and closes the dialog.
 */
#include "bridge/FitPlate.h"
#include "bridge/RewardAd.h"
#include "bridge/ADCoinPanel.h"

#include <string>

#include "bridge/AndroidUnits.h"
#include "bridge/GameAdTagConst.h"
#include "platform/PanelManager.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Node.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameEvents.h"
#include "state/GameStart.h"

namespace Vesmora {

void ADCoinPanel::Register(PanelManager& panels, const ShopContext& ctx) {
  panels.Register(kName, kName, [ctx] { return std::make_unique<ADCoinPanel>(ctx); });
}

void ADCoinPanel::OnOpen(std::shared_ptr<PanelData>) {
  FitPlate(Ref("BG"), ctx_.start.gEnumDeviceType);
  ctx_.engine.Events().Subscribe(Life(), Id(GameEvent::RewardAd), [this](int, const EventArgs& args) {
    const std::optional<RewardAd> ad = RewardAd::Read(args);
    // The placement is compared before TakeReward is called, because that call uses up one owed
    // reward: a result meant for another screen must not reach it. TakeReward then turns away a
    // repeated result.
    if (!ad || ad->placement != GameAdTagConst::getCoin || !ctx_.bridge.TakeReward(ad->placement)) return;
    ctx_.engine.Events().Send(Id(GameEvent::AddCoin), {kReward});  // one write: the coin handler's
    Close();
  });
  OnClick(Ref("CloseButton"), [this] { Close(); });
  OnClick(Ref("Button"), [this] {
    ctx_.audio.PlaySound(AudioConst::ButtonClick);
    ctx_.bridge.ShowAD(GameAdTagConst::getCoin, GameAdTagConst::TypeReward);
  });
}

}  // namespace Vesmora
