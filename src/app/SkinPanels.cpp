/*
 * Gives the panel manager a factory for each skin panel, keyed by the panel's name; the factories
 * hold the context by reference, so it must outlive any use of them.
 */
#include "app/SkinPanels.h"

#include <memory>

#include "core/GameContext.h"
#include "meta/CollectionGetPanel.h"
#include "meta/CollectionPanel.h"
#include "platform/PanelManager.h"
#include "state/PanelNames.h"

namespace Vesmora {

void RegisterSkinPanels(PanelManager& panels, GameContext& ctx) {
  panels.Register(PanelNames::CollectionPanel, PanelNames::CollectionPanel,
                  [&ctx] { return std::make_unique<CollectionPanel>(ctx); });
  panels.Register(PanelNames::CollectionGetPanel, PanelNames::CollectionGetPanel,
                  [&ctx] { return std::make_unique<CollectionGetPanel>(ctx); });
}

}  // namespace Vesmora
