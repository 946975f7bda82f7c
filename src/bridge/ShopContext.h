#pragma once
// What the shop and its two offers reach: the engine (panels, events), the player record, the
// sound manager, the bridge and the start-up's device class.

namespace Vesmora {

class Engine;
class GameModel;
class AudioManager;
class AndroidUnits;
class GameStart;

struct ShopContext {
  Engine& engine;
  GameModel& model;
  AudioManager& audio;
  AndroidUnits& bridge;
  const GameStart& start;
};

}  // namespace Vesmora
