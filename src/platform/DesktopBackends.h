#pragma once
// The desktop's backends: the preference store as a SQLite file in the data folder, HTTP on
// libcurl, sounds through SDL2_mixer.

#include "platform/EngineBackends.h"

namespace Vesmora {

EngineBackends DesktopBackends();

}  // namespace Vesmora
