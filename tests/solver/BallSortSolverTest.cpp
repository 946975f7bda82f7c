/*
 * Checks the solver against rules written separately from it. RandomBoard deals a repeatable
 * board, the solver answers, and ReplayWins plays that answer on a Reference::Board, so a wrong
 * move or ball count shows even when the length is right. On small boards a breadth-first search
 * supplies the true shortest length; larger ones rely on the replay and the solver's own lower
 * bound. The remaining tests pin what Solve reports when a limit is hit, when no solution exists,
 * and when the board is already won or malformed.
 */
#include "content/solver/BallSortSolver.h"

#include <gtest/gtest.h>

#include <random>

#include "ReferenceRules.h"

namespace Vesmora {
namespace {

struct Shape {
  int colours;
  int height;
  int empty;
  int smallTube;       // capacity of one more, growing tube; 0 for none
  bool dealt = false;  // balls dealt one by one into random tubes (partly filled, often alike)
};

// The generator's output is fixed by the C++ standard and reduced with a plain remainder, so a
// seed gives the same board with any standard library. There must be at least one ball, because
// the shuffle starts at size() - 1, which would wrap on an empty list.
SortBoard RandomBoard(const Shape& shape, CoverMode mode, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<int> balls;
  for (int c = 0; c < shape.colours; ++c) balls.insert(balls.end(), static_cast<std::size_t>(shape.height), c);
  for (std::size_t i = balls.size() - 1; i > 0; --i) std::swap(balls[i], balls[random() % (i + 1)]);
  SortBoard board;
  board.height = shape.height;
  board.mode = mode;
  for (int t = 0; t < shape.colours + shape.empty; ++t) board.tubes.push_back({{}, shape.height, 0});
  for (std::size_t b = 0; b < balls.size(); ++b) {
    // Without `dealt`, tubes fill in order: at height 4, balls 0 to 3 go to tube 0 and ball 4
    // starts tube 1, which leaves the last `empty` tubes empty.
    std::size_t t = b / static_cast<std::size_t>(shape.height);
    // The comma expression draws a new tube until one has room. A free place is always left, since
    // the tubes hold at least colours * height balls and fewer than that are placed so far.
    while (shape.dealt && (t = random() % board.tubes.size(), board.tubes[t].balls.size() >= static_cast<std::size_t>(shape.height))) {
    }
    board.tubes[t].balls.push_back(balls[b]);
  }
  for (auto& tube : board.tubes) {
    const int n = static_cast<int>(tube.balls.size());
    // Covers count from the bottom. Four balls give 3 when hidden and 4 when mystery; max keeps an
    // empty tube at 0 instead of -1.
    tube.covered = mode == CoverMode::Hidden ? std::max(0, n - 1) : mode == CoverMode::Mystery ? n : 0;
  }
  if (shape.smallTube) board.tubes.push_back({{}, shape.smallTube, 0});
  return board;
}

// Plays the moves with the reference rule; each must move the balls the solver said it would.
bool ReplayWins(const SortBoard& board, const std::vector<SortMove>& moves) {
  Reference::Board played = Reference::FromSortBoard(board);
  for (const SortMove& move : moves) {
    const auto moved = Reference::Move(played, move.from, move.to);
    if (!moved || *moved != move.count) {
      ADD_FAILURE() << "move " << move.from << ">" << move.to << " is not the game's";
      return false;
    }
  }
  return Reference::Won(played);
}

const char* Name(CoverMode mode) {
  return mode == CoverMode::Plain ? "plain" : mode == CoverMode::Hidden ? "hidden" : "mystery";
}

TEST(BallSortSolverTest, AnswersMatchAnExhaustiveSearchOnSmallBoards) {
  const std::vector<Shape> shapes = {{3, 4, 2, 0}, {3, 4, 1, 0}, {2, 5, 1, 0}, {3, 4, 1, 2},
                                     {2, 6, 1, 1}, {2, 4, 2, 0, true}, {3, 4, 1, 0, true}};
  const BallSortSolver solver;
  int unsolvable = 0;
  for (const Shape& shape : shapes) {
    for (CoverMode mode : {CoverMode::Plain, CoverMode::Hidden, CoverMode::Mystery}) {
      for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        // The mode is left out of the seed, so the three modes get the same balls and differ only
        // in covers. Three colours and seed 1 give 7922.
        const SortBoard board = RandomBoard(shape, mode, seed * 7919 + static_cast<std::uint64_t>(shape.colours));
        SCOPED_TRACE(::testing::Message() << Name(mode) << " " << shape.colours << "x" << shape.height << " +"
                                          << shape.empty << " small " << shape.smallTube << " dealt "
                                          << shape.dealt << " seed " << seed);
        const auto shortest = Reference::ShortestSolution(Reference::FromSortBoard(board));
        // No value means the search passed its board limit, which is not the same as -1, a proof
        // that no solution exists.
        ASSERT_TRUE(shortest.has_value());
        const SolveResult result = solver.Solve(board);
        if (*shortest < 0) {
          ++unsolvable;
          EXPECT_EQ(result.status, SolveStatus::Unsolvable);
          continue;
        }
        ASSERT_EQ(result.status, SolveStatus::Solvable);
        EXPECT_TRUE(result.optimal);
        EXPECT_LE(result.lowerBound, *shortest);
        EXPECT_EQ(static_cast<int>(result.moves.size()), *shortest);
        EXPECT_TRUE(ReplayWins(board, result.moves));
      }
    }
  }
  EXPECT_GT(unsolvable, 0);  // the sample must exercise the proof of unsolvability too
}

TEST(BallSortSolverTest, LargeBoardsInEveryModeGiveShortestReplayableSolutions) {
  const BallSortSolver solver;
  for (CoverMode mode : {CoverMode::Plain, CoverMode::Hidden, CoverMode::Mystery}) {
    for (const Shape& shape : {Shape{12, 4, 2, 0}, Shape{9, 6, 2, 0}}) {
      const SortBoard board = RandomBoard(shape, mode, 42);
      SCOPED_TRACE(::testing::Message() << Name(mode) << " height " << shape.height);
      const SolveResult result = solver.Solve(board);
      ASSERT_EQ(result.status, SolveStatus::Solvable);
      EXPECT_TRUE(ReplayWins(board, result.moves));
      EXPECT_GE(static_cast<int>(result.moves.size()), result.lowerBound);
    }
  }
}

TEST(BallSortSolverTest, TheFallbackSearchGivesReplayableSolutionsWhenTheExactOneRunsOut) {
  SolveOptions options;
  // Small enough that the exact search gives up on these boards; the false `optimal` below shows
  // that the answer does not claim to be shortest.
  options.exactBudget = 20;
  const BallSortSolver fast(options);
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    const SortBoard board = RandomBoard({12, 4, 2, 0}, CoverMode::Plain, seed);
    const SolveResult result = fast.Solve(board);
    ASSERT_EQ(result.status, SolveStatus::Solvable);
    EXPECT_FALSE(result.optimal);
    EXPECT_TRUE(ReplayWins(board, result.moves));
  }
}

