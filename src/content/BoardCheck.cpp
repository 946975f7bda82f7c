/*
 * Checks a board from the outside in and returns the text of the first problem found: tube count
 * and capacity, then the number of rows, then each row's width and colours.
 */
#include "content/BoardCheck.h"

namespace Vesmora {

std::string BoardProblem(const BoardRows& rows, int tubeCount, int capacity) {
  // Both range checks must come before the casts to size_t below, where a negative number would
  // become huge and let too many rows or balls pass.
  if (tubeCount < 0 || tubeCount > kMaxBoardTubes)
    return "its " + std::to_string(tubeCount) + " tubes are not 0 to " + std::to_string(kMaxBoardTubes);
  if (capacity < 1 || capacity > kMaxTubeCapacity)
    return "its tubes of " + std::to_string(capacity) + " balls are not 1 to " + std::to_string(kMaxTubeCapacity);
  if (rows.size() > static_cast<size_t>(capacity))
    return std::to_string(rows.size()) + " rows do not fit tubes of " + std::to_string(capacity) + " balls";
  for (size_t r = 0; r < rows.size(); ++r) {
    const BoardRows::Row row = rows[r];
    // Only a longer row is a problem; a shorter one leaves the remaining tubes without a ball from
    // that layer.
    if (row.size() > static_cast<size_t>(tubeCount))
      return "row " + std::to_string(r) + " has " + std::to_string(row.size()) + " balls for " +
             std::to_string(tubeCount) + " tubes";
    for (size_t t = 0; t < row.size(); ++t) {
      if (row[t] < 0 || row[t] >= kPaletteSize)
        return "row " + std::to_string(r) + ", tube " + std::to_string(t) + ": colour " + std::to_string(row[t]) +
               " is not 0 to " + std::to_string(kPaletteSize - 1);
    }
  }
  return {};
}

}  // namespace Vesmora
