/*
 * Installs three callbacks, two on the game model and one on the sound manager, that capture the
 * bridge objects by reference and run later, when their owners call them.
 */
#include "bridge/ConnectStateHooks.h"

#include <string>
#include <vector>

#include "bridge/AndroidUnits.h"
#include "bridge/EventParamType.h"
#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/GameFireBaseReport.h"
#include "state/AudioManager.h"
#include "state/GameModel.h"

namespace Vesmora {

void ConnectStateHooks(GameModel& model, AudioManager& audio, AndroidUnits& bridge, GameFireBaseReport& report) {
  model.SetBannerHook([&bridge](bool show) { bridge.ShowBanner(show); });
  model.SetLevelOutHook([&report](int currentLevel) {
    // The level goes as text, which selects the string overload of ReportEvent; Int tells the host
    // to read it as a number.
    report.ReportEvent(FireBaseAnalyticConst::OutGame, {FireBaseAnalyticConst::level},
                       std::vector<std::string>{std::to_string(currentLevel)}, {EventParamType::Int});
  });
  audio.SetVibrateHook([&bridge] { bridge.ShortVibrate(); });
}

}  // namespace Vesmora
