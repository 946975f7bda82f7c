// Peak memory (getrusage ru_maxrss) and pace of a whole headless session: a fresh game world
// on a player store in a temporary folder, brought up by the real start-up (which opens level
// 1), then 20 levels played to the win. Each board is read off the screen into a SortBoard,
// solved, and its moves are played as taps on the tubes through the input path; time is
// advanced until the balls land; the level-won screen's "Continue" button is tapped to go on.
//
// Prints peak RSS in MB and levels per second. Exits 1 when a level is not won (no solution,
// a tap that misses its tube, a move that does not land as the solver said, no won screen).
// The resident memory is printed every 10 levels, so growth from level to level shows. (The
// windowed game's memory is bench/window_memory.sh, played through the console.)
//
// Usage: bench_session [LEVELS]   (default 20)

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "content/LevelData.h"
#include "content/solver/BallSortSolver.h"
#include "content/solver/SortBoard.h"
#include "core/BallController.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Panel.h"
#include "platform/PanelManager.h"
#include "state/GameModel.h"
#include "meta/CollectionGetPanel.h"
#include "core/GuideUIPanel.h"
#include "meta/RewardDialog.h"
#include "ui/SPLevelStartPanel.h"
#include "meta/WinPanel.h"
#include "state/PlayerData.h"
#include "platform/DesktopBackends.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;
using BenchClock = std::chrono::steady_clock;

constexpr float kDt = 1.f / 60.f;
constexpr int kSettleFrames = 600;   // 10 s of game time for balls to land
constexpr int kWinScreenFrames = 180;

double SecondsSince(BenchClock::time_point start) {
  return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// Resident memory now (not the peak), in MB.
double RssMB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A folder of its own under the system's temporary folder, removed at the end.
class TempDir final {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vesmora-session-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "bench_session: no temporary folder\n");
      std::exit(1);
    }
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_;
};

EngineOptions MakeEngineOptions(const std::string& dataDir) {
  EngineOptions e;
  e.dataDir = dataDir;
  e.seed = 5;
  e.audio = false;
  e.echoLog = false;
  e.unixTime = 1798156800;  // a fixed calendar day
  e.systemOffset = false;
  e.device.screenWidth = 1080;
  e.device.screenHeight = 1920;
  e.backends = DesktopBackends();
  return e;
}

// Plays levels through the real screens; every failure names the level and what went wrong.
class SessionPlayer final {
 public:
  SessionPlayer(Engine& engine, GameWorld& world) : engine_(engine), world_(world) {}

  // Solves and plays the board on screen; false (with `error_`) when it is not won.
  bool WinCurrentLevel() {
    if (!Settle()) return Fail("the balls of the fresh board never came to rest");
    GamePanel* screen = world_.GetEngine().Panels().Find<GamePanel>(GamePanel::kName);
    if (!screen) return Fail("no game screen");
    // The first level's guide lets only its own move through (the first tube onto the
    // second): play it as a new player does, then solve what is left.
    PanelManager& panels = engine_.Panels();
    for (int i = 0; i < kWinScreenFrames && world_.Model().Data().GuideId == 0 &&
                    !panels.IsOpen(GuideUIPanel::kName);
         ++i)
      Step();  // the guide comes a moment after the board
    if (panels.IsOpen(GuideUIPanel::kName) && screen->Board().size() >= 2) {
      if (!TapTube(*screen->Board()[0]) || !TapTube(*screen->Board()[1]))
        return Fail("the guide's move could not be played");
      if (!Settle()) return Fail("the guide's move never landed");
      if (world_.Manager().gamePause) return true;  // that move won the level
    }
    const SortBoard board = ReadBoard(*screen);
    if (std::string problem = board.Problem(); !problem.empty()) return Fail("board refused: " + problem);
    const auto solveStart = BenchClock::now();
    const SolveResult result = solver_.Solve(board);
    solveSeconds_ += SecondsSince(solveStart);
    if (result.status != SolveStatus::Solvable) return Fail("the solver found no solution");
    for (const SortMove& move : result.moves) {
      if (!PlayMove(*screen, move)) return false;
    }
    if (!world_.Manager().gamePause) return Fail("every move played, but the level was not won");
    moves_ += static_cast<long>(result.moves.size());
    return true;
  }

