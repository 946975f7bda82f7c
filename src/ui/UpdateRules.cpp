/*
 * Turns the service's answer into a decision without touching the screen or the player record.
 * ParseProductInfo checks only the shape of the JSON and keeps the fields as text; DecideUpdate
 * reads the numbers out of them, and a number it needs but cannot read means no prompt.
 */
#include "ui/UpdateRules.h"

#include <charconv>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Clock.h"

namespace Vesmora {

namespace {

// A decimal integer with optional sign and surrounding blanks, as the service writes them.
std::optional<int> ParseInt(const std::string& text) {
  size_t b = text.find_first_not_of(" \t");
  size_t e = text.find_last_not_of(" \t");
  // Empty or all blanks: b and e are no offsets then.
  if (b == std::string::npos) return std::nullopt;
  const char* first = text.data() + b;
  const char* last = text.data() + e + 1;
  // from_chars accepts a minus sign but not a plus.
  if (*first == '+') ++first;
  int v = 0;
  auto [p, ec] = std::from_chars(first, last, v);
  // Stopping short of the end rejects "3a"; a number too large for int fails through ec.
  if (ec != std::errc() || p != last || first == last) return std::nullopt;
  return v;
}

std::vector<std::string> SplitDots(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    // At the last part dot is npos, and the huge count makes substr take the rest. Empty text
    // gives one empty part.
    parts.push_back(text.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

// False only for a value that is present and not a text; a missing or null one leaves `out` as it
// was.
bool Field(const nlohmann::json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::optional<ProductInfo> ParseProductInfo(const std::string& body) {
  // The false makes broken JSON come back as a discarded value instead of an exception.
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  ProductInfo info;
  if (!Field(j, "product_id", info.product_id) || !Field(j, "version", info.version) ||
      !Field(j, "min_version", info.min_version) || !Field(j, "show_interval", info.show_interval) ||
      !Field(j, "force_interval", info.force_interval)) {
    return std::nullopt;
  }
  return info;
}

UpdatePrompt DecideUpdate(const ProductInfo& info, const std::string& installedVersion) {
  // Read first: without a usable interval even a forced update is not asked for.
  const std::optional<int> interval = ParseInt(info.show_interval);
  if (!interval) return UpdatePrompt::None;
  const auto min = SplitDots(info.min_version);
  const auto latest = SplitDots(info.version);
  const auto installed = SplitDots(installedVersion);
  if (min.size() < 3 || latest.size() < 3 || installed.size() < 3) return UpdatePrompt::None;
  const std::optional<int> a = ParseInt(installed[1]);
  const std::optional<int> m = ParseInt(min[1]);
  if (!a || !m) return UpdatePrompt::None;
  // Installed 1.4.0 with minimum 1.4.2 is forced, as 4 >= 4. With minimum 1.3.0 and interval 2,
  // latest 1.6.0 is optional (6 >= 4 + 2) and 1.5.0 gives none.
  if (*m >= *a) return UpdatePrompt::Forced;
  const std::optional<int> v = ParseInt(latest[1]);
  if (!v) return UpdatePrompt::None;
  // In 64 bits: a huge interval must not wrap round into a prompt.
  if (static_cast<long long>(*v) >= static_cast<long long>(*a) + *interval) return UpdatePrompt::Optional;
  return UpdatePrompt::None;
}

std::optional<int> DaysSince(const std::string& stored, const DateTime& now) {
  DateTime then;
  if (!ParseShortDate(stored, then)) return std::nullopt;
  // The stored date has no offset of its own, so it takes that of `now` and both are counted in
  // one zone.
  then.utcOffsetMinutes = now.utcOffsetMinutes;
  return WholeDaysBetween(then, now);
}

}  // namespace Vesmora
