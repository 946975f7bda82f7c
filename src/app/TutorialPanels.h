#pragma once
// Registers the first level's guide overlay and hooks it into the taps on tubes.

namespace Vesmora {

class PanelManager;
struct GameContext;

void RegisterTutorial(PanelManager& panels, GameContext& ctx);

}  // namespace Vesmora
