// Cost of one frame of play on the busiest board the game ships: the special level with the
// most balls (most tubes, tallest tubes), an extra tube added, and balls always in flight.
// A frame is Engine::Step(1/60) plus drawing the whole node tree with SDL's software renderer
// into a 1080x1920 picture, as the screenshot command does headless.
//
// Prints the median and 90th percentile frame time (ms and share of the 16.7 ms budget of
// 60 fps) and the update-only and draw-only medians. Exits 1 when the board cannot be set up
// or when balls were not flying for most of the measured frames.
//
// With --window the same frames are then drawn through a 1080x1920 window's renderer, the one
// the game presents with (under Xvfb, OpenGL on Mesa's llvmpipe), with wall and CPU time of all
// threads beside the software picture's, and the whole frame's CPU of all threads (median, p99).
//
// Usage: bench_frame [--window] [FRAMES]   (default 600)

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "content/LevelData.h"
#include "content/LoadTable.h"
#include "core/BallController.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "platform/PanelManager.h"
#include "meta/WinPanel.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/SdlRenderer.h"
#include "platform/Window.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"
#include "platform/DesktopBackends.h"

namespace Vesmora {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr float kDt = 1.f / 60.f;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kWarmupFrames = 120;

using BenchClock = std::chrono::steady_clock;

double MsSince(BenchClock::time_point start) {
  return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "bench_frame: %s\n", why.c_str());
  std::exit(1);
}

EngineOptions MakeEngineOptions() {
  EngineOptions e;
  e.dataDir = ":memory:";
  e.seed = 11;
  e.audio = false;
  e.echoLog = false;
  e.unixTime = 1798156800;  // a fixed calendar day
  e.systemOffset = false;
  e.device.screenWidth = kWidth;
  e.device.screenHeight = kHeight;
  e.backends = DesktopBackends();
  return e;
}

// The special level with the most balls on it; ties go to more tubes, then taller ones.
int BusiestSpecialLevel(const LoadTable& tables, const LevelData*& chosen) {
  int bestKey = 0;
  long bestScore = -1;
  chosen = nullptr;
  for (const auto& [key, level] : tables.specialLevels()) {
    long balls = 0;
    for (const auto& tube : level.Tubes()) balls += static_cast<long>(tube.size());
    const long score = balls * 10000 + level.BottleCount * 100 + level.BottleHeight;
    if (score > bestScore) {
      bestScore = score;
      bestKey = key;
      chosen = &level;
    }
  }
  return bestKey;
}

