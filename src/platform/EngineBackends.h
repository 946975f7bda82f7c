#pragma once
// The platform's backends for the engine's services, chosen by the composition root: the
// desktop app hands in SQLite, libcurl and SDL2_mixer; a browser or Android build hands in
// its own. A service without a factory gets a portable stand-in (preferences in memory, HTTP
// that fails every request, silence), so the engine itself names no platform library.

#include <functional>
#include <memory>
#include <string>

namespace Vesmora {

class Log;
class Prefs;
class Http;
class Audio;

// What a backend may need to know when the engine creates it.
struct BackendContext {
  std::string dataDir;    // where the preference store lives; ":memory:" for none on disk
  std::string assetsDir;  // the asset folder in use (sounds are under it)
  bool audio = false;     // open an audio device at once
  Log& log;
};

struct EngineBackends {
  std::function<std::unique_ptr<Prefs>(const BackendContext&)> prefs;
  std::function<std::unique_ptr<Http>(const BackendContext&)> http;
  std::function<std::unique_ptr<Audio>(const BackendContext&)> audio;
};

}  // namespace Vesmora
