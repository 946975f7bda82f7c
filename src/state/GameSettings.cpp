/*
 * Turns a JSON object text into a GameSettings by table lookup: each known key is paired with a
 * function that checks the value and stores it, and with the words that say what it accepts. Load
 * reads the file and hands its text to Parse, which starts from the defaults and walks the object
 * once. A checker writes its field only after the value has passed, so a refused value leaves the
 * default in place and the remaining keys are still applied. Failures show up only as log lines;
 * the caller gets a usable struct either way.
 */
#include "state/GameSettings.h"

#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace Vesmora {

using Json = nlohmann::json;

namespace {

using Apply = std::function<bool(GameSettings&, const Json&)>;

// The member pointer is captured by value, so one builder serves any text field. A number or null
// is refused, not converted.
Apply Text(std::string GameSettings::*field) {
  return [field](GameSettings& s, const Json& v) {
    if (!v.is_string()) return false;
    s.*field = v.get<std::string>();
    return true;
  };
}

// A Java class name ("com.example.Player"): letters, digits, "_", "$" and dots between parts.
Apply ClassName(std::string GameSettings::*field) {
  return [field](GameSettings& s, const Json& v) {
    if (!v.is_string()) return false;
    const std::string name = v.get<std::string>();
    bool partStart = true;
    for (char c : name) {
      // The cast keeps isalnum defined for bytes above 127, which a plain char may hold as
      // negative values.
      const bool word = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
      // A dot is refused where a part should start, so ".a" and "a..b" fail. For "a.b" partStart
      // runs true, false, true, false and the name passes.
      if (c == '.' ? partStart : !word) return false;
      partStart = c == '.';
    }
    if (partStart) return false;  // empty, or ends with a dot
    s.*field = name;
    return true;
  };
}

bool HasScheme(const std::string& text, const std::string& scheme) {
  if (text.size() < scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != scheme[i]) return false;
  return true;
}

// An address the game opens or fetches: only the schemes given (lower case, with the colon);
// anything else (file:, javascript:, a local path) would reach the machine, not a web page.
Apply Address(std::string GameSettings::*field, std::vector<std::string> schemes) {
  return [field, schemes](GameSettings& s, const Json& v) {
    if (!v.is_string()) return false;
    const std::string text = v.get<std::string>();
    for (const std::string& scheme : schemes) {
      if (HasScheme(text, scheme)) {
        s.*field = text;
        return true;
      }
    }
    return false;
  };
}

// Timeouts: a positive whole number of milliseconds.
Apply Millis(int GameSettings::*field) {
  return [field](GameSettings& s, const Json& v) {
    if (!v.is_number_integer()) return false;
    const auto ms = v.get<long long>();
    // 3600000 passes; 0 and 3600001 do not. An unsigned value too large for long long has turned
    // negative by now and is refused too, and the upper bound makes the cast to int lossless.
    if (ms <= 0 || ms > 3'600'000) return false;
    s.*field = static_cast<int>(ms);
    return true;
  };
}

Apply Flag(bool GameSettings::*field) {
  return [field](GameSettings& s, const Json& v) {
    if (!v.is_boolean()) return false;
    s.*field = v.get<bool>();
    return true;
  };
}

// Built on the first call and shared afterwards. The phrase beside each checker completes "must be
// ..." in Parse's error, so change the two together.
const std::map<std::string, std::pair<Apply, const char*>>& Keys() {
  static const std::map<std::string, std::pair<Apply, const char*>> keys = {
      {"calendarUrl", {Address(&GameSettings::calendarUrl, {"https:", "http:"}), "an https: or http: address"}},
      {"updateUrl", {Address(&GameSettings::updateUrl, {"https:", "http:"}), "an https: or http: address"}},
      {"updateAppId", {Text(&GameSettings::updateAppId), "a text"}},
      {"appVersion", {Text(&GameSettings::appVersion), "a text"}},
      {"markerPackage", {Text(&GameSettings::markerPackage), "a text"}},
      {"playerClass", {ClassName(&GameSettings::playerClass), "a Java class name"}},
      {"feedbackMail", {Text(&GameSettings::feedbackMail), "a text"}},
      {"termsUrl", {Address(&GameSettings::termsUrl, {"https:", "http:", "mailto:"}), "an https:, http: or mailto: address"}},
      {"privacyUrl", {Address(&GameSettings::privacyUrl, {"https:", "http:", "mailto:"}), "an https:, http: or mailto: address"}},
      {"connectTimeoutMs", {Millis(&GameSettings::connectTimeoutMs), "a positive int of at most 3600000"}},
      {"requestTimeoutMs", {Millis(&GameSettings::requestTimeoutMs), "a positive int of at most 3600000"}},
      {"debug", {Flag(&GameSettings::debug), "a bool"}},
  };
  return keys;
}

}  // namespace

GameSettings GameSettings::Parse(const std::string& text, Log& log) {
  GameSettings settings;
  // With exceptions off, malformed text gives a discarded value, which is not an object either, so
  // one test covers both cases.
  const Json obj = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!obj.is_object()) {
    log.Error("Settings: the text is not a JSON object; every setting keeps its default");
    return settings;
  }
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    auto key = Keys().find(it.key());
    if (key == Keys().end()) {
      log.Warning("Settings: unknown key \"" + it.key() + "\" ignored");
      continue;
    }
    const auto& [apply, kind] = key->second;
    if (!apply(settings, it.value()))
      log.Error("Settings: \"" + it.key() + "\" must be " + kind + "; it keeps its default");
  }
  return settings;
}

GameSettings GameSettings::Load(const std::string& path, Log& log) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log.Error("Settings: cannot read \"" + path + "\"; every setting keeps its default");
    return GameSettings();
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), log);
}

}  // namespace Vesmora
