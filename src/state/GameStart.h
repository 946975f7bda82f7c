#pragma once
// Brings the game up once per process (screen set-up, debug mode, player record, tables,
// device type, quality, splash, first screen) and then keeps what other parts read: the debug
// flag, the device type, the screen-shape factor and the daily calendar's date.

#include <functional>
#include <string>

#include "platform/Clock.h"
#include "state/GEnumDeviceType.h"

namespace Vesmora {

class Engine;

// What the sequence calls on the layers above it (wired by the game world).
struct StartSteps {
  std::function<void()> loadPlayer;          // the game model's LoadData
  std::function<bool()> loadTables;          // the tables' LoadData; false when one failed
  std::function<int()> currentLevel;         // the player's CurrentLevel
  std::function<void()> removeSplash;        // the bridge's RemoveSplash
  std::function<void()> startFirstLevel;     // StartLevel(true, 0)
  std::function<void()> openHome;            // the home screen on Common, no data
  std::function<void()> showBanner;          // the bridge's ShowBanner(true)
  std::function<bool()> markerInstalled;     // the marker-app check (debug mode)
};

class GameStart final {
 public:
  explicit GameStart(Engine& engine);

  // The start-up sequence; runs once.
  void Start(const StartSteps& steps);
  // The screen-shape class of this screen.
  static GEnumDeviceType CheckDeviceType(int width, int height, float dpi, class Log& log);

  bool isDebug = false;
  bool isDeleteAll = false;
  GEnumDeviceType gEnumDeviceType = GEnumDeviceType::None;
  DateTime TimeNow{1, 1, 1, 0, 0, 0, 0};  // the earliest date until the calendar reads the web's
  float chazhi = 1;

 private:
  Engine& engine_;
  bool started_ = false;
};

}  // namespace Vesmora
