#pragma once
// What the shop and its two offers reach: the engine (panels, events), the player record, the
// sound manager, the bridge, the start-up's device class and the toast's door.

namespace Vesmora {

class Engine;
class GameModel;
class AudioManager;
class AndroidUnits;
class GameStart;
struct ScreenDoors;

struct ShopContext {
  Engine& engine;
  GameModel& model;
  AudioManager& audio;
  AndroidUnits& bridge;
  const GameStart& start;
  const ScreenDoors& doors;
};

}  // namespace Vesmora
