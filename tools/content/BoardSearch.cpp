/*
 * Translates the tool's plain boards into the solver's form, runs the solver and translates its
 * answer back. Search, Measure and Replay each build their own SortBoard through ToSortBoard, so
 * they start from the same covered position and share no state. Measure builds on Search and then
 * tries the openings one by one, and Replay checks a move list without searching.
 */
#include "BoardSearch.h"

#include <algorithm>

#include "content/solver/BallSortSolver.h"
#include "content/solver/SortRules.h"

namespace Vesmora::ContentTool {

namespace {

// The cover is applied last, once the tubes are all in place.
SortBoard ToSortBoard(const SearchBoard& board) {
  SortBoard out;
  out.height = board.height;
  for (const auto& balls : board.tubes) out.tubes.push_back({balls, board.height, 0});
  out.CoverAsDealt(ModeOf(board.rule));
  return out;
}

// The budget is raised to at least 1 before the cast, since a negative value would become a huge
// unsigned one. The exact search's share is then cut to fit within it.
SearchReport SearchFrom(const SortBoard& board, std::int64_t budget) {
  SolveOptions options;
  options.budget = static_cast<std::size_t>(std::max<std::int64_t>(budget, 1));
  options.exactBudget = std::min(options.exactBudget, options.budget);
  const SolveResult solved = BallSortSolver(options).Solve(board);
  SearchReport report;
  report.explored = static_cast<std::int64_t>(solved.expanded);
  switch (solved.status) {
    case SolveStatus::Solvable:
      report.result = SearchResult::Solvable;
      for (const SortMove& m : solved.moves) report.moves.push_back({m.from, m.to});
      break;
    case SolveStatus::Unsolvable: report.result = SearchResult::Unsolvable; break;
    case SolveStatus::Unknown: report.result = SearchResult::Unknown; break;
  }
  return report;
}

}  // namespace

CoverMode ModeOf(BallRule rule) {
  switch (rule) {
    case BallRule::Hidden: return CoverMode::Hidden;
    case BallRule::Mystery: return CoverMode::Mystery;
    case BallRule::Plain: break;
  }
  return CoverMode::Plain;
}

// Walks the rows from last to first, because tubes are stored bottom first. Rows {0}, {1, 0, 1}
// with four tubes give {1, 0}, {0}, {1} and an empty one.
std::vector<std::vector<int>> TubesFromRows(const std::vector<std::vector<int>>& rows,
                                            int tubeCount) {
  std::vector<std::vector<int>> tubes(std::max(tubeCount, 0));
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    for (int t = 0; t < tubeCount && t < static_cast<int>(row->size()); ++t) {
      tubes[t].push_back((*row)[t]);
    }
  }
  return tubes;
}

SearchReport Search(const SearchBoard& board, std::int64_t budget) {
  return SearchFrom(ToSortBoard(board), budget);
}

SearchReport Measure(const SearchBoard& board, std::int64_t budget) {
  SearchReport report = Search(board, budget);
  if (report.result != SearchResult::Solvable) return report;
  const SortBoard start = ToSortBoard(board);
  const int tubes = static_cast<int>(start.tubes.size());
  for (int from = 0; from < tubes; ++from) {
    for (int to = 0; to < tubes; ++to) {
      if (SortRules::MoveCount(start, from, to) == 0) continue;
      // Each opening is tried on a fresh copy, so no move affects the next trial.
      SortBoard next = start;
      SortRules::Apply(next, from, to);
      ++report.openingMoves;
      // A position the solver cannot settle within a tenth of the budget counts as a trap too.
      if (SearchFrom(next, budget / 10 + 1).result != SearchResult::Solvable) ++report.openingDeadEnds;
    }
  }
  return report;
}

bool Replay(const SearchBoard& board, const std::vector<Move>& moves) {
  SortBoard play = ToSortBoard(board);
  const int tubes = static_cast<int>(play.tubes.size());
  for (const Move& m : moves) {
    // Indexes are tested before Apply uses them. An empty move list passes only if the board is
    // already won.
    if (m.from < 0 || m.to < 0 || m.from >= tubes || m.to >= tubes) return false;
    if (SortRules::Apply(play, m.from, m.to) == 0) return false;
  }
  return SortRules::IsWon(play);
}

}  // namespace Vesmora::ContentTool
