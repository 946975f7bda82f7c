// The frames a player sees when a level is won, in a 1080 x 1920 window through the game's
// renderer and frame loop (under Xvfb: OpenGL on Mesa's llvmpipe): a board one move from the
// win, the winning move tapped, then every presented frame until the level-won screen has been
// open for 3 s. The pictures of the won screen are freed before each round, as on its first
// showing. CPU time of all threads (Mesa draws on threads of its own) is taken around each
// pass of the loop that presents.
//
// Prints the frame that opens the level-won screen (median and worst of the rounds), every
// frame of the screen's first 3 s (median, p99, worst), and the gap between the first and the
// second presented frame of the process (wall time; the sound device opens after the first,
// as the game opens it). Goals: p99 under 8 ms, the gap under 20 ms.
// Not named bench_*: it needs a display, which bench/won_screen.sh provides.
//
// Usage: won_screen_frames [ROUNDS] [WIDTHxHEIGHT]   (default 10 rounds at 1080x1920)

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/BenchGame.h"
#include "app/GameWorld.h"
#include "content/LevelData.h"
#include "content/LoadTable.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "meta/WinPanel.h"
#include "platform/App.h"
#include "platform/AssetLocator.h"
#include "platform/Audio.h"
#include "platform/DesktopBackends.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PanelManager.h"
#include "platform/Resources.h"
#include "platform/SdlDeviceFacts.h"
#include "platform/SdlRenderer.h"
#include "platform/Window.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"

namespace Vesmora {
namespace {

constexpr double kStep = 1.0 / 60;

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "won_screen_frames: %s\n", why.c_str());
  std::exit(1);
}

int Run(int rounds, int width, int height) {
  std::string error;
  auto window = Window::Open("won_screen_frames", width, height, error);
  if (!window) Fail("no window: " + error);
  EngineOptions eo = WindowEngineOptions(*window);
  eo.seed = 3;
  Engine engine(eo);
  engine.GetLog().SetLevel(LogLevel::None);
  SdlRenderer renderer(window->GetRenderer(), GameRenderSettings(engine));
  App app(engine, renderer);
  double now = 0;
  app.SetTimeSource([&now] { return now; });
  // As the game does: the first frame's time, then the sound device opened after it.
  using Wall = std::chrono::steady_clock;
  Wall::time_point firstShown{};
  app.OnFirstFrame([&firstShown] { firstShown = Wall::now(); });
  app.OnFirstFrame([&engine] { engine.GetAudio().OpenDeviceInBackground(); });
  // One pass of the loop a frame; the CPU of the passes that presented.
  auto pass = [&](std::vector<double>* presented) {
    now += kStep;
    const long before = renderer.FramesPresented();
    const double cpu = CpuMs();
    app.Tick();
    if (presented && renderer.FramesPresented() > before) presented->push_back(CpuMs() - cpu);
  };
  std::vector<double> opening, screenFrames;
  double gap = 0;
  {
    GameWorld world(engine, WorldOptions{});
    world.Load();
    GameManager& m = world.Manager();
    PlayerData& player = world.Model().Data();
    player.CurrentLevel = 12;
    player.GuideId = 1;
    LevelData board = OneMoveWinBoard();
    for (int round = 0; round < rounds; ++round) {
      engine.Panels().Close(WinPanel::kName);
      player.WinCoinSlider = 0;  // no coin-reward dialog over the won screen
      GamePanel* screen = DealOnGameScreen(engine, m, board);
      if (!screen || screen->Board().size() != 3) Fail("the board was not built");
      for (int i = 0; i < 60; ++i) {
        const long before = renderer.FramesPresented();
        pass(nullptr);
        if (before == 1 && renderer.FramesPresented() == 2)
          gap = std::chrono::duration<double, std::milli>(Wall::now() - firstShown).count();
      }
      renderer.ReleaseUnshown();  // the won screen's pictures as on its first showing
      screen->Board()[1]->BottleClick();
      screen->Board()[0]->BottleClick();
      bool open = false;
      double openedAt = 0;
      for (int i = 0; i < 60 * 5; ++i) {
        std::vector<double> frame;
        pass(&frame);
        if (!open && engine.Panels().IsOpen(WinPanel::kName)) {
          open = true;
          openedAt = now;
          if (!frame.empty()) opening.push_back(frame[0]);
          continue;
        }
        if (open) {
          for (double f : frame) screenFrames.push_back(f);
          if (now - openedAt >= 3) break;
        }
      }
      if (!open) Fail("the level-won screen did not open");
    }
    engine.Panels().CloseAll();
  }
  std::printf("window %dx%d\n", width, height);
  std::printf("frame that opens the level-won screen, CPU of all threads: median %.2f ms, worst %.2f ms (%d rounds)\n",
              Percentile(opening, 0.5), Percentile(opening, 1), rounds);
  std::printf("frames of its first 3 s: median %.2f ms, p99 %.2f ms, worst %.2f ms (%zu frames; goal p99 under 8 ms)\n",
              Percentile(screenFrames, 0.5), Percentile(screenFrames, 0.99), Percentile(screenFrames, 1), screenFrames.size());
  std::printf("from the first presented frame to the second: %.2f ms (goal under 20 ms)\n", gap);
  return 0;
}

}  // namespace
}  // namespace Vesmora

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  int width = 1080, height = 1920;
  if (argc > 2 && (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)) {
    std::fprintf(stderr, "usage: won_screen_frames [ROUNDS] [WIDTHxHEIGHT]\n");
    return 2;
  }
  return Vesmora::Run(rounds, width, height);
}
