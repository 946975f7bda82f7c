/*
 * Supplies factories for the engine's preferences, HTTP and sound, each run later with the context
 * the engine passes in.
 */
#include "platform/DesktopBackends.h"

#include <filesystem>
#include <system_error>

#include "platform/CurlHttp.h"
#include "platform/Log.h"
#include "platform/MixerAudio.h"
#include "platform/Prefs.h"

namespace Vesmora {
namespace {

std::string PrefsPath(const BackendContext& c) {
  // This name asks for a store in memory, so no folder may be created for it.
  if (c.dataDir == ":memory:") return c.dataDir;
  if (c.dataDir.empty()) {
    c.log.Warning("Engine: no data folder given; preferences are kept in memory only");
    return ":memory:";
  }
  std::error_code ec;
  std::filesystem::create_directories(c.dataDir, ec);
  // A failure here is only logged; the path is still returned, and opening the store is attempted
  // regardless.
  if (ec) c.log.Warning("Engine: cannot create data folder " + c.dataDir + ": " + ec.message());
  return c.dataDir + "/prefs.sqlite3";
}

}  // namespace

EngineBackends DesktopBackends() {
  EngineBackends b;
  b.prefs = [](const BackendContext& c) { return OpenSqlitePrefs(PrefsPath(c), c.log); };
  b.http = [](const BackendContext& c) -> std::unique_ptr<Http> {
    return std::make_unique<CurlHttp>(c.log);
  };
  b.audio = [](const BackendContext& c) -> std::unique_ptr<Audio> {
    return std::make_unique<MixerAudio>(c.assetsDir + "/sounds", c.log, c.audio);
  };
  return b;
}

}  // namespace Vesmora
