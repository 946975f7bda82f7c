#pragma once
// The proof that ships a board: the game's solver (content/solver) finds a solution under the
// board's ball rule, and the solution replays to a win by the game's move rule.

#include <string>
#include <vector>

#include "BoardSearch.h"

namespace Vesmora::ContentTool {

struct Proof {
  bool solvable = false;
  int moves = 0;         // the solver's solution length
  bool optimal = false;  // proven shortest
  double seconds = 0;
  std::string problem;   // why the board is not proven, when it is not
};

// Which prover this build uses, for the report.
const char* ProverName();

Proof ProveWithSolver(int height, BallRule rule, int tubeCount,
                      const std::vector<std::vector<int>>& rows);

}  // namespace Vesmora::ContentTool
