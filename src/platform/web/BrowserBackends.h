#pragma once
// The browser's backends: the preference store as a file in the browser's lasting storage
// (copied to IndexedDB after every write), HTTP through the page's fetch, sounds through
// SDL2_mixer on the page's audio.

#include "platform/EngineBackends.h"

namespace Vesmora {

EngineBackends BrowserBackends();

}  // namespace Vesmora
