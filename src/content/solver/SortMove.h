#pragma once

namespace Vesmora {

// One move as the game makes it: the top run of `from` onto `to`, `count` balls.
struct SortMove {
  int from = 0;
  int to = 0;
  int count = 0;
  bool operator==(const SortMove&) const = default;
};

}  // namespace Vesmora