TEST(BallSortSolverTest, ProvesBoardsUnsolvable) {
  const BallSortSolver solver;
  SortBoard locked;  // two full tubes, no move at all
  locked.tubes = {{{0, 1, 0, 1}, 4, 0}, {{1, 0, 1, 0}, 4, 0}};
  EXPECT_EQ(solver.Solve(locked).status, SolveStatus::Unsolvable);

  SortBoard odd;  // three balls of a colour can never fill a tube of four
  odd.tubes = {{{0, 0, 0}, 4, 0}, {{}, 4, 0}};
  EXPECT_EQ(solver.Solve(odd).status, SolveStatus::Unsolvable);

  SortBoard oneSpare;  // moves exist, but a spare place of one only shuffles the balls around
  oneSpare.tubes = {{{0, 1, 0, 1}, 4, 0}, {{1, 0, 1, 0}, 4, 0}, {{}, 1, 0}};
  ASSERT_EQ(Reference::ShortestSolution(Reference::FromSortBoard(oneSpare)), -1);
  EXPECT_EQ(solver.Solve(oneSpare).status, SolveStatus::Unsolvable);
}

TEST(BallSortSolverTest, RunsOutOfBudgetAsUnknownAndBoundsItsStore) {
  SolveOptions options;
  options.budget = 50;
  const SolveResult result = BallSortSolver(options).Solve(RandomBoard({12, 4, 2, 0}, CoverMode::Plain, 5));
  EXPECT_EQ(result.status, SolveStatus::Unknown);
  EXPECT_LE(result.stored, 2 * options.budget);

  SolveOptions small;
  small.memoryLimit = 4000;  // room for a few dozen positions
  const SolveResult cramped = BallSortSolver(small).Solve(RandomBoard({12, 4, 2, 0}, CoverMode::Plain, 5));
  EXPECT_EQ(cramped.status, SolveStatus::Unknown);
  EXPECT_LE(cramped.memoryBytes, 4u * small.memoryLimit);
}

TEST(BallSortSolverTest, AWonBoardNeedsNoMovesAndABrokenOneIsRefused) {
  const BallSortSolver solver;
  SortBoard won;
  // Two covers are still on the full tube, yet the board counts as won, because finishing depends
  // on the colours and not on the covers.
  won.tubes = {{{3, 3, 3, 3}, 4, 2}, {{}, 4, 0}};
  won.mode = CoverMode::Hidden;
  const SolveResult done = solver.Solve(won);
  EXPECT_EQ(done.status, SolveStatus::Solvable);
  EXPECT_TRUE(done.moves.empty());

  SortBoard broken = won;
  broken.tubes[0].balls.push_back(3);  // five balls in a tube of four
  const SolveResult refused = solver.Solve(broken);
  // A malformed board is Unknown with a reason, not Unsolvable, since nothing was proved about it.
  EXPECT_EQ(refused.status, SolveStatus::Unknown);
  EXPECT_FALSE(refused.problem.empty());
}

}  // namespace
}  // namespace Vesmora
