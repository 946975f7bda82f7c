/*
 * Converts doubles to text and back, with one pair of functions built on the C library and a
 * second pair that uses to_chars and from_chars or falls back to the first.
 */
#include "platform/RealText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace Vesmora {

std::string ShortestRealTextByPrintf(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buf[64];
  // Tries more digits until the text reads back equal: 0.1 stops at one digit. Seventeen
  // significant digits identify any finite double, so the last try is enough.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  return buf;
}

bool ReadRealByStrtod(const char* first, const char* last, double& out) {
  // strtod would also take leading spaces, a '+', hexadecimal and "inf": only plain decimals.
  constexpr size_t kLongest = 400;
  const size_t n = static_cast<size_t>(last - first);
  if (n == 0 || n >= kLongest) return false;
  for (const char* p = first; p != last; ++p) {
    const char c = *p;
    if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+')) return false;
  }
  if (*first == '+') return false;
  char buf[kLongest];
  for (size_t i = 0; i < n; ++i) buf[i] = first[i];
  buf[n] = '\0';
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(buf, &end);
  // Refuses text made of allowed characters that is not one number: in "1-2" strtod stops after
  // the 1.
  if (end != buf + n) return false;
  // ERANGE alone is not a refusal, because strtod may also set it for a tiny nonzero result, which
  // is kept.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return false;  // out of a double's range
  out = v;
  return true;
}

#if defined(__cpp_lib_to_chars)

std::string ShortestRealText(double value) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

bool ReadReal(const char* first, const char* last, double& out) {
  const auto [end, error] = std::from_chars(first, last, out);
  return error == std::errc() && end == last;
}

#else

std::string ShortestRealText(double value) { return ShortestRealTextByPrintf(value); }

bool ReadReal(const char* first, const char* last, double& out) { return ReadRealByStrtod(first, last, out); }

#endif

}  // namespace Vesmora
