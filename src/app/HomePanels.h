#pragma once
// Registers the home screen and the dialogs around it (settings, rating, toast, update
// prompt, shop, coins by ad, ad removal) with the panel manager.

namespace Vesmora {

class PanelManager;
struct GameContext;
struct GameSettings;

// The context and settings must outlive every panel made from these registrations.
void RegisterHomePanels(PanelManager& panels, GameContext& ctx, const GameSettings& settings);

}  // namespace Vesmora
