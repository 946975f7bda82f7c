#pragma once
// Splits a host text at every separator, keeping empty pieces ("a__b" at '_' gives a, "", b),
// as the host's answers and callbacks are read.

#include <string>
#include <vector>

namespace Vesmora {

inline std::vector<std::string> SplitAll(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const auto at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

}  // namespace Vesmora
