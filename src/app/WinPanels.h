#pragma once
// The screens between two levels: the level-won screen, its coin-reward dialog, the flying
// coins and the special-level offer, registered by name with the panel manager.

namespace Vesmora {

class PanelManager;
struct GameContext;

void RegisterWinPanels(PanelManager& panels, GameContext& ctx);
// The app went to the background or came back: the coin-reward dialog shows its buttons again.
void WinPanelsOnPause(PanelManager& panels);

}  // namespace Vesmora
