/*
 * Derives tube count, height and cover mode from a record, then has SortBoard build and check the
 * board. An empty `problem` afterwards means that both steps accepted it.
 */
#include "content/solver/TableBoard.h"

namespace Vesmora {

SortBoard TableBoard::Build(const TableRecord& record, bool asPlayed, std::string& problem) {
  problem.clear();
  if (!record.hasRows || record.rows.empty()) {
    problem = "record " + std::to_string(record.id) + " has no Rows";
    return {};
  }
  int tubes = record.bottleCount;
  int height = record.bottleHeight;
  CoverMode mode = CoverMode::Plain;
  if (record.hasBottleCount) {
    if (asPlayed && record.levelType == 1) mode = CoverMode::Hidden;
  } else {
    // A first row of 6 entries gives 8 tubes.
    tubes = static_cast<int>(record.rows.front().size()) + 2;
    height = record.levelType == 1 ? 4 : 5;
    if (asPlayed && height == 4) mode = CoverMode::Mystery;
  }
  SortBoard board = SortBoard::FromRows(height, tubes, record.rows, mode, &problem);
  // An earlier message from FromRows is kept, not overwritten.
  if (problem.empty()) problem = board.Problem();
  if (!problem.empty()) problem = "record " + std::to_string(record.id) + ": " + problem;
  return board;
}

}  // namespace Vesmora
