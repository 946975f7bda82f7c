#pragma once
// The game's move rule on a SortBoard: a move lifts the top ball of one tube and takes the run of
// that colour onto an empty tube or one of the same top colour, as many balls as the target has
// room for, never taking a ball that was covered when the move began.
#include "content/solver/SortBoard.h"
#include "content/solver/SortMove.h"

namespace Vesmora {

class SortRules final {
 public:
  // Balls the move `from` -> `to` would take; 0 when the game refuses it (same tube, empty source,
  // full target, other top colour). Indices must be valid.
  static int MoveCount(const SortBoard& board, int from, int to);
  // Makes the move, uncovering and finishing as the game does; returns the balls moved (0: refused,
  // board unchanged).
  static int Apply(SortBoard& board, int from, int to);
  // Full of one colour at the board's height, in a tube of capacity 4 or more.
  static bool IsFinished(const SortBoard& board, const SortTube& tube);
  // Every tube finished or empty.
  static bool IsWon(const SortBoard& board);
};

}  // namespace Vesmora
