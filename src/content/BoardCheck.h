#pragma once
// Whether a board of the tables can be built as the game shows it: every colour one of the 12
// ball pictures, no more layers than the tubes hold, no row wider than the board, and a board
// the screen can lay out. Checked when the tables load, so a broken board never reaches play.

#include <string>

#include "content/BoardRows.h"

namespace Vesmora {

inline constexpr int kPaletteSize = 12;
inline constexpr int kMaxTubeCapacity = 8;
// The two rows of the game screen hold at most this many tubes (the extra tube comes on top).
inline constexpr int kMaxBoardTubes = 15;

// Empty when the board fits; else what is wrong, for an error message.
std::string BoardProblem(const BoardRows& rows, int tubeCount, int capacity);

}  // namespace Vesmora
