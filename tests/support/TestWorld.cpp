/*
 * Builds a headless engine and a game world on it from one options struct, then lets a test step
 * frames, look nodes up by path, tap them and play boards of its own. The engine is made before
 * the world and outlives it. PlayBoard hands its level to the game manager as a raw pointer, so
 * this object keeps the level alive for as long as the game may read it.
 */
#include "support/TestWorld.h"

#include "content/LevelData.h"
#include "core/BallController.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "content/LoadTable.h"
#include "state/GameModel.h"
#include "state/GameSettings.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "bridge/NativeHost.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/PanelManager.h"
#include "platform/DesktopBackends.h"

namespace Vesmora {

namespace {
EngineOptions MakeEngineOptions(const TestWorldOptions& o) {
  EngineOptions e;
  e.dataDir = o.dataDir;
  e.tablesDir = o.tablesDir;
  e.seed = o.seed;
  e.audio = false;
  e.echoLog = false;
  e.unixTime = o.unixTime;
  e.systemOffset = false;
  e.utcOffsetMinutes = 0;
  e.device.screenWidth = o.screenWidth;
  e.device.screenHeight = o.screenHeight;
  e.backends = DesktopBackends();
  // The test's factory replaces only the preference store; the other backends stay the desktop
  // ones.
  if (o.prefs) e.backends.prefs = o.prefs;
  return e;
}
}  // namespace

TestWorld::TestWorld(const TestWorldOptions& options)
    : engine_(std::make_unique<Engine>(MakeEngineOptions(options))) {
  WorldOptions w;
  w.debug = options.debug;
  w.host = options.host;
  // Goes in before the world exists, so that start-up or loading below finds the record.
  if (!options.storedRecord.empty()) engine_->GetPrefs().Set("PlayerData", options.storedRecord);
  world_ = std::make_unique<GameWorld>(*engine_, w);
  // Tests never reach outside: the home screen's update check and the calendar meet a closed
  // loopback port.
  world_->Settings().updateUrl = "http://127.0.0.1:1";
  world_->Settings().calendarUrl = "http://127.0.0.1:1";
  if (options.start) {
    world_->Start();
    if (options.firstFrame) world_->FirstFrameShown();
  } else {
    // What start-up loads, without opening a screen.
    world_->Load();
  }
}

TestWorld::~TestWorld() {
  // Left to member order, board_ would go first, as it is declared last. Resetting by hand keeps
  // it until the world, whose manager points at it, is gone.
  world_.reset();
  engine_.reset();
}

void TestWorld::Advance(float seconds) {
  // The added 0.5 rounds to whole frames: 1/60 s gives one step instead of risking none through
  // truncation, and 0.1 s gives six.
  const int steps = static_cast<int>(seconds * 60.f + 0.5f);
  for (int i = 0; i < steps; ++i) engine_->Step(1.f / 60.f);
}

Node* TestWorld::Find(const std::string& path) const {
  const auto slash = path.find('/');
  // Without a slash substr takes the whole string, so "Toast" gives the panel's root, while
  // "Toast/BG/Text" looks for "BG/Text" below it.
  const std::string panel = path.substr(0, slash);
  Panel* p = engine_->Panels().Find(panel);
  if (!p) return nullptr;
  if (slash == std::string::npos) return &p->Root();
  return p->Root().Find(path.substr(slash + 1));
}

Node* TestWorld::Tap(const std::string& path) {
  Node* node = Find(path);
  if (!node) return nullptr;
  // The lookup only supplies the point. The canvas decides who takes the tap, so a node lying on
  // top is returned instead of this one.
  return Vesmora::Tap(engine_->Canvas(), CenterOf(*node));
}

GamePanel& TestWorld::PlayBoard(std::vector<std::vector<int>> rowsTopFirst, int bottleCount, int height,
                                int levelType) {
  // This frees the previous board, so the manager's pointer has to be set again before a frame
  // runs.
  board_ = std::make_unique<LevelData>(0, bottleCount, height, levelType, BoardRows(rowsTopFirst));
  GameManager& m = world_->Manager();
  m.mCurrentLevelData = board_.get();
  m.LevelHeight = height;
  m.FirstBottle = -1;
  // An open game screen is refreshed in place; otherwise a new one is opened with the same board
  // as its data.
  if (GamePanel* screen = Screen()) {
    screen->RefreshLevel();
  } else {
    auto data = std::make_shared<GamePanelData>();
    data->mCurrentLevelData = board_.get();
    engine_->Panels().Open(GamePanel::kName, Layer::Common, data);
  }
  return *Screen();
}

GamePanel* TestWorld::Screen() const { return engine_->Panels().Find<GamePanel>(GamePanel::kName); }

BottleController& TestWorld::Tube(int index) const { return *Screen()->Board().at(static_cast<size_t>(index)); }

std::vector<int> TestWorld::Colours(int index) const {
  std::vector<int> out;
  const BottleController& tube = Tube(index);
  for (int i = 0; i < tube.GetBallsAmount(); ++i) out.push_back(tube.balls[static_cast<size_t>(i)]->GetColorIndex());
  return out;
}

}  // namespace Vesmora
