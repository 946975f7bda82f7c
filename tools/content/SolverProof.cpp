#include "SolverProof.h"

#include <chrono>

#if __has_include("content/solver/BallSortSolver.h")
#define VESMORA_HAVE_SOLVER 1
#include "content/solver/BallSortSolver.h"
#include "content/solver/SortRules.h"
#endif

namespace Vesmora::ContentTool {

#ifdef VESMORA_HAVE_SOLVER

const char* ProverName() { return "the game's solver (content/solver)"; }

namespace {

CoverMode ModeOf(BallRule rule) {
  switch (rule) {
    case BallRule::Hidden: return CoverMode::Hidden;
    case BallRule::Mystery: return CoverMode::Mystery;
    case BallRule::Plain: break;
  }
  return CoverMode::Plain;
}

}  // namespace

Proof ProveWithSolver(int height, BallRule rule, int tubeCount,
                      const std::vector<std::vector<int>>& rows) {
  Proof proof;
  std::string problem;
  const SortBoard board = SortBoard::FromRows(height, tubeCount, rows, ModeOf(rule), &problem);
  if (!problem.empty()) {
    proof.problem = problem;
    return proof;
  }
  const auto start = std::chrono::steady_clock::now();
  const SolveResult result = BallSortSolver().Solve(board);
  proof.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (result.status != SolveStatus::Solvable) {
    proof.problem = result.status == SolveStatus::Unsolvable ? "unsolvable" : "not settled within the budget";
    if (!result.problem.empty()) proof.problem = result.problem;
    return proof;
  }
  SortBoard play = board;
  for (const SortMove& m : result.moves) {
    if (SortRules::Apply(play, m.from, m.to) == 0) {
      proof.problem = "the solution makes a move the game refuses";
      return proof;
    }
  }
  if (!SortRules::IsWon(play)) {
    proof.problem = "the solution does not win";
    return proof;
  }
  proof.solvable = true;
  proof.moves = static_cast<int>(result.moves.size());
  proof.optimal = result.optimal;
  return proof;
}

#else

// Until the game's solver is built, the tool's own search proves the boards: a solution it
// finds, replayed by the move rule, is a proof as good as any.
const char* ProverName() { return "the content tool's own search (the game's solver is not built)"; }

Proof ProveWithSolver(int height, BallRule rule, int tubeCount,
                      const std::vector<std::vector<int>>& rows) {
  Proof proof;
  const SearchBoard board{height, rule, TubesFromRows(rows, tubeCount)};
  const auto start = std::chrono::steady_clock::now();
  const SearchReport report = Search(board, 2000000);
  proof.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (report.result != SearchResult::Solvable) {
    proof.problem = report.result == SearchResult::Unsolvable ? "unsolvable" : "not settled";
    return proof;
  }
  if (!Replay(board, report.moves)) {
    proof.problem = "the solution does not replay";
    return proof;
  }
  proof.solvable = true;
  proof.moves = static_cast<int>(report.moves.size());
  return proof;
}

#endif

}  // namespace Vesmora::ContentTool
