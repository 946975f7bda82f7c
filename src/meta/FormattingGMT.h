#pragma once
// The daily calendar's date comes from a web server's Date header, never from the device: this
// turns the header's text into the device's local date and time.
//
// Rules, in order: a text holding "+0" loses every "GMT" and is read exactly as
// "ddd, dd MMM yyyy HH:mm:ss +hh:mm" (the offset also as +hhmm); a text that then (upper-cased)
// holds "GMT" is read exactly as "ddd, dd MMM yyyy HH:mm:ss GMT", universal time; any other
// text goes to a lenient reader (ISO 8601, or the RFC 1123 shape with "UT", "UTC", "Z" or a
// signed offset; a text without a zone counts as universal time, as HTTP dates are). "Exactly"
// means: single spaces, English day and month names, and a day name that fits the date.

#include <optional>
#include <string>

#include "platform/Clock.h"

namespace Vesmora {

// The instant the text names, shown at `localOffsetMinutes` (the device's zone); nothing when
// the text cannot be read.
std::optional<DateTime> FormattingGMT(const std::string& gmt, int localOffsetMinutes);

}  // namespace Vesmora
