/*
 * Decides a board in steps from cheap to costly: a refused board, a colour count, a zero lower
 * bound, an exact search, then a weighted one if the exact search runs out of budget. The searches
 * work on canonical positions, whose sorted tubes have lost their numbers, so the path found is
 * replayed on the real board to name the tubes again. Both searches add to one result, and the
 * last one run sets the status.
 */
#include "content/solver/BallSortSolver.h"

#include <algorithm>
#include <array>

#include "content/solver/BestFirstSearch.h"
#include "content/solver/SearchSpace.h"
#include "content/solver/SortRules.h"
#include "content/solver/StateStore.h"

namespace Vesmora {

namespace {

using Solver::BestFirstSearch;
using Solver::Position;
using Solver::SearchOutcome;
using Solver::SearchSpace;

// A colour whose balls do not fill whole tubes, or more finished tubes than the board can hold,
// can never be won.
bool CannotFinish(const SortBoard& board) {
  std::array<int, SortBoard::kColours> balls{};
  for (const auto& tube : board.tubes)
    for (int c : tube.balls) ++balls[static_cast<std::size_t>(c)];
  int finals = 0;
  for (int n : balls) {
    // With height 4, six balls of a colour leave 6 % 4 = 2 over, so the board is lost; eight balls
    // ask for two finished tubes.
    if (n % board.height != 0) return true;
    finals += n / board.height;
  }
  const auto fullSize = std::count_if(board.tubes.begin(), board.tubes.end(),
                                      [&](const SortTube& t) { return t.capacity == board.height; });
  return finals > fullSize;
}

// Turns the path of canonical positions back into moves between the board's own tubes.
std::vector<SortMove> Replay(const SearchSpace& space, SortBoard board, const std::vector<Position>& path) {
  std::vector<SortMove> moves;
  const int tubes = static_cast<int>(board.tubes.size());
  // Starts at 1 because path[0] is the position the board is already in.
  for (std::size_t step = 1; step < path.size(); ++step) {
    bool matched = false;
    for (int from = 0; from < tubes && !matched; ++from) {
      for (int to = 0; to < tubes && !matched; ++to) {
        if (SortRules::MoveCount(board, from, to) == 0) continue;
        SortBoard next = board;
        const int count = SortRules::Apply(next, from, to);
        // Several real moves can lead to the same canonical position. The first is taken, since
        // the boards they give differ only in tube order and the rest of the path fits each of
        // them.
        if (space.FromBoard(next).tubes != path[step].tubes) continue;
        moves.push_back({from, to, count});
        board = std::move(next);
        matched = true;
      }
    }
    if (!matched) return {};  // cannot happen: every step of a path is one move
  }
  return moves;
}

void Account(SolveResult& result, const SearchOutcome& outcome) {
  result.stored += outcome.stored;
  result.expanded += outcome.expanded;
  // The searches run one after the other and each frees its store on return, so the peak is the
  // larger of the two, not the sum.
  result.memoryBytes = std::max(result.memoryBytes, outcome.memoryBytes);
}

}  // namespace

BallSortSolver::BallSortSolver(SolveOptions options) : options_(options) {}

SolveResult BallSortSolver::Solve(const SortBoard& board) const {
  SolveResult result;
  result.problem = board.Problem();
  if (!result.problem.empty()) return result;
  // Problem() is asked first because this count divides by the height and indexes by colour
  // without checks of its own.
  if (CannotFinish(board)) {
    result.status = SolveStatus::Unsolvable;
    return result;
  }
  const SearchSpace space(board);
  const Position start = space.FromBoard(board);
  result.lowerBound = space.LowerBound(start);
  if (result.lowerBound == 0) {
    result.status = SolveStatus::Solvable;
    result.optimal = true;
    return result;
  }

  // If a state took 60 bytes, a limit of 48,000,000 would cut a budget of 1,000,000 to 800,000.
  const std::size_t fitting = options_.memoryLimit / Solver::StateStore::BytesPerState(space.StateBytes());
  const std::size_t budget = std::max<std::size_t>(1, std::min(options_.budget, fitting));
  const std::size_t exactBudget = std::min(options_.exactBudget, budget);
  SearchOutcome outcome = BestFirstSearch::Run(space, start, 1, exactBudget, options_.cancel);
  Account(result, outcome);
  result.optimal = outcome.kind == SearchOutcome::Kind::Found;
  // A cancelled search also ends as OutOfBudget, so the flag is read again here to keep the second
  // search from starting.
  const bool cancelled = options_.cancel && options_.cancel->load();
  if (outcome.kind == SearchOutcome::Kind::OutOfBudget && budget > exactBudget && !cancelled) {
    // This search starts afresh from the start position and reuses nothing the exact one stored.
    outcome = BestFirstSearch::Run(space, start, std::max(1, options_.fallbackWeight), budget, options_.cancel);
    Account(result, outcome);
    result.optimal = outcome.kind == SearchOutcome::Kind::Found && options_.fallbackWeight <= 1;
  }
  switch (outcome.kind) {
    case SearchOutcome::Kind::Found:
      result.status = SolveStatus::Solvable;
      result.moves = Replay(space, board, outcome.path);
      break;
    case SearchOutcome::Kind::Exhausted: result.status = SolveStatus::Unsolvable; break;
    case SearchOutcome::Kind::OutOfBudget: result.status = SolveStatus::Unknown; break;
  }
  return result;
}

}  // namespace Vesmora
