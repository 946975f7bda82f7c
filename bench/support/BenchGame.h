#pragma once
// What the windowed benchmarks share: an engine set up as the game sets up its window's, the
// renderer's settings the game uses, and the one-move board a won level is timed from. Header
// only: bench/support has no CMakeLists.txt, so it is no benchmark of its own.

#include <memory>
#include <vector>

#include "content/BoardRows.h"
#include "content/LevelData.h"
#include "content/LoadTable.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "platform/AssetLocator.h"
#include "platform/DesktopBackends.h"
#include "platform/Engine.h"
#include "platform/PanelManager.h"
#include "platform/RenderSettings.h"
#include "platform/Resources.h"
#include "platform/SdlDeviceFacts.h"
#include "platform/Window.h"

namespace Vesmora {

// A store in memory, no echoed log, the desktop's backends, the shipped assets and the
// window's own device facts.
inline EngineOptions WindowEngineOptions(Window& window) {
  EngineOptions eo;
  eo.dataDir = ":memory:";
  eo.echoLog = false;
  eo.backends = DesktopBackends();
  eo.assetsDir = FindAssetDir(LoadTable::kAssetMarker);
  SdlDeviceFacts facts(window);
  eo.device = facts.Read(eo.device);
  return eo;
}

// The game's font, log and device, as the game hands them to its renderer.
inline RenderSettings GameRenderSettings(Engine& engine) {
  RenderSettings rs;
  rs.fontPath = engine.GetResources().Paths().assets + "/fonts/game.ttf";
  rs.log = &engine.GetLog();
  rs.device = &engine.GetDevice();
  return rs;
}

// Three tubes of 4: three reds, one red, one empty; the red onto the reds wins.
inline LevelData OneMoveWinBoard() {
  return LevelData(0, 3, 4, 0, BoardRows(std::vector<std::vector<int>>{{0, 0}, {0}, {0}}));
}

// Deals `board` on the game screen (opening it the first time) as a new level, nothing
// selected; the screen, or null when it did not open.
inline GamePanel* DealOnGameScreen(Engine& engine, GameManager& m, LevelData& board) {
  m.mCurrentLevelData = &board;
  m.LevelHeight = 4;
  m.FirstBottle = -1;
  if (GamePanel* screen = engine.Panels().Find<GamePanel>(GamePanel::kName)) {
    screen->RefreshLevel();
  } else {
    auto data = std::make_shared<GamePanelData>();
    data->mCurrentLevelData = &board;
    engine.Panels().Open(GamePanel::kName, Layer::Common, data);
  }
  return engine.Panels().Find<GamePanel>(GamePanel::kName);
}

}  // namespace Vesmora
