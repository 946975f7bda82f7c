#pragma once
#include <sstream>

namespace Vesmora {
namespace detail {
template <class T>
std::string ToFormatText(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_convertible_v<T, std::string>) {
    return std::string(v);
  } else {
    std::ostringstream s;
    s << v;
    return s.str();
  }
}
}  // namespace detail

template <class... T>
std::string Format(const std::string& pattern, const T&... args) {
  return FormatArgs(pattern, {detail::ToFormatText(args)...});
}
}  // namespace Vesmora
