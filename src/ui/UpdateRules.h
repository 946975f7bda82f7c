#pragma once
// The update service's answer and what it asks of the game: the JSON body read as a
// ProductInfo, the version compare (second parts only, as the service means them), and the
// day counts behind the 180-day rule and the 3-day pause between optional prompts.

#include <optional>
#include <string>

namespace Vesmora {

struct DateTime;

struct ProductInfo {
  std::string product_id, version, min_version, show_interval, force_interval;
};

enum class UpdatePrompt { None, Optional, Forced };

// Null when the body is not a JSON object or a field present is not a text.
std::optional<ProductInfo> ParseProductInfo(const std::string& body);

// Forced when min_version's second part is at least the installed one's; optional when
// version's is at least installed + show_interval. None when a version has fewer than three
// parts or a compared part or the interval is not an integer.
UpdatePrompt DecideUpdate(const ProductInfo& info, const std::string& installedVersion);

// Whole days from a stored short date ("M/d/yyyy") to `now`; null when it cannot be read.
std::optional<int> DaysSince(const std::string& stored, const DateTime& now);

}  // namespace Vesmora
