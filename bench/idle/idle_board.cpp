// The windowed game left alone on one screen, in the game's real frame loop (App::RunWindowed)
// and window renderer, until SECONDS have passed. bench/idle.sh measures its CPU on a still
// board (a player at level 12, past the guide, with the board opened as the level-won
// screen's Continue opens it) beside idle_bare_sdl; bench/screens.sh on each moving screen
// beside bare_redraw. Not named bench_*: it needs a display, which the scripts provide.
//
// Usage: idle_board [SECONDS] [SCREEN]   (default 20 s on the board)
// SCREEN: board, home, guide (level 1 with the guide's finger), won, reward (the coin-reward
// dialog, opened as in play by the level-won screen once its slider fills with a reward owed),
// calendar (over the board), calendar-home (over the home screen), dailywon.
// Prints "open" on a line of its own once the screen is open (for the reward dialog, once the
// level-won screen has opened it); SECONDS count from then.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../support/BenchGame.h"
#include "app/GameWorld.h"
#include "core/GameManager.h"
#include "platform/App.h"
#include "content/LoadTable.h"
#include "platform/AssetLocator.h"
#include "platform/DesktopBackends.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Lifetime.h"
#include "platform/Log.h"
#include "platform/PanelManager.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"
#include "platform/SdlDeviceFacts.h"
#include "platform/SdlRenderer.h"
#include "platform/Window.h"
#include "state/GameModel.h"
#include "meta/ChallengesPanel.h"
#include "meta/DailyWinPanel.h"
#include "ui/HomePanel.h"
#include "meta/RewardDialog.h"
#include "meta/WinPanel.h"
#include "state/PlayerData.h"

namespace {

using namespace Vesmora;

// Opens the screen over a started board; false for an unknown name.
bool OpenScreen(const std::string& screen, GameWorld& world, Engine& engine) {
  PanelManager& panels = engine.Panels();
  PlayerData& player = world.Model().Data();
  player.CurrentLevel = screen == "guide" ? 1 : 12;
  player.GuideId = screen == "guide" ? 0 : 1;
  if (!world.Manager().StartLevel(true, 0)) return false;
  world.Manager().StartTimer();
  if (screen == "board" || screen == "guide") return true;
  if (screen == "home") return panels.Open(HomePanel::kName, Layer::Common) != nullptr;
  if (screen == "won") return panels.Open(WinPanel::kName, Layer::PopUI) != nullptr;
  if (screen == "reward") {
    player.CoinRewardsOwed = 1;
    return panels.Open(WinPanel::kName, Layer::PopUI) != nullptr;
  }
  if (screen == "calendar") return panels.Open(ChallengesPanel::kName, Layer::PopUI) != nullptr;
  if (screen == "calendar-home")
    return panels.Open(HomePanel::kName, Layer::Common) && panels.Open(ChallengesPanel::kName, Layer::PopUI);
  if (screen == "dailywon") return panels.Open(DailyWinPanel::kName, Layer::PopUI) != nullptr;
  return false;
}

// The panel whose opening starts the clock: the reward dialog is opened later by the won screen.
const char* AwaitedPanel(const std::string& screen) {
  return screen == "reward" ? RewardDialog::kName : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
  const std::string screen = argc > 2 ? argv[2] : "board";
  if (!(seconds > 0)) {
    std::fprintf(stderr, "usage: idle_board [SECONDS] [SCREEN]\n");
    return 2;
  }
  std::string error;
  auto window = Window::Open("Vesmora Puzzle", 540, 960, error);
  if (!window) {
    std::fprintf(stderr, "idle_board: no window: %s\n", error.c_str());
    return 1;
  }
  Engine engine(WindowEngineOptions(*window));
  engine.GetLog().SetLevel(LogLevel::None);
  SdlRenderer renderer(window->GetRenderer(), GameRenderSettings(engine));
  App app(engine, renderer);
  Node& canvas = engine.Canvas();
  app.SetTapHandler([&canvas](Vec2 p) { Tap(canvas, p); });
  {
    GameWorld world(engine, WorldOptions{});
    world.Load();
    if (!OpenScreen(screen, world, engine)) {
      std::fprintf(stderr, "idle_board: the screen '%s' did not open\n", screen.c_str());
      return 1;
    }
    Lifetime life;
    const char* awaited = AwaitedPanel(screen);
    TweenHandle watch;
    watch = engine.GetScheduler().Repeat(life, 0.02f, [&] {
      if (awaited && !engine.Panels().IsOpen(awaited)) return;
      watch.Kill();
      std::printf("open\n");
      std::fflush(stdout);
      engine.GetScheduler().Delay(life, static_cast<float>(seconds), [&app] { app.Quit(); });
    });
    app.RunWindowed();
    std::printf("%s: %ld frames presented (%ld of them by their changed areas), the backdrop drawn %ld times\n",
                screen.c_str(), renderer.FramesPresented(), renderer.AreaFrames(), renderer.BackdropsDrawn());
    engine.Panels().CloseAll();
  }
  return 0;
}
