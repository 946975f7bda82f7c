#pragma once
// A fresh headless game for one test: an engine with an in-memory preference store, silent
// audio and a fixed clock and seed, and the game world on it. Helpers step the frame loop and
// tap nodes through the real input path.

#include <memory>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "platform/Engine.h"
#include "platform/EngineBackends.h"

namespace Vesmora {

class Node;
class NativeHost;
class BottleController;
class GamePanel;
struct LevelData;

struct TestWorldOptions {
  std::string tablesDir;  // empty: the shipped tables
  bool debug = false;
  std::uint64_t seed = 7;
  std::int64_t unixTime = 1798156800;  // 2026-12-25 00:00:00 UTC
  int screenWidth = 1080;
  int screenHeight = 1920;
  // Run the real start-up sequence (first screen, banner) instead of only loading.
  bool start = false;
  // With `start`: the first frame follows at once (what comes after it at start-up runs).
  bool firstFrame = true;
  // Present as the Android host from the very start (before start-up runs).
  NativeHost* host = nullptr;
  // The preference store's folder (":memory:" keeps it in memory).
  std::string dataDir = ":memory:";
  // A stored player record to start from (the preference "PlayerData").
  std::string storedRecord;
  // A preference store of the test's own instead of the one dataDir names.
  std::function<std::unique_ptr<Prefs>(const BackendContext&)> prefs;
};

class TestWorld final {
 public:
  explicit TestWorld(const TestWorldOptions& options = {});
  ~TestWorld();

  Engine& engine() { return *engine_; }
  GameWorld& world() { return *world_; }

  // Runs the frame loop for `seconds` in steps of 1/60 s.
  void Advance(float seconds);
  // A tap at the centre of the node at `path` (panel name first) through the input path;
  // returns the node that took it, or null.
  Node* Tap(const std::string& path);
  Node* Find(const std::string& path) const;

  // Opens the game screen on a board of our own (tubes of `height`), not from the tables.
  GamePanel& PlayBoard(std::vector<std::vector<int>> rowsTopFirst, int bottleCount, int height = 4,
                       int levelType = 0);
  GamePanel* Screen() const;
  BottleController& Tube(int index) const;
  // The colours of a tube, bottom to top.
  std::vector<int> Colours(int index) const;

 private:
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<GameWorld> world_;
  std::unique_ptr<LevelData> board_;
};

}  // namespace Vesmora
