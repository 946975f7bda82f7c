#pragma once
// Where the game's outside addresses and a few switches come from: a JSON object given with
// `--settings FILE`. A missing key keeps its default; an unknown key is a warning; a value of
// the wrong type is an error and keeps that key's default; a file that cannot be read or is
// not a JSON object is an error and keeps every default.
// The default addresses are the project's own example hosts (".example" never resolves to a
// real site), so a build without a settings file never talks to anyone else's server.

#include <string>

namespace Vesmora {

class Log;

struct GameSettings {
  // Its Date header dates the calendar: Google's connectivity check, an empty answer with a Date
  // header that every Android device asks for (see README).
  std::string calendarUrl = "https://www.gstatic.com/generate_204";
  std::string updateUrl = "https://update.vesmora.example:443"; // scheme, host and port
  std::string updateAppId = "vesmora-puzzle";
  std::string appVersion = VESMORA_VERSION;
  std::string markerPackage = "com.dravon.matchtestmode";      // installed: debug mode
  // Android: the Java class whose static field "currentActivity" holds the activity.
  std::string playerClass = "com.vesmora.puzzle.VesmoraActivity";
  std::string feedbackMail = "feedback@vesmora.example";
  std::string termsUrl = "https://www.vesmora.example/terms";
  std::string privacyUrl = "https://www.vesmora.example/privacy";
  int connectTimeoutMs = 10000;
  int requestTimeoutMs = 20000;
  bool debug = false;  // turns debug mode on, as --debug does

  // Applies the keys of a JSON object text over the defaults (see above).
  static GameSettings Parse(const std::string& text, Log& log);
  // Reads and parses a file; every default when it cannot be read.
  static GameSettings Load(const std::string& path, Log& log);
};

}  // namespace Vesmora
