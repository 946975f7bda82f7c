/*
 * Checks how rows of balls, written top layer first, turn into tubes listed bottom first, and how
 * the row container compares and copies. Level and daily records reach the same layout by
 * different tube counts: a level states its own, a daily board derives it from its rows.
 */
#include <gtest/gtest.h>

#include "content/BoardLayout.h"
#include "content/DailyLevelData.h"
#include "content/LevelData.h"

namespace Vesmora {
namespace {

using Grid = std::vector<std::vector<int>>;

TEST(BoardLayout, TubesFillBottomUpAndExtraTubesStartEmpty) {
  // Rows are top layer first: tube 0 holds 6 at the bottom and 0 on top.
  LevelData level(1, 5, 0, Grid{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}});
  EXPECT_EQ(level.Tubes(), (Grid{{6, 3, 0}, {7, 4, 1}, {8, 5, 2}, {}, {}}));
}

TEST(BoardLayout, ShortRowsAreSkippedForTheTubesTheyLack) {
  const BoardRows rows(Grid{{9}, {1, 2, 3}, {4, 5}});
  // Reading from the last row up, {4, 5} starts tubes 0 and 1, {1, 2, 3} adds to three tubes, and
  // {9} tops tube 0 only. Tube 2 thus begins with 3, and no gap is kept where a row was short.
  EXPECT_EQ(TubesFromRows(rows, 4), (Grid{{4, 1, 9}, {5, 2}, {3}, {}}));
}

TEST(BoardLayout, TubeCountBoundsTheBoard) {
  const BoardRows rows(Grid{{1, 2, 3}, {4, 5, 6}});
  // With two tubes the third column, 3 and 6, is dropped; a count of zero or less gives no tubes
  // at all.
  EXPECT_EQ(TubesFromRows(rows, 2), (Grid{{4, 1}, {5, 2}}));
  EXPECT_TRUE(TubesFromRows(rows, 0).empty());
  EXPECT_TRUE(TubesFromRows(rows, -3).empty());
  EXPECT_EQ(TubesFromRows(BoardRows(), 2), (Grid{{}, {}}));
}

TEST(BoardLayout, DailyBoardHasTwoEmptyTubesAndHeightFromType) {
  DailyLevelData daily(3, 1, Grid{{0, 1, 2}, {2, 1, 0}});
  // Three balls in the first row plus two empty tubes make five.
  EXPECT_EQ(daily.TubeCount(), 5);
  EXPECT_EQ(daily.Tubes(), (Grid{{2, 0}, {1, 1}, {0, 2}, {}, {}}));
  // Only type 1 has tubes of four; other values, even invalid ones, fall to five.
  struct {
    int type;
    int height;
  } heights[] = {{1, 4}, {2, 5}, {0, 5}, {-1, 5}};
  for (auto c : heights) {
    daily.LevelType = c.type;
    EXPECT_EQ(daily.TubeHeight(), c.height) << c.type;
  }
  EXPECT_EQ(DailyLevelData().TubeCount(), 2);
}

TEST(BoardRows, AbsentDiffersFromEmptyAndCopiesCompareByContent) {
  const BoardRows absent;
  const BoardRows empty(Grid{});
  EXPECT_FALSE(absent.has_value());
  EXPECT_TRUE(empty.has_value());
  EXPECT_NE(absent, empty);
  // Absent rows are not equal to an empty grid, so the two states can be told apart after loading.
  EXPECT_FALSE(absent == Grid{});
  EXPECT_EQ(absent.ToVectors(), std::nullopt);
  EXPECT_EQ(BoardRows(std::optional<Grid>()), absent);

  LevelData level(1, 3, 0, Grid{{1, 2}, {}, {3}});
  LevelData copy = level;
  EXPECT_EQ(copy.Rows, level.Rows);
  level.Rows = Grid{{4}};  // the debug panel's rewrite leaves copies alone
  EXPECT_EQ(copy.Rows, (Grid{{1, 2}, {}, {3}}));
  EXPECT_EQ(level.Rows.MaxRowLength(), 1u);
  EXPECT_EQ(copy.Rows.MaxRowLength(), 2u);
  EXPECT_EQ(copy.Rows[1].size(), 0u);
}

}  // namespace
}  // namespace Vesmora
