// The game's entry point: reads the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#ifdef __ANDROID__
#include <SDL_main.h>  // SDL's Android activity calls the game's main as SDL_main
#endif
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserMain.h"
#endif

#ifdef __EMSCRIPTEN__
// A page has no command line: its address says what it wants.
int main() { return Vesmora::RunInBrowser(); }
#else
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Vesmora::Options options;
  std::string error;
  if (!Vesmora::ParseOptions(args, options, error)) {
    std::fprintf(stderr, "vesmora: %s (see --help)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(Vesmora::UsageText().c_str(), stdout);
    return 0;
  }
  Vesmora::Game game(options);
  if (!game.Start()) return 1;
  return game.Run();
}
#endif
