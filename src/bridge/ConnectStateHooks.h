#pragma once
// Wires the state layer's hooks to the bridge, for the composition root: the game model hides
// the banner through the bridge when ads are removed and reports "level_out" before its pause
// save; the sound manager vibrates through the bridge. The bridge objects must outlive the
// model and the sound manager (or be disconnected by destroying those first).

namespace Vesmora {

class GameModel;
class AudioManager;
class AndroidUnits;
class GameFireBaseReport;

void ConnectStateHooks(GameModel& model, AudioManager& audio, AndroidUnits& bridge, GameFireBaseReport& report);

}  // namespace Vesmora
