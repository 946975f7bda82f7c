/*
 * Gives the panel manager a factory for the home screen and for each dialog around it. Two small
 * bundles of services are put together once and shared by the factories: one with the settings for
 * the home, settings and rating screens, one for the shop and the ad dialogs.
 */
#include "app/HomePanels.h"

#include <memory>

#include "bridge/ADCoinPanel.h"
#include "bridge/NoADSPanel.h"
#include "bridge/ShopContext.h"
#include "bridge/ShopPanel.h"
#include "core/GameContext.h"
#include "platform/Engine.h"
#include "platform/PanelManager.h"
#include "state/PanelNames.h"
#include "ui/AppraisalPanel.h"
#include "ui/GameUpdatePanel.h"
#include "ui/HomePanel.h"
#include "ui/ScreenContext.h"
#include "ui/SettingDialog.h"
#include "ui/Toast.h"

namespace Vesmora {

void RegisterHomePanels(PanelManager& panels, GameContext& ctx, const GameSettings& settings) {
  // Both bundles are locals, so the lambdas copy them; a reference would dangle once this function
  // returns. The toast's capture of ctx refers to the caller's object instead, which is why that
  // object has to stay alive.
  const ScreenContext screen{ctx, settings};
  const ShopContext shop{ctx.engine, ctx.model, ctx.audio, ctx.bridge, ctx.start};
  panels.Register(PanelNames::HomePanel, PanelNames::HomePanel, [screen] { return std::make_unique<HomePanel>(screen); });
  panels.Register(PanelNames::GameUpdatePanel, PanelNames::GameUpdatePanel,
                  [] { return std::make_unique<GameUpdatePanel>(); });
  panels.Register(PanelNames::Toast, PanelNames::Toast,
                  [&ctx] { return std::make_unique<Toast>(ctx.engine.GetScheduler(), ctx.bridge); });
  panels.Register(PanelNames::SettingDialog, PanelNames::SettingDialog,
                  [screen] { return std::make_unique<SettingDialog>(screen); });
  panels.Register(PanelNames::AppraisalPanel, PanelNames::AppraisalPanel,
                  [screen] { return std::make_unique<AppraisalPanel>(screen); });
  panels.Register(PanelNames::ShopPanel, PanelNames::ShopPanel, [shop] { return std::make_unique<ShopPanel>(shop); });
  panels.Register(PanelNames::ADCoinPanel, PanelNames::ADCoinPanel, [shop] { return std::make_unique<ADCoinPanel>(shop); });
  panels.Register(PanelNames::NoADSPanel, PanelNames::NoADSPanel, [shop] { return std::make_unique<NoADSPanel>(shop); });
}

}  // namespace Vesmora
