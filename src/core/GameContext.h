#pragma once
// The game's process-wide objects, as the screens and board objects reach them. The world in
// src/app owns them all; a test world makes a fresh set.

namespace Vesmora {

class Engine;
class GameModel;
class LoadTable;
class AudioManager;
class AndroidUnits;
class GameFireBaseReport;
class GameManager;
class GameStart;
class VesmoraLevelGenerator;
struct ScreenDoors;

struct GameContext {
  Engine& engine;
  GameModel& model;
  LoadTable& tables;
  AudioManager& audio;
  AndroidUnits& bridge;
  GameFireBaseReport& report;
  GameManager& manager;
  GameStart& start;
  VesmoraLevelGenerator& generator;
  // The screens of meta and ui that the others open.
  const ScreenDoors& doors;
  // Slow searches (the hint) run on a worker thread; off in headless runs, where they finish
  // at the next frame so every run sees the same answer at the same frame.
  bool backgroundWork = false;
};

}  // namespace Vesmora
