#pragma once
// Registers the skin screen and the skin dialog with the panel manager.

namespace Vesmora {

class PanelManager;
struct GameContext;

void RegisterSkinPanels(PanelManager& panels, GameContext& ctx);

}  // namespace Vesmora
