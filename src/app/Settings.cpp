/*
 * Starts from the compiled-in defaults and lays the keys of a JSON object over them. The whole
 * file is read as text first and then applied key by key, so a bad entry costs only itself, while
 * text that does not parse changes nothing.
 */
#include "app/Settings.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "platform/Log.h"

namespace Vesmora {

void ApplySettingsJson(const std::string& text, const std::string& source, Settings& s, Log& log) {
  // The false argument turns parse exceptions off: bad text comes back as a discarded value, which
  // the next check catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log.Error("settings " + source + " is not a JSON object; the defaults are used");
    return;
  }
  using Field = std::variant<std::string*, long*>;
  // Each key leads to a pointer into `s`, and the pointer's type decides what is accepted: strings
  // for one, integers from 0 to 3600000 (an hour in milliseconds) for the other.
  const std::map<std::string, Field> fields = {
      {"calendarUrl", &s.calendarUrl},     {"updateUrl", &s.updateUrl},
      {"updateAppId", &s.updateAppId},     {"appVersion", &s.appVersion},
      {"markerPackage", &s.markerPackage}, {"feedbackMail", &s.feedbackMail},
      {"termsUrl", &s.termsUrl},           {"privacyUrl", &s.privacyUrl},
      {"connectTimeoutMs", &s.connectTimeoutMs}, {"requestTimeoutMs", &s.requestTimeoutMs}};
  for (auto& [key, value] : j.items()) {
    auto f = fields.find(key);
    if (f == fields.end()) {
      log.Warning("settings " + source + ": unknown key \"" + key + "\" is ignored");
      continue;
    }
    if (auto* str = std::get_if<std::string*>(&f->second)) {
      if (value.is_string()) {
        **str = value.get<std::string>();
        continue;
      }
    } else if (value.is_number_integer() && value.get<long long>() >= 0 &&
               value.get<long long>() <= 3600000) {
      *std::get<long*>(f->second) = static_cast<long>(value.get<long long>());
      continue;
    }
    // For a timeout, 5000 is stored, while -1, 2.5 and 3600001 end here.
    log.Warning("settings " + source + ": \"" + key + "\" has a value of the wrong kind (" +
                value.dump() + "); the default is kept");
  }
}

Settings LoadSettings(const std::string& path, Log& log) {
  Settings s;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log.Error("settings file " + path + " could not be read; the defaults are used");
    return s;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ApplySettingsJson(text.str(), path, s, log);
  return s;
}

}  // namespace Vesmora
