// The record is saved right after every won level. This measures what that costs the frame it
// happens in: a board one move from the win, the winning move tapped, and the frame of that
// move (the win, its analytics and the save with its SQLite commit to a real file) timed beside
// ordinary frames with balls in flight. The board is rebuilt and won again ROUNDS times.
//
// Prints the medians of the win frame and of an ordinary frame, their difference (the save and
// the win's bookkeeping) and the win frame's share of the 16.7 ms budget of 60 fps.
//
// Usage: bench_win_frame [ROUNDS]   (default 200)

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/BenchGame.h"
#include "app/GameWorld.h"
#include "content/LevelData.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "platform/DesktopBackends.h"
#include "platform/Engine.h"
#include "platform/PanelManager.h"
#include "platform/Prefs.h"
#include "state/GameModel.h"
#include "meta/WinPanel.h"
#include "state/PlayerData.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;
using BenchClock = std::chrono::steady_clock;
constexpr float kDt = 1.f / 60.f;
constexpr double kBudgetMs = 1000.0 / 60.0;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "bench_win_frame: %s\n", why.c_str());
  std::exit(1);
}

int Run(int rounds) {
  std::string pattern = (fs::temp_directory_path() / "vesmora-win-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) Fail("no temporary folder");
  const fs::path dir = pattern;
  std::vector<double> win, ordinary;
  {
    EngineOptions eo;
    eo.dataDir = dir.string();  // a real store file, committed with synchronous=FULL
    eo.seed = 3;
    eo.echoLog = false;
    eo.unixTime = 1798156800;
    eo.systemOffset = false;
    eo.device.screenWidth = 1080;
    eo.device.screenHeight = 1920;
    eo.backends = DesktopBackends();
    Engine engine(eo);
    GameWorld world(engine, WorldOptions{});
    world.Load();
    GameManager& m = world.Manager();
    world.Model().Data().CurrentLevel = 12;
    world.Model().Data().GuideId = 1;
    LevelData board = OneMoveWinBoard();
    for (int round = 0; round < rounds; ++round) {
      engine.Panels().Close(WinPanel::kName);
      GamePanel* screen = DealOnGameScreen(engine, m, board);
      if (!screen || screen->Board().size() != 3)
        Fail("the board was not built (" + std::to_string(screen ? screen->Board().size() : 0) + " tubes)");
      for (int i = 0; i < 30; ++i) engine.Step(kDt);
      const int before = world.Model().Data().CurrentLevel;
      auto start = BenchClock::now();
      screen->Board()[1]->BottleClick();
      screen->Board()[0]->BottleClick();
      engine.Step(kDt);
      win.push_back(std::chrono::duration<double, std::milli>(BenchClock::now() - start).count());
      if (world.Model().Data().CurrentLevel != before + 1) Fail("the move did not win");
      // The frames after it, while the ball flies to its place.
      for (int i = 0; i < 10; ++i) {
        start = BenchClock::now();
        engine.Step(kDt);
        ordinary.push_back(std::chrono::duration<double, std::milli>(BenchClock::now() - start).count());
      }
    }
    const auto stored = engine.GetPrefs().Get(GameModel::kPrefKey);
    if (!stored || stored->find("\"CurrentLevel\":" + std::to_string(12 + rounds)) == std::string::npos)
      Fail("the wins did not reach the store");
    engine.Panels().CloseAll();
  }
  fs::remove_all(dir);
  const double w = Median(win), o = Median(ordinary);
  std::printf("win frame (move, win, save to a SQLite file): median %.3f ms, %.1f%% of a 60 fps frame\n", w,
              100.0 * w / kBudgetMs);
  std::printf("ordinary frame with a ball in flight:        median %.3f ms\n", o);
  std::printf("the win's own cost, save included:           %.3f ms over %d rounds\n", w - o, rounds);
  return 0;
}

}  // namespace
}  // namespace Vesmora

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  return Vesmora::Run(rounds);
}
