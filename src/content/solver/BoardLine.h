#pragma once
// The text form of vesmora-solve: a board as "HEIGHT TUBES ROWS" (tube capacity, number of tubes,
// the compact rows text, top layer first: ";" between rows, "," between entries), and the answer
// line "solvable N a>b ...", "unsolvable" or "unknown".
#include <string>
#include <string_view>
#include <vector>

#include "content/solver/BallSortSolver.h"
#include "content/solver/SortBoard.h"

namespace Vesmora {

class BoardLine final {
 public:
  // The compact rows text: every ";" piece is a row (even an empty one); empty items are skipped.
  // False, with `error` set, on an item that is not a 32-bit decimal integer.
  static bool ParseRows(std::string_view text, std::vector<std::vector<int>>& rows, std::string& error);
  // A whole board line; false, with `error` set, when it is malformed or not a board the solver takes.
  static bool Parse(std::string_view line, CoverMode mode, SortBoard& board, std::string& error);
  // The answer line for a result (no line break).
  static std::string Answer(const SolveResult& result);
};

}  // namespace Vesmora
