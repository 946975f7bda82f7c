#include "bridge/NoADSPanel.h"

#include <string>

#include "bridge/AndroidUnits.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Node.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameConst.h"
#include "state/GameEvents.h"
#include "state/GameStart.h"

namespace Vesmora {

void NoADSPanel::OnOpen(std::shared_ptr<PanelData>) {
  if (Node* bg = Ref("BG"); bg && ctx_.start.gEnumDeviceType == GEnumDeviceType::LongPhone) {
    bg->scale = Vec3{0.85f, 0.85f, 1};
  }
  ctx_.engine.Events().Subscribe(Life(), Id(GameEvent::BuyProductSuccessed), [this](int, const EventArgs& args) {
    if (args.empty()) return;
    const auto* product = std::get_if<std::string>(&args[0]);
    if (!product || *product != GameConst::BuyNOADSProductId) return;
    Close();  // the home screen hides its button itself
  });
  if (Node* close = Ref("CloseButton")) {
    if (!close->button) close->button.emplace();
    close->button->onClick = [this] { Close(); };
  }
  if (Node* buy = Ref("Button")) {
    if (!buy->button) buy->button.emplace();
    buy->button->onClick = [this] {
      ctx_.bridge.BuyProductByID(GameConst::BuyNOADSProductId, "inapp");
      ctx_.audio.PlaySound(AudioConst::ButtonClick);
    };
  }
}

}  // namespace Vesmora
