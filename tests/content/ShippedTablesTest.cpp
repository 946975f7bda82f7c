// The tables the game ships, read by the game's own loader: every key a screen asks for is
// there, every board is a full, well-formed board, and a sample of them is solvable under the
// rule it is played with (`make content-check` proves them all).

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "content/LoadTable.h"
#include "platform/Log.h"
#if __has_include("content/solver/BallSortSolver.h")
// Set only when the solver header can be found, so the tests of the tables themselves still build
// without it.
#define VESMORA_HAVE_SOLVER 1
#include "content/solver/BallSortSolver.h"
#include "content/solver/SortRules.h"
#endif

namespace Vesmora {
namespace {

// A file that cannot be opened gives nullopt, which the loader reports as a missing asset for that
// table.
std::optional<std::string> ShippedText(const std::string& name) {
  std::ifstream in(std::string(VESMORA_ASSET_DIR) + "/tables/" + name + ".json");
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The tables are loaded once for the whole suite and shared by its tests, so a test must only read
// them; a change would carry over into the next test.
class ShippedTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    log_ = new Log();
    log_->SetEcho(false);
    tables_ = new LoadTable(ShippedText, *log_);
    // The report is kept instead of asserted here, so a failed load is shown by a test of its own
    // along with the table name and error.
    report_ = new TableLoadReport(tables_->LoadData());
  }
  static void TearDownTestSuite() {
    // The loader was given a reference to the log, so the log is deleted last.
    delete report_;
    delete tables_;
    delete log_;
  }
  static Log* log_;
  static LoadTable* tables_;
  static TableLoadReport* report_;
};
// Static members need these definitions outside the class; they stay null until the suite setup
// fills them.
Log* ShippedTablesTest::log_ = nullptr;
LoadTable* ShippedTablesTest::tables_ = nullptr;
TableLoadReport* ShippedTablesTest::report_ = nullptr;

// Each colour 0..C-1 fills exactly one tube's worth, and no tube holds more than its height.
::testing::AssertionResult FullBoard(const std::vector<std::vector<int>>& tubes, int height) {
  // The map walks its colours in ascending order, which is what lets the loop below detect gaps by
  // counting along.
  std::map<int, int> count;
  for (size_t t = 0; t < tubes.size(); ++t) {
    if (static_cast<int>(tubes[t].size()) > height) {
      return ::testing::AssertionFailure() << "tube " << t << " overfull";
    }
    for (int c : tubes[t]) ++count[c];
  }
  if (count.empty()) return ::testing::AssertionFailure() << "no balls";
  int expected = 0;
  for (auto [colour, n] : count) {
    // Colours must run 0, 1, 2 and so on without a gap: with 0, 1 and 3 present, 3 meets an
    // expected 2 and fails. Colours above 11 fail as well. Each colour needs as many balls as a
    // tube is high, so that it can fill one tube exactly.
    if (colour != expected++ || colour > 11 || n != height) {
      return ::testing::AssertionFailure() << "colour " << colour << " has " << n << " balls";
    }
  }
  // Two tubes at least must be free to start sorting.
  if (static_cast<int>(tubes.size()) < static_cast<int>(count.size()) + 2) {
    return ::testing::AssertionFailure() << "fewer than two spare tubes";
  }
  return ::testing::AssertionSuccess();
}

TEST_F(ShippedTablesTest, AllSixTablesLoad) {
  EXPECT_TRUE(report_->ok()) << report_->failedTable << ": " << report_->error;
  EXPECT_EQ(report_->loaded.size(), 6u);
}

TEST_F(ShippedTablesTest, LevelTableHoldsEveryLevelTheFlowAsksFor) {
  const auto& levels = tables_->levels();
  const int count = static_cast<int>(levels.size());
  // The size is then used as the highest Id: if Ids 1 to count are all found, the table has no
  // gaps and no Ids outside that range.
  ASSERT_GE(count, 1749);
  for (int id = 1; id <= count; ++id) {
    const LevelData* level = levels.find(id);
    ASSERT_NE(level, nullptr) << "level " << id;
    EXPECT_EQ(level->BottleHeight, 4) << "level " << id;
    EXPECT_TRUE(FullBoard(level->Tubes(), 4)) << "level " << id;
  }
  for (int id = 200; id <= 1749; ++id) EXPECT_TRUE(levels.contains(id)) << "wrap level " << id;
}

TEST_F(ShippedTablesTest, FirstLevelAllowsTheTutorialMoveFromTubeZeroToTubeOne) {
  const LevelData* first = tables_->levels().find(1);
  ASSERT_NE(first, nullptr);
  const auto tubes = first->Tubes();
  ASSERT_GE(tubes.size(), 2u);
  ASSERT_FALSE(tubes[0].empty());
  // A move needs room in the target tube, and the target must be empty or show the same colour on
  // top. Tubes are listed bottom first, so back() is the top ball.
  EXPECT_LT(static_cast<int>(tubes[1].size()), first->BottleHeight) << "tube 1 has no room";
  if (!tubes[1].empty()) {
    EXPECT_EQ(tubes[1].back(), tubes[0].back()) << "top colours differ";
  }
}

TEST_F(ShippedTablesTest, SpecialLevelsCoverEveryOfferedMultipleOfFive) {
  const auto& specials = tables_->specialLevels();
  ASSERT_FALSE(specials.empty());
  const int last = specials.back().first;
  // Special levels must reach as far as the level table does, but no further than 2000 is
  // required. With 1749 levels the last special Id has to be at least 1749, which for multiples of
  // five means 1750.
  EXPECT_GE(last, std::min<int>(2000, static_cast<int>(tables_->levels().size())));
  for (int id = 5; id <= last; id += 5) {
    const LevelData* sp = specials.find(id);
    ASSERT_NE(sp, nullptr) << "special " << id;
    EXPECT_GE(sp->BottleHeight, 5) << "special " << id;
    EXPECT_LE(sp->BottleHeight, 8) << "special " << id;
    EXPECT_TRUE(FullBoard(sp->Tubes(), sp->BottleHeight)) << "special " << id;
  }
}

TEST_F(ShippedTablesTest, DailyTableHasABoardForEveryDayOfTheYear) {
  const auto& days = tables_->dailyLevelDatas();
  // Day 366 is included for leap years. Odd days must be type 1, with tubes of four, and even days
  // type 2, with tubes of five; TubeHeight turns the type into the height the board is checked
  // against.
  for (int day = 1; day <= 366; ++day) {
    const DailyLevelData* d = days.find(day);
    ASSERT_NE(d, nullptr) << "day " << day;
    EXPECT_EQ(d->LevelType, day % 2 == 1 ? 1 : 2) << "day " << day;
    EXPECT_TRUE(FullBoard(d->Tubes(), d->TubeHeight())) << "day " << day;
  }
}

TEST_F(ShippedTablesTest, SkinsHoldTheFourCategoriesWithTheirDefaults) {
  const auto& byCategory = tables_->collectionDatas();
  for (int category = 1; category <= 4; ++category) {
    const auto* list = byCategory.find(static_cast<CollectionButtonType>(category));
    ASSERT_NE(list, nullptr);
    // The first skin of a category is its default: 1001, 2001, 3001 and 4001 for categories 1 to
    // 4. It may stand anywhere in its list.
    const int defaultId = category * 1000 + 1;
    bool found = false;
    for (const CollectionData& skin : *list) found = found || skin.Id == defaultId;
    EXPECT_TRUE(found) << "default skin " << defaultId;
  }
  EXPECT_EQ(byCategory.find(CollectionButtonType::Theme)->size(), 8u);
}

TEST_F(ShippedTablesTest, ChallengeBoxesShowWhatEachBoxPays) {
  const auto& boxes = tables_->ChallengeRewardDatas();
  ASSERT_TRUE(boxes.has_value());
  ASSERT_EQ(boxes->size(), 4u);
  const char* pays[] = {"Coin,150", "Coin,150;Tube,1", "Coin,200;Tube,1;Undo,5",
                        "Coin,300;Tube,2;Undo,10"};
  // Starting from 0 makes the first threshold at least 1, and each later one must be strictly
  // larger than the one before.
  int lastNum = 0;
  for (int i = 0; i < 4; ++i) {
    const auto& box = (*boxes)[i];
    EXPECT_EQ(box.Id, i + 1);
    EXPECT_EQ(box.Rewards.value_or(""), pays[i]);
    EXPECT_GT(box.Num, lastNum) << "thresholds rise";
    lastNum = box.Num;
  }
  // 28 is the length of the shortest month.
  EXPECT_LE(lastNum, 28) << "the last box must be reachable in every month";
  EXPECT_TRUE(tables_->ActivityRewardDatas().has_value());
}

#ifdef VESMORA_HAVE_SOLVER
// Solves the board and replays the solution by the game's move rule.
::testing::AssertionResult Solvable(int height, int tubes, const BoardRows& rows, CoverMode mode) {
  std::vector<std::vector<int>> layers;
  for (const auto& row : rows) layers.emplace_back(row.begin(), row.end());
  std::string problem;
  // Problems with the rows come back through the text argument, so it has to be checked before the
  // board is used.
  SortBoard board = SortBoard::FromRows(height, tubes, layers, mode, &problem);
  if (!problem.empty()) return ::testing::AssertionFailure() << problem;
  const SolveResult result = BallSortSolver().Solve(board);
  if (result.status != SolveStatus::Solvable) {
    return ::testing::AssertionFailure() << "not solvable " << result.problem;
  }
  // The solver's answer is not taken on its word: each move is applied to the board in turn, a
  // result of 0 means that the rules refused it, and the final position must count as won. The
  // replay uses the board that was given to the solver, so that one must still be in its starting
  // position here.
  for (const SortMove& m : result.moves) {
    if (SortRules::Apply(board, m.from, m.to) == 0) {
      return ::testing::AssertionFailure() << "refused move " << m.from << ">" << m.to;
    }
  }
  if (!SortRules::IsWon(board)) return ::testing::AssertionFailure() << "solution does not win";
  return ::testing::AssertionSuccess();
}

TEST_F(ShippedTablesTest, ASampleOfEveryTableIsSolvableUnderItsBallRule) {
  // Solving each board would take long, so levels 1, 38, 75 and so on stand for the rest. The
  // level type decides whether balls are covered while solving.
  for (int id = 1; id <= static_cast<int>(tables_->levels().size()); id += 37) {
    const LevelData& l = *tables_->levels().find(id);
    EXPECT_TRUE(Solvable(4, l.BottleCount, l.Rows,
                         l.LevelType == 1 ? CoverMode::Hidden : CoverMode::Plain))
        << "level " << id;
  }
  // The step of 95 keeps the Ids on multiples of five: 5, 100, 195 and onward. The loop ends at
  // the first sampled Id that the table lacks.
  for (int id = 5; tables_->specialLevels().contains(id); id += 5 * 19) {
    const LevelData& sp = *tables_->specialLevels().find(id);
    EXPECT_TRUE(Solvable(sp.BottleHeight, sp.BottleCount, sp.Rows, CoverMode::Plain))
        << "special " << id;
  }
  // The step is odd, so days 1, 14, 27 and so on alternate between the two daily types and both
  // cover modes get solved.
  for (int day = 1; day <= 366; day += 13) {  // odd and even days alike
    const DailyLevelData& d = *tables_->dailyLevelDatas().find(day);
    EXPECT_TRUE(Solvable(d.TubeHeight(), d.TubeCount(), d.Rows,
                         d.LevelType == 1 ? CoverMode::Mystery : CoverMode::Plain))
        << "day " << day;
  }
}
#endif

}  // namespace
}  // namespace Vesmora
