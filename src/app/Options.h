#pragma once
// The command line of the game binary.

#include <cstdint>
#include <string>
#include <vector>

namespace Vesmora {

struct Options {
  bool headless = false;      // no window: fixed steps, the null renderer
  bool console = false;       // commands on standard input, JSON answers on standard output
  bool host = false;          // a scripted Android host from the very start
  bool debug = false;         // debug mode, whatever packages are installed
  bool exitAfterFirstFrame = false;
  bool help = false;
  std::string dataDir;        // empty: the user's preference folder
  std::string tablesDir;      // empty: the shipped tables
  std::string settingsFile;   // empty: the built-in settings
  std::string calendarUrl;    // not on the command line: a browser page's own server (empty: the settings')
  std::uint64_t seed = 0;     // 0: seeded from the system
  int screenWidth = 0;        // 0: the window's (or the reference canvas when headless)
  int screenHeight = 0;
  float dpi = 0;              // 0: the display's
};

// False, with a message naming the bad option, when the command line cannot be read.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
// The options a browser page's address may carry ("?console&debug&seed=7"), as command-line
// words for ParseOptions; anything else in the query is left out, and no path is ever taken
// from it.
std::vector<std::string> OptionsFromQuery(const std::string& query);
// The --help text.
std::string UsageText();

}  // namespace Vesmora
