/*
 * Builds the covered board from rows, lets the solver find a solution and then plays that solution
 * from the start, so the solver's word alone is not enough. The solvable flag is set only after
 * the last test, and each early return leaves it false with the reason in problem.
 */
#include "SolverProof.h"

#include <chrono>

#include "content/solver/BallSortSolver.h"
#include "content/solver/SortRules.h"

namespace Vesmora::ContentTool {

const char* ProverName() { return "the game's solver (content/solver)"; }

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
  // Runs with the solver's default options, not the budget MakeBoard measures with. Only this call
  // is timed.
  const SolveResult result = BallSortSolver().Solve(board);
  proof.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (result.status != SolveStatus::Solvable) {
    proof.problem = result.status == SolveStatus::Unsolvable ? "unsolvable" : "not settled within the budget";
    // A message from the solver itself replaces the general one.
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

}  // namespace Vesmora::ContentTool
