/*
 * Sells ad removal: a click on Button asks the bridge to buy the product, and the
 * BuyProductSuccessed event that names this product closes the dialog.
 */
#include "bridge/FitPlate.h"
#include "bridge/NoADSPanel.h"

#include <string>

#include "bridge/AndroidUnits.h"
#include "platform/PanelManager.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Node.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameConst.h"
#include "state/GameEvents.h"
#include "state/GameStart.h"

namespace Vesmora {

void NoADSPanel::Register(PanelManager& panels, const ShopContext& ctx) {
  panels.Register(kName, kName, [ctx] { return std::make_unique<NoADSPanel>(ctx); });
}

void NoADSPanel::OnOpen(std::shared_ptr<PanelData>) {
  FitPlate(Ref("BG"), ctx_.start.gEnumDeviceType);
  ctx_.engine.Events().Subscribe(Life(), Id(GameEvent::BuyProductSuccessed), [this](int, const EventArgs& args) {
    if (args.empty()) return;
    // The product id travels as text in the first argument; get_if gives null for another type,
    // and such an event is ignored. The purchase of a different product leaves the dialog open.
    const auto* product = std::get_if<std::string>(&args[0]);
    if (!product || *product != GameConst::BuyNOADSProductId) return;
    Close();  // the home screen hides its button itself
  });
  OnClick(Ref("CloseButton"), [this] { Close(); });
  OnClick(Ref("Button"), [this] {
    ctx_.bridge.BuyProductByID(GameConst::BuyNOADSProductId, "inapp");
    ctx_.audio.PlaySound(AudioConst::ButtonClick);
  });
}

}  // namespace Vesmora
