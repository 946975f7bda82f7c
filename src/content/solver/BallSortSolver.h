#pragma once
// Solves ball-sort boards under the game's move rule: proves them solvable (with a shortest or
// near-shortest list of moves) or unsolvable, or answers Unknown when the budget runs out.
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "content/solver/SortBoard.h"
#include "content/solver/SortMove.h"

namespace Vesmora {

enum class SolveStatus { Solvable, Unsolvable, Unknown };

struct SolveOptions {
  // Positions one search may store (about 40 to 70 bytes each); it bounds memory and time.
  std::size_t budget = 1'000'000;
  // Positions the exact search may store before a faster, near-shortest search takes over with
  // the whole budget (capped at `budget`).
  std::size_t exactBudget = 200'000;
  // Weight of the lower bound in the fallback search: higher finds answers sooner, longer.
  int fallbackWeight = 2;
  // Bytes one search may hold; it lowers the budget on boards with large positions.
  std::size_t memoryLimit = 48'000'000;
  // When set and raised by another thread, the search stops soon and answers Unknown.
  const std::atomic<bool>* cancel = nullptr;
};

// The search a hint makes: exact (the first move of a shortest solution) within the whole budget.
inline SolveOptions HintSolveOptions(std::size_t budget = 1'000'000, const std::atomic<bool>* cancel = nullptr) {
  SolveOptions options;
  options.budget = budget;
  options.exactBudget = budget;
  options.cancel = cancel;
  return options;
}

struct SolveResult {
  SolveStatus status = SolveStatus::Unknown;
  std::vector<SortMove> moves;  // when solvable: the moves in order, replayable by SortRules
  bool optimal = false;         // the moves are a proven shortest solution
  int lowerBound = 0;           // moves any solution needs at least
  std::size_t stored = 0;       // positions stored, summed over the searches run
  std::size_t expanded = 0;     // positions whose moves were tried
  std::size_t memoryBytes = 0;  // peak bytes of one search's store and frontier
  std::string problem;          // set (and status Unknown) when the board was refused
};

class BallSortSolver final {
 public:
  explicit BallSortSolver(SolveOptions options = {});
  SolveResult Solve(const SortBoard& board) const;

 private:
  SolveOptions options_;
};

}  // namespace Vesmora
