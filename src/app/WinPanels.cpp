/*
 * Registers the factories of the panels shown around a win, and passes an app pause on to the
 * reward dialog. The factories keep a reference to the context, so it must live as long as they
 * can be called.
 */
#include "app/WinPanels.h"

#include <memory>

#include "core/GameContext.h"
#include "meta/MovePanel.h"
#include "meta/RewardDialog.h"
#include "meta/WinPanel.h"
#include "platform/PanelManager.h"
#include "state/PanelNames.h"
#include "ui/SPLevelStartPanel.h"

namespace Vesmora {

void RegisterWinPanels(PanelManager& panels, GameContext& ctx) {
  panels.Register(PanelNames::WinPanel, PanelNames::WinPanel, [&ctx] { return std::make_unique<WinPanel>(ctx); });
  panels.Register(PanelNames::RewardDialog, PanelNames::RewardDialog,
                  [&ctx] { return std::make_unique<RewardDialog>(ctx); });
  panels.Register(PanelNames::MovePanel, PanelNames::MovePanel, [&ctx] { return std::make_unique<MovePanel>(ctx); });
  panels.Register(PanelNames::SPLevelStartPanel, PanelNames::SPLevelStartPanel,
                  [&ctx] { return std::make_unique<SPLevelStartPanel>(ctx); });
}

// When Find gives no dialog the call does nothing, so the caller need not know which screen is up.
void WinPanelsOnPause(PanelManager& panels) {
  if (auto* dialog = panels.Find<RewardDialog>(PanelNames::RewardDialog)) dialog->OnApplicationPause();
}

}  // namespace Vesmora
