#pragma once
// The game's settings: web addresses, the update service's application id, the debug-marker
// package name, the contact addresses and the HTTP timeouts. Read from --settings FILE, a
// JSON object; a missing key keeps its default, an unknown key or a value of the wrong type
// is a warning in the log, and an unreadable file leaves every default with an error line.

#include <string>

namespace Vesmora {

class Log;

struct Settings {
  std::string calendarUrl = "https://www.google.com/";  // any server whose Date header is right
  std::string updateUrl = "https://update.vesmora-puzzle.com";
  std::string updateAppId = "vesmora-puzzle";
  std::string appVersion = VESMORA_VERSION;
  std::string markerPackage = "com.dravon.matchtestmode";
  std::string feedbackMail = "feedback@vesmora-puzzle.com";
  std::string termsUrl = "https://www.vesmora-puzzle.com/terms.html";
  std::string privacyUrl = "https://www.vesmora-puzzle.com/privacy.html";
  long connectTimeoutMs = 5000;
  long requestTimeoutMs = 10000;
};

// Applies the keys of a JSON object text over `settings`; `source` names it in log lines.
void ApplySettingsJson(const std::string& text, const std::string& source, Settings& settings,
                       Log& log);
// Reads the file and applies it; a missing or unreadable file is an error in the log.
Settings LoadSettings(const std::string& path, Log& log);

}  // namespace Vesmora