  // Waits for the level-won screen and taps its "Continue" button; false when either fails or
  // the next level does not open.
  bool Continue() {
    PanelManager& panels = engine_.Panels();
    for (int i = 0; i < kWinScreenFrames && !panels.IsOpen(WinPanel::kName); ++i) Step();
    Panel* win = panels.Find(WinPanel::kName);
    if (!win) return Fail("the level-won screen did not open");
    Node* button = win->Root().FindDescendant("Continue");
    if (!button) return Fail("the level-won screen has no Continue button");
    // Continue shows once the coin slider has moved; every eighth win the coin bonus is
    // claimed first (plainly) and the coins fly in.
    for (int i = 0; i < 2 * kWinScreenFrames && !button->ActiveInHierarchy(); ++i) {
      // A skin won by level is offered over the screen: the player closes the offer.
      if (Panel* skin = panels.Find(CollectionGetPanel::kName)) {
        if (Node* close = skin->Root().FindDescendant("CloseBtn"); close && close->ActiveInHierarchy())
          Tap(engine_.Canvas(), CenterOf(*close));
      }
      if (Panel* bonus = panels.Find(RewardDialog::kName)) {
        if (Node* claim = bonus->Root().FindDescendant("Receive"); claim && claim->ActiveInHierarchy())
          Tap(engine_.Canvas(), CenterOf(*claim));
      }
      Step();
    }
    if (!button->ActiveInHierarchy()) {
      std::string open;
      for (const auto& p : panels.List()) open += " " + p.name;
      return Fail("the level-won screen never showed Continue (open:" + open + ")");
    }
    const int level = world_.Model().Data().CurrentLevel;
    Tap(engine_.Canvas(), CenterOf(*button));
    Step();
    if (panels.IsOpen(WinPanel::kName)) return Fail("Continue did not close the level-won screen");
    // After every fifth level the special board is offered: the session skips it.
    if (Panel* offer = panels.Find(SPLevelStartPanel::kName)) {
      Node* skip = offer->Root().FindDescendant("SkipBtn");
      if (!skip) return Fail("the special-level offer has no Skip button");
      Tap(engine_.Canvas(), CenterOf(*skip));
      Step();
    }
    if (world_.Manager().gamePause) return Fail("Continue did not start level " + std::to_string(level));
    return true;
  }

  const std::string& error() const { return error_; }
  long moves() const { return moves_; }
  long frames() const { return frames_; }
  double solveSeconds() const { return solveSeconds_; }

 private:
  void Step() {
    engine_.Step(kDt);
    ++frames_;
  }

  bool AnyBallMoving() const {
    GamePanel* screen = world_.GetEngine().Panels().Find<GamePanel>(GamePanel::kName);
    if (!screen) return false;
    for (BottleController* tube : screen->Board())
      if (tube->AnyBallIsMoving()) return true;
    return false;
  }

  bool Settle() {
    for (int i = 0; i < kSettleFrames; ++i) {
      if (!AnyBallMoving()) return true;
      Step();
    }
    return !AnyBallMoving();
  }

  // The tubes on screen as the solver sees them: colours bottom first, capacity, and the run of
  // covered balls at the bottom of each tube.
  SortBoard ReadBoard(const GamePanel& screen) const {
    SortBoard board;
    board.height = world_.Manager().LevelHeight;
    const LevelData* level = world_.Manager().mCurrentLevelData;
    board.mode = level && level->LevelType == 1 ? CoverMode::Hidden : CoverMode::Plain;
    for (const BottleController* tube : screen.Board()) {
      SortTube t;
      t.capacity = tube->TopPosIndex;
      bool coveredRun = true;
      for (int i = 0; i < tube->GetBallsAmount(); ++i) {
        const BallController* ball = tube->balls[static_cast<size_t>(i)];
        t.balls.push_back(ball->GetColorIndex());
        coveredRun = coveredRun && ball->CoverShown();
        if (coveredRun) ++t.covered;
      }
      board.tubes.push_back(std::move(t));
    }
    return board;
  }

  bool TapTube(BottleController& tube) {
    Node* hit = Tap(engine_.Canvas(), CenterOf(tube.GetNode()));
    for (Node* n = hit; n; n = n->Parent())
      if (n == &tube.GetNode()) return true;
    return false;
  }

