#pragma once
// What the home screen and its dialogs reach: the game's process-wide objects and the
// settings that hold the outside addresses (update service, feedback mail, pages).

namespace Vesmora {

struct GameContext;
struct GameSettings;

struct ScreenContext {
  GameContext& game;
  const GameSettings& settings;
};

}  // namespace Vesmora
