/*
 * Tests the move rules that act directly on a SortBoard. MoveCount says how many balls a move
 * would take, Apply carries it out and returns that number, and IsFinished and IsWon judge the
 * result. A table of cases covers how a run is cut short by the target's room or by a covered
 * ball. The other tests follow several moves in a row or check refusals and unfinished tubes.
 */
#include "content/solver/SortRules.h"

#include <gtest/gtest.h>

namespace Vesmora {
namespace {

struct TubeSpec {
  std::vector<int> balls;  // bottom first
  int covered = 0;
  int capacity = 4;
};

SortBoard Make(std::vector<TubeSpec> tubes, CoverMode mode = CoverMode::Plain, int height = 4) {
  SortBoard board;
  board.height = height;
  board.mode = mode;
  // The board's tube takes capacity before covered, the reverse of TubeSpec, so the two are
  // swapped here. In a spec, {{}, 0, 1} is an empty tube with one place.
  for (auto& t : tubes) board.tubes.push_back({t.balls, t.capacity, t.covered});
  return board;
}

constexpr int R = 0, B = 1, G = 2;

struct MoveCase {
  const char* name;
  SortBoard board;
  int from, to;
  int moved;
  std::vector<int> sourceAfter;
  int sourceCoveredAfter;
};

TEST(SortRulesTest, MovesTakeTheTopRunUpToTheRoomAndTheFirstCoveredBall) {
  // Hidden {R, B, B} with 2 covered gives up its plain top B, and the B below loses its cover,
  // leaving 1. Mystery with 3 covered moves the top ball alone and leaves 2, since the next ball
  // keeps its cover.
  const std::vector<MoveCase> cases = {
      {"run of two into three free places", Make({{{R, R, B, B}}, {{B}}}), 0, 1, 2, {R, R}, 0},
      {"room for one of a run of two", Make({{{R, R, B, B}}, {{B, G, B}}}), 0, 1, 1, {R, R, B}, 0},
      {"whole run onto an empty tube", Make({{{G, R, R, R}}, {{}}}), 0, 1, 3, {G}, 0},
      {"growing extra tube takes one", Make({{{G, R, R, R}}, {{}, 0, 1}}), 0, 1, 1, {G, R, R}, 0},
      {"hidden: only the plain top ball, the next one uncovered",
       Make({{{R, B, B}, 2}, {{}}}, CoverMode::Hidden), 0, 1, 1, {R, B}, 1},
      {"hidden: an uncovered ball goes with the run above it",
       Make({{{R, B, B, B}, 1}, {{}}}, CoverMode::Hidden), 0, 1, 3, {R}, 0},
      {"mystery: a covered top ball moves alone", Make({{{R, B, B}, 3}, {{}}}, CoverMode::Mystery), 0, 1, 1,
       {R, B}, 2},
      {"mystery: moved balls go together, the covered one stays",
       Make({{{R, B, B, B}, 2}, {{}}}, CoverMode::Mystery), 0, 1, 2, {R, B}, 2},
      {"plain mode ignores cover counts", Make({{{R, B, B}, 2}, {{}}}), 0, 1, 2, {R}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SortBoard board = c.board;
    EXPECT_EQ(SortRules::MoveCount(board, c.from, c.to), c.moved);
    EXPECT_EQ(SortRules::Apply(board, c.from, c.to), c.moved);
    EXPECT_EQ(board.tubes[c.from].balls, c.sourceAfter);
    if (board.mode != CoverMode::Plain) {
      EXPECT_EQ(board.tubes[c.from].covered, c.sourceCoveredAfter);
    }
    const auto& target = board.tubes[c.to].balls;
    // Must hold before the loop, whose unsigned start index would otherwise wrap below zero.
    ASSERT_GE(target.size(), static_cast<std::size_t>(c.moved));
    for (std::size_t i = target.size() - c.moved; i < target.size(); ++i) EXPECT_EQ(target[i], c.board.tubes[c.from].balls.back());
  }
}

TEST(SortRulesTest, RefusedMovesLeaveTheBoardAlone) {
  const SortBoard board = Make({{{R, B}}, {{R, R, G, G}}, {{R, G}}, {{}}});
  // In order: the same tube, a full target, a different colour on top, and an empty source.
  const std::vector<std::pair<int, int>> refused = {{0, 0}, {0, 1}, {0, 2}, {3, 0}};
  for (auto [from, to] : refused) {
    SortBoard copy = board;
    EXPECT_EQ(SortRules::Apply(copy, from, to), 0) << from << ">" << to;
    EXPECT_EQ(copy.tubes[0].balls, board.tubes[0].balls);
    EXPECT_EQ(copy.tubes[2].balls, board.tubes[2].balls);
  }
}

TEST(SortRulesTest, HiddenBallsComeFreeOneMoveAtATime) {
  SortBoard board = Make({{{R, B, B}, 2}, {{}}, {{}}}, CoverMode::Hidden);
  EXPECT_EQ(SortRules::Apply(board, 0, 1), 1);
  EXPECT_EQ(SortRules::Apply(board, 0, 1), 1);  // the uncovered blue follows the first
  EXPECT_EQ(board.tubes[1].balls, (std::vector<int>{B, B}));
  EXPECT_EQ(board.tubes[0].covered, 0);
}

TEST(SortRulesTest, FinishingATubeRemovesItsCoversAndWinsWhenAllAreDone) {
  SortBoard board = Make({{{R, R, R}, 3}, {{B, B, B, R}}, {{B}}}, CoverMode::Mystery);
  EXPECT_FALSE(SortRules::IsWon(board));
  // The red completes tube 0 and clears its three covers. It also bares the three blues in tube 1,
  // which the next move completes, leaving tube 2 empty and the board won.
  EXPECT_EQ(SortRules::Apply(board, 1, 0), 1);
  EXPECT_TRUE(SortRules::IsFinished(board, board.tubes[0]));
  EXPECT_EQ(board.tubes[0].covered, 0);
  EXPECT_EQ(SortRules::Apply(board, 2, 1), 1);
  EXPECT_TRUE(SortRules::IsWon(board));
}

TEST(SortRulesTest, ATubeBelowCapacityFourOrShortOfTheHeightIsNotFinished) {
  // Tube 0 is full but has only 3 places; tube 1 has places enough but holds four balls at height
  // 5.
  const SortBoard board = Make({{{R, R, R}, 0, 3}, {{B, B, B, B}, 0, 5}}, CoverMode::Plain, 5);
  EXPECT_FALSE(SortRules::IsFinished(board, board.tubes[0]));
  EXPECT_FALSE(SortRules::IsFinished(board, board.tubes[1]));
  EXPECT_FALSE(SortRules::IsWon(board));
}

}  // namespace
}  // namespace Vesmora
