// Date texts come back from the stored player record and from servers: the parsers must
// refuse anything malformed without a fault, and what they accept must print back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Clock.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  Vesmora::DateTime iso;
  if (Vesmora::ParseIso8601(text, 90, iso)) {
    Vesmora::DateTime again;
    if (!Vesmora::ParseIso8601(Vesmora::ToIso8601(iso), 0, again) ||
        Vesmora::ToUnixSeconds(again) != Vesmora::ToUnixSeconds(iso) ||
        again.DayOfYear() != iso.DayOfYear())
      std::abort();
  }

  Vesmora::DateTime shortDate;
  if (Vesmora::ParseShortDate(text, shortDate)) {
    Vesmora::DateTime again;
    if (!Vesmora::ParseShortDate(Vesmora::ShortDate(shortDate), again) ||
        Vesmora::WholeDaysBetween(shortDate, again) != 0)
      std::abort();
  }

  Vesmora::FormatArgs(text, {"a", "bb", ""});
  return 0;
}
