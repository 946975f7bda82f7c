#include "app/web/BrowserMain.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "platform/App.h"
#include "platform/web/BrowserLoop.h"
#include "platform/web/BrowserStorage.h"

namespace Vesmora {
namespace {

// The folder of the browser's lasting storage where the preference store lives (the page starts
// reading it under this name while the game downloads: web/shell.html).
constexpr const char* kDataDir = "/vesmora-data";
// Nothing due for longer than this: the main loop rests instead of asking for every frame.
constexpr double kShortestRest = 0.05;

struct BrowserRun {
  Options options;
  std::unique_ptr<Game> game;
};

// clang-format off
EM_JS(char*, vesmora_page_query, (), {
  return stringToNewUTF8(window.location.search || "");
});
// The calendar's date comes from the page's own server: a page cannot read the Date header
// of another server's answer unless that server allows it, and every web server sends one.
// The mark keeps the page's service worker from answering it out of its cache.
EM_JS(char*, vesmora_page_date_url, (), {
  return stringToNewUTF8(location.origin + location.pathname + "?vesmora-date");
});
// A point of the page's start on its performance timeline (the browser's developer tools
// show it; bench/web_start.mjs reads them).
EM_JS(void, vesmora_mark, (const char* name), {
  if (performance.mark) performance.mark(UTF8ToString(name));
});
// The first frame is on the page: the moment the start-up benchmark reads, and the time to
// fetch what the first board did not need.
EM_JS(void, vesmora_first_frame, (), {
  Module.vesmoraFirstFrame = performance.now();
  if (performance.mark) performance.mark("vesmora-first-frame");
  if (Module.onVesmoraFirstFrame) Module.onVesmoraFirstFrame();
});

EM_JS(void, vesmora_page_started, (void* game, int ok), {
  if (performance.mark) performance.mark("vesmora-game-started");
  Module.vesmoraGame = game;
  Module.vesmoraStarted = ok ? "started" : "failed";
  if (Module.onVesmoraStarted) Module.onVesmoraStarted(Module.vesmoraStarted);
});
// clang-format on

std::string PageQuery() {
  char* q = vesmora_page_query();
  std::string query = q ? q : "";
  std::free(q);
  return query;
}

// A hidden page gets no animation frames; it saves as an app sent to the background does,
// since the player may close the tab next.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* arg) {
  auto* run = static_cast<BrowserRun*>(arg);
  if (!run->game) return EM_FALSE;
  if (e->hidden)
    run->game->EnterBackground();
  else
    run->game->LeaveBackground();
  return EM_FALSE;
}

void Pass(void* arg) {
  auto* run = static_cast<BrowserRun*>(arg);
  const double rest = run->game->Tick();
  if (rest >= kShortestRest) {
    run->game->Rest();
    BrowserLoop::Rest(rest);
  }
}

// The saved progress is in place: the game starts, draws its first frame at once (not at the
// next animation frame) and hands over to the browser's main loop.
void StartWhenStored(void* arg) {
  auto* run = static_cast<BrowserRun*>(arg);
  vesmora_mark("vesmora-game-start");
  run->game = std::make_unique<Game>(run->options);
  const bool ok = run->game->Start();
  vesmora_page_started(run->game.get(), ok ? 1 : 0);
  if (!ok) {
    std::fprintf(stderr, "vesmora: the game could not start in this page\n");
    return;
  }
  emscripten_set_visibilitychange_callback(run, EM_FALSE, OnVisibility);
  run->game->Tick();
  vesmora_first_frame();
  emscripten_set_main_loop_arg(Pass, run, 0, 0);
}

}  // namespace

int RunInBrowser() {
  auto run = std::make_unique<BrowserRun>();
  std::string error;
  // A page without options (the usual one) leaves the options as they are without the parser.
  const std::vector<std::string> args = OptionsFromQuery(PageQuery());
  if (!args.empty() && !ParseOptions(args, run->options, error)) {
    std::fprintf(stderr, "vesmora: %s; starting with the usual options\n", error.c_str());
    run->options = Options{};
  }
  run->options.dataDir = kDataDir;
  char* dateUrl = vesmora_page_date_url();
  run->options.calendarUrl = dateUrl ? dateUrl : "";
  std::free(dateUrl);
  // The game starts once the saved progress is read; then the page's animation frames drive
  // the loop while something moves, and with nothing due the loop rests until the next timer
  // or input. The run lives as long as the page (main returns, the page's runtime stays).
  BrowserStorage::Mount(kDataDir, StartWhenStored, run.release());
  return 0;
}

}  // namespace Vesmora

// The page's way into the console (the game opened with "?console"): one line in, the
// answer out as JSON text, which the caller frees with Module._free.
extern "C" EMSCRIPTEN_KEEPALIVE char* vesmora_console(void* game, const char* line) {
  if (!game || !line) return nullptr;
  const std::string answer = static_cast<Vesmora::Game*>(game)->Command(line);
  char* out = static_cast<char*>(std::malloc(answer.size() + 1));
  if (out) std::memcpy(out, answer.c_str(), answer.size() + 1);
  return out;
}

// The page says a later package's pictures (vesmora-screens.data, vesmora-skins.data) are in
// place: the next pass draws what was waiting for them.
extern "C" EMSCRIPTEN_KEEPALIVE void vesmora_assets_arrived() {
  Vesmora::App::AssetsArrived();
  Vesmora::BrowserLoop::Wake();
}
