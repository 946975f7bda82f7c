#pragma once
// Proves content boards solvable under the game's move rule and measures how hard they are.
// A move takes the top run of one colour, as many balls as the target has room for, onto an
// empty tube or onto the same colour. Covered balls end a run: on hidden-ball boards every ball
// but the top one starts covered and is uncovered when it comes to the top; on mystery boards a
// resting ball stays covered until it has moved once.
//
// The search is a weighted best-first search over canonical states (tube order ignored), so it
// either finds a replayable solution, exhausts the states (unsolvable), or runs out of budget.

#include <cstdint>
#include <vector>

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
