#include "bridge/ShopPanel.h"

#include <string>

#include "bridge/ScreenDoors.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "bridge/ADCoinPanel.h"
#include "state/Saturating.h"

namespace Vesmora {

void ShopPanel::Register(PanelManager& panels, const ShopContext& ctx) {
  panels.Register(kName, kName, [ctx] { return std::make_unique<ShopPanel>(ctx); });
}

void ShopPanel::OnOpen(std::shared_ptr<PanelData>) {
  RefreshCoin();
  ctx_.engine.Events().Subscribe(Life(), Id(GameEvent::RefreshUserCoin), [this](int, const EventArgs&) { RefreshCoin(); });
  OnClick(Ref("CloseBtn"), [this] { Close(); });
  OnClick(Ref("CoinBtn"), [this] {
    ctx_.audio.PlaySound(AudioConst::ButtonClick);
    ctx_.engine.Panels().Open(ADCoinPanel::kName, Layer::PopUI);
  });
  OnClick(Ref("CoinBtn1"), [this] { Buy(Booster::Tube); });
  OnClick(Ref("CoinBtn2"), [this] { Buy(Booster::Undo); });
}

void ShopPanel::RefreshCoin() { SetText(Ref("CoinCount"), std::to_string(ctx_.model.Data().Coin)); }

void ShopPanel::Buy(Booster booster) {
  PanelManager& panels = ctx_.engine.Panels();
  if (ctx_.doors.toastShown()) return;
  PlayerData& player = ctx_.model.Data();
  if (player.Coin < kPrice) {
    panels.Open(ADCoinPanel::kName, Layer::PopUI);
    return;
  }
  // The booster and the coins it costs are one write.
  ctx_.model.Grant([&](PlayerData& p) {
    if (booster == Booster::Tube) {
      p.BottleAddLeft = SaturatingAdd(p.BottleAddLeft, kTubesPerPurchase);
    } else {
      p.UndosLeft = SaturatingAdd(p.UndosLeft, kUndosPerPurchase);
    }
    ctx_.engine.Events().Send(Id(GameEvent::AddCoin), {-kPrice});
  });
  ctx_.doors.toast(booster == Booster::Tube ? "Success! You have got 1 tube. " : "Success! You have got 5 undos. ");
}

}  // namespace Vesmora
