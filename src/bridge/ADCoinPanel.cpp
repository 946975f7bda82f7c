#include "bridge/ADCoinPanel.h"

#include <string>

#include "bridge/AndroidUnits.h"
#include "bridge/GameAdTagConst.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Node.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameEvents.h"
#include "state/GameStart.h"

namespace Vesmora {

void ADCoinPanel::OnOpen(std::shared_ptr<PanelData>) {
  if (Node* bg = Ref("BG"); bg && ctx_.start.gEnumDeviceType == GEnumDeviceType::LongPhone) {
    bg->scale = Vec3{0.85f, 0.85f, 1};
  }
  ctx_.engine.Events().Subscribe(Life(), Id(GameEvent::RewardAd), [this](int, const EventArgs& args) {
    if (args.size() < 2 || !std::holds_alternative<bool>(args[0])) return;
    const auto* placement = std::get_if<std::string>(&args[1]);
    if (!placement || *placement != GameAdTagConst::getCoin || !ctx_.bridge.TakeReward(*placement)) return;
    ctx_.engine.Events().Send(Id(GameEvent::AddCoin), {kReward});  // one write: the coin handler's
    Close();
  });
  if (Node* close = Ref("CloseButton")) {
    if (!close->button) close->button.emplace();
    close->button->onClick = [this] { Close(); };
  }
  if (Node* watch = Ref("Button")) {
    if (!watch->button) watch->button.emplace();
    watch->button->onClick = [this] {
      ctx_.audio.PlaySound(AudioConst::ButtonClick);
      ctx_.bridge.ShowAD(GameAdTagConst::getCoin, GameAdTagConst::TypeReward);
    };
  }
}

}  // namespace Vesmora
