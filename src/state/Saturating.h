#pragma once
// Counters of the player record (coins, boosters, the level) stop at the limits of int instead
// of overflowing: a stored record near the limit must not wrap into a negative stock.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Vesmora {

inline int SaturatingAdd(int value, int amount) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace Vesmora
