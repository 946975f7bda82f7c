/*
 * Runs the start-up steps in a fixed order, calling the layers above through the optional
 * functions in StartSteps, and leaves the debug flag, device type and shape factor in public
 * fields. Debug mode is settled before the player record is loaded, because it decides whether the
 * log falls silent and whether stored data may be wiped. The level taken from the loaded record
 * then chooses between the first level and the home screen.
 */
#include "state/GameStart.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Letterbox.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "state/DevicePerformanceUtil.h"

namespace Vesmora {

GameStart::GameStart(Engine& engine) : engine_(engine) {}

GEnumDeviceType GameStart::CheckDeviceType(int width, int height, float dpi, Log& log) {
  const float ratio = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f;
  log.Info(Format("Resolution————{0} * {1}  Crown Proportion:{2}", width, height, ratio));
  if (ratio <= 0.5f) return GEnumDeviceType::LongPhone;
  const long long squares = static_cast<long long>(width) * width + static_cast<long long>(height) * height;
  // The diagonal in inches: 1536 by 2048 pixels at 264 dpi gives 2560 / 264, about 9.7, a Pad. An
  // unknown dpi gives 0 and therefore Phone.
  const double inches = dpi > 0 ? std::sqrt(static_cast<double>(squares)) / dpi : 0.0;
  return inches >= 7.0 ? GEnumDeviceType::Pad : GEnumDeviceType::Phone;
}

void GameStart::Start(const StartSteps& steps) {
  if (started_) return;
  started_ = true;
  Log& log = engine_.GetLog();
  const DeviceInfo& screen = engine_.GetDevice().Info();
  // The shape of the canvas, matched on width: the screen's own shape from 3:4 up, 3:4 for a
  // wider window (which gets side bars).
  chazhi = Letterbox::Fit(screen.screenWidth, screen.screenHeight).canvasHeight / kCanvasWidth / 1.77f;
  isDebug = steps.markerInstalled && steps.markerInstalled();
  if (!isDebug) {
    log.SetLevel(LogLevel::None);
    isDeleteAll = false;
  } else if (isDeleteAll) {
    // Must come before loadPlayer, which would otherwise read the record about to be deleted.
    engine_.GetPrefs().DeleteAll();
  }
  if (steps.loadPlayer) steps.loadPlayer();
  if (steps.loadTables && !steps.loadTables()) {
    log.Engine("Some content tables could not be read; see the errors above");
  }
  gEnumDeviceType = CheckDeviceType(screen.screenWidth, screen.screenHeight, screen.dpi, log);
  DevicePerformanceUtil::ModifySettingsBasedOnPerformance(engine_.GetDevice(), log);
  if (steps.removeSplash) steps.removeSplash();
  const int level = steps.currentLevel ? steps.currentLevel() : 1;
  if (level == 1) {
    if (steps.startFirstLevel) steps.startFirstLevel();
  } else if (steps.openHome) {
    steps.openHome();
  }
  if (level > 1 && steps.showBanner) steps.showBanner();
}

}  // namespace Vesmora