// An SDL software renderer over a picture the size of the screen; no window, no video driver.
class Picture final {
 public:
  Picture() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) Fail(std::string("no picture: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Fail(std::string("no software renderer: ") + SDL_GetError());
  }
  ~Picture() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Keeps the board busy: every frame it makes one legal move between two tubes whose balls are
// at rest, chosen at random from a fixed seed; with no legal move left on the board it undoes.
class MoveDriver final {
 public:
  MoveDriver(GameWorld& world, int specialKey) : world_(world), key_(specialKey) {}

  void StartBoard() {
    GameManager& m = world_.Manager();
    if (!m.StartLevel(true, key_)) Fail("special level " + std::to_string(key_) + " did not start");
    GamePanel* screen = world_.GetEngine().Panels().Find<GamePanel>(GamePanel::kName);
    if (!screen) Fail("no game screen");
    const size_t before = screen->Board().size();
    screen->AddBtnClick();
    if (screen->Board().size() != before + 1) Fail("the extra tube was not added");
  }

  void Feed() {
    GameManager& m = world_.Manager();
    GamePanel* screen = world_.GetEngine().Panels().Find<GamePanel>(GamePanel::kName);
    if (!screen) Fail("the game screen went away");
    // A chance win opens the won screen over the board 0.7 s later; the bench measures the
    // board, so that screen is closed again.
    PanelManager& panels = world_.GetEngine().Panels();
    if (panels.IsOpen(WinPanel::kName)) panels.Close(WinPanel::kName);
    if (m.gamePause) {  // won by chance: play the board again
      ++restarts_;
      StartBoard();
      return;
    }
    const auto& board = screen->Board();
    std::vector<std::pair<int, int>> idle, any;
    for (size_t a = 0; a < board.size(); ++a) {
      for (size_t b = 0; b < board.size(); ++b) {
        if (a == b || !Legal(*board[a], *board[b])) continue;
        any.emplace_back(static_cast<int>(a), static_cast<int>(b));
        if (!board[a]->AnyBallIsMoving() && !board[b]->AnyBallIsMoving())
          idle.emplace_back(static_cast<int>(a), static_cast<int>(b));
      }
    }
    if (!idle.empty()) {
      const auto [from, to] = idle[std::uniform_int_distribution<size_t>(0, idle.size() - 1)(rng_)];
      board[static_cast<size_t>(from)]->BottleClick();
      board[static_cast<size_t>(to)]->BottleClick();
      ++moves_;
      return;
    }
    if (any.empty()) {
      if (m.board.History().empty()) {
        ++restarts_;
        StartBoard();
        return;
      }
      const size_t before = m.board.History().size();
      screen->UndoBtnClick();
      if (m.board.History().size() < before) ++undos_;
    }
  }

  int Flying() const {
    GamePanel* screen = world_.GetEngine().Panels().Find<GamePanel>(GamePanel::kName);
    int n = 0;
    if (!screen) return 0;
    for (BottleController* tube : screen->Board())
      for (int i = 0; i < tube->GetBallsAmount(); ++i)
        if (tube->balls[static_cast<size_t>(i)]->GetAnimated()) ++n;
    return n;
  }

  long moves() const { return moves_; }
  long undos() const { return undos_; }
  long restarts() const { return restarts_; }

 private:
  // A move the rule accepts that is not just a finished or single-colour tube poured into an
  // empty one (which changes nothing a player would see as progress).
  static bool Legal(const BottleController& from, const BottleController& to) {
    if (from.GetBallsAmount() == 0 || from.GetIsDone()) return false;
    if (to.GetBallsAmount() >= to.TopPosIndex) return false;
    if (to.GetBallsAmount() > 0 && to.GetTopColor() != from.GetTopColor()) return false;
    if (to.GetBallsAmount() == 0) {
      bool oneColour = true;
      for (int i = 0; i < from.GetBallsAmount(); ++i)
        oneColour = oneColour && from.balls[static_cast<size_t>(i)]->GetColorIndex() == from.GetTopColor();
      if (oneColour) return false;
    }
    return true;
  }

  GameWorld& world_;
  int key_;
  std::mt19937 rng_{20260101};
  long moves_ = 0, undos_ = 0, restarts_ = 0;
};

struct FrameTimes {
  std::vector<double> update, draw, drawCpu, frame, frameCpu;
  long flyingFrames = 0;
  long flyingBalls = 0;
};

// CPU time of every thread of the process (Mesa's software GPU draws on threads of its own).
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Frames of play drawn by `drawer`: into the software picture (drawn and flushed, as the
// screenshot path does) or through a window's renderer (presented, as the game does).
FrameTimes Measure(Engine& engine, MoveDriver& driver, SdlRenderer& drawer, SDL_Renderer* target,
                   bool present, int frames) {
  FrameTimes t;
  for (int i = -kWarmupFrames; i < frames; ++i) {
    driver.Feed();
    const double frameCpuStart = CpuMs();
    const auto start = BenchClock::now();
    engine.Step(kDt);
    const double update = MsSince(start);
    const double cpuStart = CpuMs();
    const auto drawStart = BenchClock::now();
    if (present) {
      drawer.Present(engine.Canvas());
    } else {
      drawer.Draw(engine.Canvas());
      SDL_RenderFlush(target);
    }
    const double draw = MsSince(drawStart);
    const double drawCpu = CpuMs() - cpuStart;
    if (i < 0) continue;
    t.update.push_back(update);
    t.draw.push_back(draw);
    t.drawCpu.push_back(drawCpu);
    t.frame.push_back(update + draw);
    t.frameCpu.push_back(CpuMs() - frameCpuStart);
    const int flying = driver.Flying();
    t.flyingBalls += flying;
    if (flying > 0) ++t.flyingFrames;
  }
  return t;
}

bool Report(const char* what, const FrameTimes& t, int frames) {
  const double median = Percentile(t.frame, 0.5);
  const double p90 = Percentile(t.frame, 0.9);
  std::printf("-- %s, %d frames at %dx%d after %d warm-up frames\n", what, frames, kWidth, kHeight,
              kWarmupFrames);
  std::printf("balls in flight: %.1f%% of frames, %.1f balls on average\n",
              100.0 * static_cast<double>(t.flyingFrames) / frames,
              static_cast<double>(t.flyingBalls) / frames);
  std::printf("frame median: %.3f ms (%.1f%% of the 16.7 ms budget)\n", median, 100.0 * median / kBudgetMs);
  std::printf("frame p90:    %.3f ms (%.1f%% of the 16.7 ms budget)\n", p90, 100.0 * p90 / kBudgetMs);
  std::printf("update-only median: %.3f ms (%.1f%%)\n", Percentile(t.update, 0.5),
              100.0 * Percentile(t.update, 0.5) / kBudgetMs);
  std::printf("draw-only median:   %.3f ms wall, %.3f ms CPU of all threads\n", Percentile(t.draw, 0.5),
              Percentile(t.drawCpu, 0.5));
  std::printf("frame CPU of all threads: median %.3f ms, p99 %.3f ms\n", Percentile(t.frameCpu, 0.5),
              Percentile(t.frameCpu, 0.99));
  if (t.flyingFrames * 2 < frames) {
    std::fprintf(stderr, "bench_frame: balls were flying in fewer than half of the frames\n");
    return false;
  }
  return true;
}

int Run(int frames, bool windowed) {
  Engine engine(MakeEngineOptions());
  engine.GetLog().SetLevel(LogLevel::None);
  GameWorld world(engine, WorldOptions{});
  world.Load();
  world.Manager().StartTimer();
  PlayerData& player = world.Model().Data();
  player.CurrentLevel = 30;  // past the tutorial: every button of the game screen is shown
  player.GuideId = 1;
  player.BottleAddLeft = 1000;
  player.UndosLeft = 1000000;

  const LevelData* level = nullptr;
  const int key = BusiestSpecialLevel(world.Tables(), level);
  if (!level) Fail("no special levels in the tables");
  long balls = 0;
  for (const auto& tube : level->Tubes()) balls += static_cast<long>(tube.size());

  MoveDriver driver(world, key);
  driver.StartBoard();
  const size_t tubes = world.GetEngine().Panels().Find<GamePanel>(GamePanel::kName)->Board().size();
  std::printf("board: special level %d, %d tubes of %d (+1 extra tube = %zu), %ld balls\n", key,
              level->BottleCount, level->BottleHeight, tubes, balls);

  RenderSettings settings;
  settings.fontPath = engine.GetResources().Paths().assets + "/fonts/game.ttf";
  settings.log = &engine.GetLog();
  settings.device = &engine.GetDevice();
  bool ok = true;
  {
    Picture picture;
    SdlRenderer drawer(picture.Renderer(), settings);
    ok = Report("software picture", Measure(engine, driver, drawer, picture.Renderer(), false, frames),
                frames) && ok;
  }
  if (windowed) {
    // Frames as fast as they come: the cost of a frame, not the display's refresh.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    std::string error;
    auto window = Window::Open("bench_frame", kWidth, kHeight, error);
    if (!window) Fail("no window: " + error);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->GetRenderer(), &info);
    SdlRenderer drawer(window->GetRenderer(), settings);
    const std::string what = std::string("window renderer (") + (info.name ? info.name : "?") + ")";
    ok = Report(what.c_str(), Measure(engine, driver, drawer, window->GetRenderer(), true, frames), frames) && ok;
  }
  std::printf("moves made: %ld, undos: %ld, board restarts: %ld\n", driver.moves(), driver.undos(),
              driver.restarts());
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace Vesmora

int main(int argc, char** argv) {
  int frames = 600;
  bool windowed = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--window") {
      windowed = true;
      continue;
    }
    frames = std::atoi(argv[i]);
    if (frames <= 0 || frames > 1000000) {
      std::fprintf(stderr, "usage: bench_frame [--window] [FRAMES]  (1 to 1000000)\n");
      return 2;
    }
  }
  return Vesmora::Run(frames, windowed);
}
