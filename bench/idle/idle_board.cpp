// The windowed game resting on a still board: a player at level 12 (past the guide, whose
// pointing hand animates) with the board opened as the level-won screen's Continue opens it,
// then the game's real frame loop (App::RunWindowed) and window renderer until SECONDS have
// passed. bench/idle.sh measures its CPU beside idle_bare_sdl. Not named bench_*: it needs a
// display, which the script provides.
//
// Usage: idle_board [SECONDS]   (default 20)

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameWorld.h"
#include "core/GameManager.h"
#include "platform/App.h"
#include "content/LoadTable.h"
#include "platform/AssetLocator.h"
#include "platform/DesktopBackends.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Lifetime.h"
#include "platform/PanelManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"
#include "platform/SdlDeviceFacts.h"
#include "platform/SdlRenderer.h"
#include "platform/Window.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"

int main(int argc, char** argv) {
  using namespace Vesmora;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
  if (!(seconds > 0)) {
    std::fprintf(stderr, "usage: idle_board [SECONDS]\n");
    return 2;
  }
  std::string error;
  auto window = Window::Open("Vesmora Puzzle", 540, 960, error);
  if (!window) {
    std::fprintf(stderr, "idle_board: no window: %s\n", error.c_str());
    return 1;
  }
  EngineOptions eo;
  eo.dataDir = ":memory:";
  eo.echoLog = false;
  eo.backends = DesktopBackends();
  eo.assetsDir = FindAssetDir(LoadTable::kAssetMarker);
  SdlDeviceFacts facts(*window);
  eo.device = facts.Read(eo.device);
  Engine engine(eo);
  engine.GetLog().SetLevel(LogLevel::None);
  RenderSettings rs;
  rs.fontPath = engine.GetResources().Paths().assets + "/fonts/game.ttf";
  rs.log = &engine.GetLog();
  rs.device = &engine.GetDevice();
  SdlRenderer renderer(window->GetRenderer(), rs);
  App app(engine, renderer);
  Node& canvas = engine.Canvas();
  app.SetTapHandler([&canvas](Vec2 p) { Tap(canvas, p); });
  {
    GameWorld world(engine, WorldOptions{});
    world.Load();
    PlayerData& player = world.Model().Data();
    player.CurrentLevel = 12;
    player.GuideId = 1;
    if (!world.Manager().StartLevel(true, 0)) {
      std::fprintf(stderr, "idle_board: level 12 did not start\n");
      return 1;
    }
    world.Manager().StartTimer();
    Lifetime life;
    engine.GetScheduler().Delay(life, static_cast<float>(seconds), [&app] { app.Quit(); });
    app.RunWindowed();
    engine.Panels().CloseAll();
  }
  return 0;
}