  bool PlayMove(GamePanel& screen, const SortMove& move) {
    const auto& tubes = screen.Board();
    const auto count = static_cast<int>(tubes.size());
    if (move.from < 0 || move.from >= count || move.to < 0 || move.to >= count)
      return Fail("the solver named a tube the board does not have");
    BottleController& from = *tubes[static_cast<size_t>(move.from)];
    BottleController& to = *tubes[static_cast<size_t>(move.to)];
    const int fromBefore = from.GetBallsAmount();
    const int toBefore = to.GetBallsAmount();
    if (!TapTube(from) || !TapTube(to))
      return Fail("a tap at tube " + std::to_string(move.from) + " or " + std::to_string(move.to) + " missed it");
    if (!Settle()) return Fail("the balls of a move never landed");
    if (from.GetBallsAmount() != fromBefore - move.count || to.GetBallsAmount() != toBefore + move.count)
      return Fail("move " + std::to_string(move.from) + "->" + std::to_string(move.to) + " did not move " +
                  std::to_string(move.count) + " balls");
    return true;
  }

  bool Fail(const std::string& why) {
    error_ = "level " + std::to_string(world_.Model().Data().CurrentLevel) + ": " + why;
    return false;
  }

  Engine& engine_;
  GameWorld& world_;
  BallSortSolver solver_;
  std::string error_;
  long moves_ = 0;
  long frames_ = 0;
  double solveSeconds_ = 0;
};

int Run(int levels) {
  const double rssAtLaunch = PeakRssMB();
  TempDir store;
  const auto start = BenchClock::now();
  int won = 0;
  double rssAfterStart = 0;
  long frames = 0, moves = 0;
  double solveSeconds = 0;
  {
    Engine engine(MakeEngineOptions(store.Path()));
    GameWorld world(engine, WorldOptions{});
    world.Start();
    engine.Step(kDt);
    rssAfterStart = PeakRssMB();
    SessionPlayer player(engine, world);
    for (; won < levels; ++won) {
      const int level = world.Model().Data().CurrentLevel;
      if (!player.WinCurrentLevel() || world.Model().Data().CurrentLevel != level + 1) {
        std::fprintf(stderr, "bench_session: %s\n",
                     player.error().empty() ? ("level " + std::to_string(level) + " did not advance").c_str()
                                            : player.error().c_str());
        return 1;
      }
      if ((won + 1) % 10 == 0) {
        size_t nodes = 0;
        engine.Canvas().Visit([&nodes](Node&) { ++nodes; });
        std::printf("resident after %d levels: %.1f MB (peak %.1f MB); nodes %zu, timed actions %zu, "
                    "cached resources %zu\n",
                    won + 1, RssMB(), PeakRssMB(), nodes, engine.GetScheduler().ActiveCount(),
                    engine.GetResources().CachedCount());
        std::fflush(stdout);
      }
      if (won + 1 < levels && !player.Continue()) {
        std::fprintf(stderr, "bench_session: %s\n", player.error().c_str());
        return 1;
      }
    }
    world.OnQuit();
    frames = player.frames();
    moves = player.moves();
    solveSeconds = player.solveSeconds();
  }
  const double seconds = SecondsSince(start);
  std::printf("levels won: %d (%ld moves, %ld frames = %.0f s of game time)\n", won, moves, frames,
              static_cast<double>(frames) * kDt);
  std::printf("wall time: %.3f s, of which solving %.3f s\n", seconds, solveSeconds);
  std::printf("levels per second: %.2f\n", static_cast<double>(won) / seconds);
  std::printf("peak RSS at launch: %.1f MB, after start-up: %.1f MB\n", rssAtLaunch, rssAfterStart);
  std::printf("peak RSS of the session: %.1f MB\n", PeakRssMB());
  return 0;
}

}  // namespace
}  // namespace Vesmora

int main(int argc, char** argv) {
  int levels = 20;
  if (argc > 1) levels = std::atoi(argv[1]);
  if (argc > 2 || levels <= 0 || levels > 10000) {
    std::fprintf(stderr, "usage: bench_session [LEVELS]  (1 to 10000)\n");
    return 2;
  }
  return Vesmora::Run(levels);
}
