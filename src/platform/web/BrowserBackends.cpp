/*
 * Builds the table of factories for preferences, HTTP and audio; each lambda creates its backend
 * from the context passed when it is called, not when the table is made.
 */
#include "platform/web/BrowserBackends.h"

#include "platform/FilePrefs.h"
#include "platform/Log.h"
#include "platform/MemoryPrefs.h"
#include "platform/MixerAudio.h"
#include "platform/web/BrowserAudio.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/FetchHttp.h"

namespace Vesmora {

EngineBackends BrowserBackends() {
  EngineBackends b;
  b.prefs = [](const BackendContext& c) -> std::unique_ptr<Prefs> {
    if (c.dataDir.empty() || c.dataDir == ":memory:") {
      c.log.Warning("Engine: no data folder given; preferences are kept in memory only");
      return std::make_unique<MemoryPrefs>();
    }
    // The callback starts the copy to IndexedDB; without it the file would live only in the page's
    // memory and be gone after a reload.
    return std::make_unique<FilePrefs>(c.dataDir + "/prefs.json", c.log, [] { BrowserStorage::Persist(); });
  };
  b.http = [](const BackendContext& c) -> std::unique_ptr<Http> { return std::make_unique<FetchHttp>(c.log); };
  b.audio = [](const BackendContext& c) -> std::unique_ptr<Audio> {
    return std::make_unique<BrowserAudio>(std::make_unique<MixerAudio>(c.assetsDir + "/sounds", c.log, c.audio));
  };
  return b;
}

}  // namespace Vesmora
