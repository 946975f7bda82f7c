/*
 * Turns layers of colours into tubes and checks a board against the limits in the header. FromRows
 * fills the tubes and then calls CoverAsDealt, which works out covers from ball counts, so it has
 * to run after the balls are in. FromRows itself reports only a tube count or row width that does
 * not fit. Heights, capacities, covers and colours are left to Problem, so a caller needs both
 * answers.
 */
#include "content/solver/SortBoard.h"

namespace Vesmora {

namespace {

// A tube dealt 4 balls starts with 3 covered in Hidden, 4 in Mystery and 0 in Plain.
int StartCovered(CoverMode mode, int balls) {
  switch (mode) {
    case CoverMode::Hidden: return balls > 0 ? balls - 1 : 0;  // the top ball stays plain
    case CoverMode::Mystery: return balls;
    case CoverMode::Plain: break;
  }
  return 0;
}

}  // namespace

SortBoard SortBoard::FromRows(int height, int tubeCount, const std::vector<std::vector<int>>& rows,
                              CoverMode mode, std::string* problem) {
  SortBoard board;
  board.height = height;
  board.mode = mode;
  if (tubeCount < 0 || tubeCount > kMaxTubes) {
    if (problem) *problem = std::to_string(tubeCount) + " tubes is outside 1 to " + std::to_string(kMaxTubes);
    return board;
  }
  board.tubes.resize(static_cast<std::size_t>(tubeCount));
  for (auto& tube : board.tubes) tube.capacity = height;
  bool tooWide = false;
  // Rows come top layer first but tubes store the bottom ball first, hence the backward walk: rows
  // {1,2} and {3,4} give tube 0 the balls 3, 1.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    for (std::size_t t = 0; t < row->size(); ++t) {
      if (t >= board.tubes.size()) {
        tooWide = true;
        break;
      }
      board.tubes[t].balls.push_back((*row)[t]);
    }
  }
  board.CoverAsDealt(mode);
  if (tooWide && problem) *problem = "a row has more entries than the " + std::to_string(tubeCount) + " tubes";
  return board;
}

void SortBoard::CoverAsDealt(CoverMode newMode) {
  mode = newMode;
  for (auto& tube : tubes) tube.covered = StartCovered(mode, static_cast<int>(tube.balls.size()));
}

std::string SortBoard::Problem() const {
  if (height < kMinHeight || height > kMaxHeight)
    return "tube height " + std::to_string(height) + " is outside " + std::to_string(kMinHeight) + " to " +
           std::to_string(kMaxHeight);
  if (tubes.empty() || tubes.size() > static_cast<std::size_t>(kMaxTubes))
    return std::to_string(tubes.size()) + " tubes is outside 1 to " + std::to_string(kMaxTubes);
  for (std::size_t t = 0; t < tubes.size(); ++t) {
    const SortTube& tube = tubes[t];
    const std::string name = "tube " + std::to_string(t);
    if (tube.capacity < 1 || tube.capacity > height)
      return name + " has capacity " + std::to_string(tube.capacity) + ", outside 1 to the height";
    // The capacity is known to be at least 1 here, so the cast to an unsigned size cannot wrap.
    if (tube.balls.size() > static_cast<std::size_t>(tube.capacity))
      return name + " holds " + std::to_string(tube.balls.size()) + " balls, more than its capacity " +
             std::to_string(tube.capacity);
    if (tube.covered < 0 || tube.covered > static_cast<int>(tube.balls.size()))
      return name + " has " + std::to_string(tube.covered) + " covered balls of " + std::to_string(tube.balls.size());
    for (int colour : tube.balls)
      if (colour < 0 || colour >= kColours) return name + " holds colour " + std::to_string(colour) + ", outside 0 to 11";
  }
  return {};
}

}  // namespace Vesmora
