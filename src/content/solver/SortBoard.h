#pragma once
// A ball-sort board as the solver sees it: every ball's colour is known, and covered balls are
// tracked only for the move rule (a run stops at the first covered ball).
#include <string>
#include <vector>

namespace Vesmora {

// How covered balls behave in a move. Plain: no covers. Hidden: a covered ball is uncovered when
// the balls above it leave (normal levels with LevelType 1). Mystery: every ball starts covered and
// is only uncovered by moving (4-ball daily boards); a covered top ball still moves, alone.
enum class CoverMode { Plain, Hidden, Mystery };

struct SortTube {
  std::vector<int> balls;  // colours 0 to 11, bottom ball first
  int capacity = 4;        // at most the board's height
  int covered = 0;         // the bottom `covered` balls show a cover (ignored in Plain mode)
};

struct SortBoard {
  static constexpr int kMinHeight = 4;
  static constexpr int kMaxHeight = 8;
  static constexpr int kMaxTubes = 16;
  static constexpr int kColours = 12;

  int height = 4;  // balls in a finished tube, and the capacity of the board's tubes
  CoverMode mode = CoverMode::Plain;
  std::vector<SortTube> tubes;

  // Builds a board from layers, top layer first (entry t of a row is tube t's ball at that layer;
  // short rows skip the tubes past their end), with the covers the game gives a fresh board.
  // Sets `problem` (and returns what it could build) when the rows do not fit the tube count.
  static SortBoard FromRows(int height, int tubeCount, const std::vector<std::vector<int>>& rows,
                            CoverMode mode, std::string* problem = nullptr);

  // Sets the mode and gives every tube the covers a fresh board has in it.
  void CoverAsDealt(CoverMode newMode);

  // Empty when the board is one the solver takes; otherwise what is wrong with it.
  std::string Problem() const;
};

}  // namespace Vesmora
