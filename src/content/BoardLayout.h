#pragma once
// Turns a board's rows (top layer first) into the contents of its tubes (bottom ball first).

#include <vector>

#include "content/BoardRows.h"

namespace Vesmora {

// Tube t takes entry t of every row that has more than t entries, walking from the last row
// (the bottom layer) to the first. Gives exactly tubeCount tubes (none when it is not positive):
// tubes past every row's length are empty, entries past tubeCount belong to no tube.
std::vector<std::vector<int>> TubesFromRows(const BoardRows& rows, int tubeCount);

}  // namespace Vesmora
