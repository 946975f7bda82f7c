#pragma once
// Builds one proven board for a BoardSpec: several candidates from the level generator with drawn
// shape parameters, each searched and measured; the candidate at the BoardSpec's difficulty quantile
// is kept once the game's solver proves it (else the next one nearest). The same seed builds
// the same board.

#include <cstdint>
#include <vector>

#include "ContentPlan.h"

namespace Vesmora::ContentTool {

struct BuiltBoard {
  std::vector<std::vector<int>> rows;  // top layer first
  int bottleCount = 0;
  int moves = 0;            // solution length found
  int openingMoves = 0;
  int openingDeadEnds = 0;
  std::int64_t explored = 0;
  double score = 0;         // the difficulty measure the quantile picks by
  double solveSeconds = 0;  // time spent measuring every candidate
  double solverSeconds = 0; // time the game's solver took to prove the board kept
  bool optimal = false;     // its solution length is a proven shortest
};

// Difficulty of a measured board: solution length, share of opening moves that lose, and how
// much searching the proof needed.
double Difficulty(const SearchReport& report);

BuiltBoard MakeBoard(const BoardSpec& spec, std::uint64_t seed);

}  // namespace Vesmora::ContentTool
