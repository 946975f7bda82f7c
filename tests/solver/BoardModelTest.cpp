/*
 * Exercises a playable board that remembers its moves. Make builds a BoardModel from short tube
 * descriptions, and the tests drive it through Move, Undo, AddTube and SetCapacity while reading
 * balls, covers and finished marks. Earlier moves matter, because a finished mark depends on a
 * ball arriving and Undo walks back through the history. The last test plays the model and
 * Reference::Board side by side from one deal to catch any drift between them.
 */
#include "content/solver/BoardModel.h"

#include <gtest/gtest.h>

#include "ReferenceRules.h"

namespace Vesmora {
namespace {

constexpr int R = 0, B = 1, G = 2, Y = 3;

struct TubeSpec {
  std::vector<int> balls;  // bottom first
  int covered = 0;
  int capacity = 4;
};

BoardModel Make(std::vector<TubeSpec> tubes, CoverMode mode = CoverMode::Plain, int height = 4) {
  SortBoard board;
  board.height = height;
  board.mode = mode;
  for (auto& t : tubes) board.tubes.push_back({t.balls, t.capacity, t.covered});
  return BoardModel(board);
}

TEST(BoardModelTest, UndoReturnsTheRunInOrderAndKeepsUncoveredBallsShown) {
  BoardModel model = Make({{{R, B, B}, 2}, {{B}}, {{}}}, CoverMode::Hidden);
  ASSERT_EQ(model.Move(0, 2).count, 1);  // the plain top blue; the blue below is uncovered
  ASSERT_EQ(model.Move(1, 0).count, 1);
  ASSERT_EQ(model.Move(0, 2).count, 2);  // both blues now; the red below comes to the top
  // Only the third move is taken back: two of the three blues return to tube 0 and one stays in
  // tube 2. The red lost its cover during that move and must not get it back.
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Tube(0).balls, (std::vector<int>{R, B, B}));
  EXPECT_EQ(model.Tube(2).balls, (std::vector<int>{B}));
  EXPECT_TRUE(model.ColourShown(0, 0)) << "covers a move removed stay removed";
  ASSERT_TRUE(model.Undo());
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Tube(0).balls, (std::vector<int>{R, B, B}));
  EXPECT_EQ(model.Tube(1).balls, (std::vector<int>{B}));
  EXPECT_TRUE(model.Tube(2).balls.empty());
  EXPECT_FALSE(model.Undo()) << "nothing left to undo";
}

TEST(BoardModelTest, FinishedMarksFollowArrivalsDeparturesAndUndo) {
  BoardModel model = Make({{{R, R, R, R}}, {{B, B, B}}, {{G, B}}, {{}}});
  EXPECT_FALSE(model.IsDone(0)) << "a tube dealt full is not finished until a ball enters it";
  ASSERT_EQ(model.Move(2, 1).count, 1);
  EXPECT_TRUE(model.IsDone(1));
  ASSERT_TRUE(model.Undo());
  EXPECT_FALSE(model.IsDone(1)) << "after an undo the tube no longer holds a full run";
  ASSERT_EQ(model.Move(2, 1).count, 1);
  ASSERT_EQ(model.Move(1, 3).count, 4);
  EXPECT_FALSE(model.IsDone(1));
  EXPECT_TRUE(model.IsDone(3));
}

TEST(BoardModelTest, WonWhenEveryTubeIsFinishedOrEmpty) {
  BoardModel model = Make({{{R, R, R}}, {{R}}, {{}}});
  EXPECT_FALSE(model.IsWon());
  ASSERT_EQ(model.Move(1, 0).count, 1);
  EXPECT_TRUE(model.IsWon());
}

