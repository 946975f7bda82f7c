/*
 * Registers the guide overlay's factory and sets the manager's tutorial hook, which passes the
 * tube on to the overlay's static handler; both refer to the context, which must outlive them.
 */
#include "app/TutorialPanels.h"

#include <memory>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/GuideUIPanel.h"
#include "platform/PanelManager.h"
#include "state/PanelNames.h"

namespace Vesmora {

void RegisterTutorial(PanelManager& panels, GameContext& ctx) {
  panels.Register(PanelNames::GuideUIPanel, PanelNames::GuideUIPanel,
                  [&ctx] { return std::make_unique<GuideUIPanel>(ctx); });
  ctx.manager.tutorialHook = [&ctx](BottleController& tube) { GuideUIPanel::OnTubeTapped(ctx, tube); };
}

}  // namespace Vesmora
