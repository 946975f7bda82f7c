/*
 * Turns command-line arguments into an Options value and a query string into such arguments.
 * ParseOptions walks the arguments once, setting a flag or passing the next argument to the
 * option's parser, and stops at the first mistake with a message in error. Fields set before the
 * mistake stay set, so the result is to be used only on true. OptionsFromQuery yields arguments in
 * the form ParseOptions takes.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "content/LoadTable.h"

namespace Vesmora {
namespace {

bool ParseScreen(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // Each number must end exactly where its part does. "540x960" gives 540 and 960; "540x960x2"
  // fails because the second number stops at the next x. The numbers are written even if the range
  // check then fails, as with "0x960".
  auto a = std::from_chars(begin, begin + x, w);
  auto b = std::from_chars(begin + x + 1, end, h);
  return a.ec == std::errc() && a.ptr == begin + x && b.ec == std::errc() && b.ptr == end &&
         w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  // from_chars takes no leading space or sign here and reports a number too large for 64 bits, so
  // "", "-1" and "12a" all fail, the last through the end check.
  auto r = std::from_chars(text.data(), text.data() + text.size(), seed);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ParseDpi(const std::string& text, float& dpi) {
  try {
    size_t used = 0;
    // stof throws on text without a number or out of range, and stops at the first character it
    // cannot use: "320dpi" gives 3 used of 6 and fails. It also accepts "inf" and "nan", hence the
    // finite check.
    dpi = std::stof(text, &used);
    return used == text.size() && std::isfinite(dpi) && dpi > 0 && dpi < 10000;
  } catch (const std::exception&) {
    return false;
  }
}

// A folder given for the tables must hold all six: a missing one would quietly come from the
// shipped tables instead, and the board played would not be the one asked for.
bool CheckTablesDir(const std::string& dir, std::string& error) {
  // With an error code the file checks answer false instead of throwing, so a folder that cannot
  // be read is reported like a missing one.
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    error = "--tables " + dir + ": not a folder";
    return false;
  }
  for (const char* name : {LoadTable::kLevel, LoadTable::kSpecialLevel, LoadTable::kCollection,
                           LoadTable::kDaily, LoadTable::kChallengeReward, LoadTable::kActivityReward}) {
    const std::filesystem::path file = std::filesystem::path(dir) / (std::string(name) + ".json");
    if (!std::filesystem::is_regular_file(file, ec)) {
      error = "--tables " + dir + ": " + file.filename().string() + " is missing";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  const std::map<std::string, bool*> flags = {
      {"--headless", &out.headless}, {"--console", &out.console}, {"--host", &out.host},
      {"--debug", &out.debug}, {"--exit-after-first-frame", &out.exitAfterFirstFrame},
      {"--help", &out.help}, {"-h", &out.help}};
  using Setter = std::function<bool(const std::string&)>;
  const std::map<std::string, Setter> valued = {
      {"--data-dir", [&](const std::string& v) { out.dataDir = v; return !v.empty(); }},
      {"--tables", [&](const std::string& v) { out.tablesDir = v; return !v.empty(); }},
      {"--settings", [&](const std::string& v) { out.settingsFile = v; return !v.empty(); }},
      {"--seed", [&](const std::string& v) { return ParseSeed(v, out.seed); }},
      {"--screen", [&](const std::string& v) { return ParseScreen(v, out.screenWidth, out.screenHeight); }},
      {"--dpi", [&](const std::string& v) { return ParseDpi(v, out.dpi); }}};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (auto f = flags.find(a); f != flags.end()) {
      *f->second = true;
      continue;
    }
    auto v = valued.find(a);
    if (v == valued.end()) {
      error = "unknown option " + a;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return false;
    }
    // The next argument is the value whatever it looks like: "--data-dir --console" names a folder
    // "--console" and does not turn the console on.
    if (!v->second(args[++i])) {
      error = "bad value for " + a + ": " + args[i];
      return false;
    }
  }
  // Checked after the loop, so when --tables is given twice only the last folder has to be
  // complete.
  if (!out.tablesDir.empty() && !CheckTablesDir(out.tablesDir, error)) return false;
  return true;
}

// Only console, debug and seed can be set this way; other names are dropped without an error.
// "?console&seed=42&x=1" gives --console, --seed and 42, while "console=1" and a bare "seed" give
// nothing.
std::vector<std::string> OptionsFromQuery(const std::string& query) {
  std::vector<std::string> args;
  size_t start = query.empty() || query[0] != '?' ? 0 : 1;
  while (start < query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string item = query.substr(start, end - start);
    start = end + 1;
    const size_t eq = item.find('=');
    const std::string name = item.substr(0, eq);
    if ((name == "console" || name == "debug") && eq == std::string::npos) {
      args.push_back("--" + name);
    } else if (name == "seed" && eq != std::string::npos) {
      args.push_back("--seed");
      args.push_back(item.substr(eq + 1));
    }
  }
  return args;
}

std::string UsageText() {
  return "usage: vesmora [options]\n"
         "  --headless                 run without a window (fixed 1/60 s steps)\n"
         "  --console                  read commands on standard input, answer JSON lines\n"
         "  --data-dir DIR             where the preference store lives\n"
         "  --tables DIR               a folder with the six content tables to use instead\n"
         "  --settings FILE            a JSON object of settings (see README.md)\n"
         "  --seed N                   seed of the random source\n"
         "  --host                     a scripted Android host is present from the start\n"
         "  --debug                    debug mode\n"
         "  --screen WxH               the screen size the game believes it has\n"
         "  --dpi N                    the screen density the game believes it has\n"
         "  --exit-after-first-frame   quit once the first frame is presented\n"
         "  --help                     this text\n";
}

}  // namespace Vesmora