TEST(BoardModelTest, AGrowingExtraTubeNeverFinishes) {
  BoardModel model = Make({{{Y, R, R, R}}, {{R}}});
  const int extra = model.AddTube(1);
  for (int capacity = 1; capacity <= 3; ++capacity) {
    // One more place each time lets a single red of the run of three across, so the tube ends full
    // at capacity 3 without being finished. It takes a fourth place and a fourth red to finish it.
    model.SetCapacity(extra, capacity);
    model.Move(0, extra);
  }
  EXPECT_EQ(model.Balls(extra), 3);
  EXPECT_FALSE(model.IsDone(extra));
  model.SetCapacity(extra, 4);
  ASSERT_EQ(model.Move(1, extra).count, 1);
  EXPECT_TRUE(model.IsDone(extra));
}

TEST(BoardModelTest, StuckOnlyWhenNoWholeTopRunFits) {
  struct Case {
    const char* name;
    BoardModel model;
    bool stuck;
  };
  // A board can be stuck while a move is still possible. In the third case the two reds on top of
  // tube 1 meet one free place in tube 0: a move could carry one of them, but the run does not fit
  // whole.
  const std::vector<Case> cases = {
      {"an empty tube is never stuck", Make({{{R, B, R, B}}, {{}}}), false},
      {"a run of two into two free places", Make({{{B, R, R}}, {{G, R}}, {{Y, Y, Y, G}}}), false},
      {"a run that fits only in part does not count",
       Make({{{G, R, R}}, {{B, G, R, R}}, {{Y, Y, Y, B}}}), true},
      {"full tubes of other colours", Make({{{R, R, B, B}}, {{B, B, R, R}}}), true},
      {"no tubes at all", Make({}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.model.IsStuck(), c.stuck) << c.name;
}

// Random play on random boards in every cover mode: the model and the independent ball-by-ball
// reference accept and refuse the same moves and hold the same balls and covers after each.
TEST(BoardModelTest, RandomPlayAgreesWithTheBallByBallReference) {
  std::uint32_t seed = 12345;
  auto next = [&seed](int n) {
    // Unsigned overflow wraps by definition, so the sequence repeats on every run. The low bits of
    // such a generator cycle quickly, hence the shift before the remainder.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  for (CoverMode mode : {CoverMode::Plain, CoverMode::Hidden, CoverMode::Mystery}) {
    for (int round = 0; round < 60; ++round) {
      const int colours = 3 + next(4);
      std::vector<int> balls;
      for (int c = 0; c < colours; ++c) balls.insert(balls.end(), 4, c);
      for (std::size_t i = balls.size(); i > 1; --i) std::swap(balls[i - 1], balls[static_cast<std::size_t>(next(static_cast<int>(i)))]);
      SortBoard board;
      board.height = 4;
      board.tubes.resize(static_cast<std::size_t>(colours + 2));
      for (std::size_t i = 0; i < balls.size(); ++i) board.tubes[i / 4].balls.push_back(balls[i]);
      board.CoverAsDealt(mode);
      BoardModel model(board);
      Reference::Board reference = Reference::FromSortBoard(board);
      for (int step = 0; step < 80; ++step) {
        const int from = next(model.TubeCount()), to = next(model.TubeCount());
        const std::optional<int> expected = Reference::Move(reference, from, to);
        const SortMove made = model.Move(from, to);
        // A refusal is nullopt in the reference and a count of 0 in the model. `from` and `to` may
        // be equal, so refusals of that kind are tested too.
        ASSERT_EQ(made.count, expected.value_or(0)) << "step " << step;
        // Compared after each step, refused ones included, so that a difference is reported at the
        // move that caused it.
        for (int t = 0; t < model.TubeCount(); ++t) {
          const auto& ref = reference.tubes[static_cast<std::size_t>(t)].balls;
          ASSERT_EQ(model.Balls(t), static_cast<int>(ref.size()));
          for (int i = 0; i < model.Balls(t); ++i) {
            ASSERT_EQ(model.Tube(t).balls[static_cast<std::size_t>(i)], ref[static_cast<std::size_t>(i)].colour);
            ASSERT_EQ(model.ColourShown(t, i), !ref[static_cast<std::size_t>(i)].cover) << "tube " << t << " slot " << i;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace Vesmora
