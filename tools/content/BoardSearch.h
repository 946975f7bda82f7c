#pragma once
// Measures how hard content boards are, with the game's solver under the game's move rule: a
// solution, the positions the solver had to look at, and how many opening moves lead to a
// position that can no longer be won. The tool keeps its own plain board form (tubes of
// colours, bottom ball first, with the ball rule of the table) and hands it to the solver.

#include <cstdint>
#include <vector>

#include "content/solver/SortBoard.h"

namespace Vesmora::ContentTool {

enum class BallRule { Plain, Hidden, Mystery };
enum class SearchResult { Solvable, Unsolvable, Unknown };

struct Move {
  int from = 0;
  int to = 0;
};

struct SearchReport {
  SearchResult result = SearchResult::Unknown;
  std::vector<Move> moves;      // the solution, when solvable
  std::int64_t explored = 0;    // states expanded
  int openingDeadEnds = 0;      // first moves after which the board cannot be won
  int openingMoves = 0;         // first moves the player can make
};

struct SearchBoard {
  int height = 4;
  BallRule rule = BallRule::Plain;
  std::vector<std::vector<int>> tubes;  // bottom ball first
};

// The solver's cover mode for a table's ball rule.
CoverMode ModeOf(BallRule rule);

// Rows top layer first, entry t of a row the ball of tube t at that layer (short rows skip
// tubes); tubeCount tubes in all, the ones past every row empty.
std::vector<std::vector<int>> TubesFromRows(const std::vector<std::vector<int>>& rows,
                                            int tubeCount);

SearchReport Search(const SearchBoard& board, std::int64_t budget);

// Search, then for each opening move a search of the position it leads to (dead-end count).
SearchReport Measure(const SearchBoard& board, std::int64_t budget);

// Plays the moves by the move rule; true when they are all legal and the board ends won.
bool Replay(const SearchBoard& board, const std::vector<Move>& moves);

}  // namespace Vesmora::ContentTool
