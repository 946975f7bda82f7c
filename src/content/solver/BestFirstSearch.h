#pragma once
// One best-first search over a SearchSpace with duplicate detection: A* when the weight is 1
// (the first solution found is a shortest one), weighted A* above (faster, longer solutions).
// Either way an emptied frontier proves that no solution exists.
#include <atomic>
#include <cstddef>
#include <vector>

#include "content/solver/SearchSpace.h"

namespace Vesmora::Solver {

struct SearchOutcome {
  enum class Kind { Found, Exhausted, OutOfBudget };
  Kind kind = Kind::OutOfBudget;
  std::vector<Position> path;  // start to goal, when found
  std::size_t stored = 0;      // positions stored
  std::size_t expanded = 0;    // positions whose moves were tried
  std::size_t memoryBytes = 0;  // peak bytes of the store and the frontier
};

class BestFirstSearch final {
 public:
  // `budget`: positions the search may store; it stops with OutOfBudget when one more is needed,
  // or when `cancel` is raised (checked every 1024 positions).
  static SearchOutcome Run(const SearchSpace& space, const Position& start, int weight, std::size_t budget,
                           const std::atomic<bool>* cancel = nullptr);
};

}  // namespace Vesmora::Solver
