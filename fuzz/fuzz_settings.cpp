// The settings text comes from a file anyone can edit: any text reads without a fault, every
// value read keeps the rules (addresses on the web or mail only, timeouts in range), and a
// text that is not an object leaves every default.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Log.h"
#include "state/GameSettings.h"

namespace {

bool WebOrMail(const std::string& url, bool mail) {
  auto starts = [&](const char* scheme) {
    const std::string s(scheme);
    if (url.size() < s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
    return true;
  };
  return starts("https:") || starts("http:") || (mail && starts("mailto:"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Vesmora::Log log;
  log.SetEcho(false);
  const Vesmora::GameSettings s = Vesmora::GameSettings::Parse(text, log);
  if (!WebOrMail(s.calendarUrl, false) || !WebOrMail(s.updateUrl, false) || !WebOrMail(s.termsUrl, true) ||
      !WebOrMail(s.privacyUrl, true))
    std::abort();
  if (s.connectTimeoutMs < 1 || s.connectTimeoutMs > 3'600'000 || s.requestTimeoutMs < 1 ||
      s.requestTimeoutMs > 3'600'000)
    std::abort();
  return 0;
}
