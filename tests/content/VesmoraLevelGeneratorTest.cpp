/*
 * Exercises the level generator through its two entry points, the standard board of four layers
 * and the tall one whose last argument is the height. The fixture collects log records through a
 * sink, so a test can look at the returned rows and at the messages of the same call. Row 0 is the
 * top layer, a column is a tube, and the colour count is the bottle count minus two, capped at
 * twelve. Boards are random, so the tests check counts and layer shapes over repeated runs instead
 * of fixed layouts.
 */
#include "content/VesmoraLevelGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Random.h"

namespace Vesmora {
namespace {

using Rows = VesmoraLevelGenerator::Rows;

// Records pile up over the whole test, so a test that checks one call's messages clears them
// before that call.
class GeneratorTest : public ::testing::Test {
 protected:
  // The sink captures this and writes to records. The constructor body runs after the members are
  // initialised, so the vector exists before the first record can arrive.
  GeneratorTest() {
    log.SetEcho(false);
    log.AddSink([this](const LogRecord& r) { records.push_back(r); });
  }

  // Matches the whole text, so the odd spellings and trailing spaces in the expected messages are
  // significant.
  bool Logged(LogKind kind, const std::string& text) const {
    return std::any_of(records.begin(), records.end(),
                       [&](const LogRecord& r) { return r.kind == kind && r.text == text; });
  }
  int Count(LogKind kind) const {
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [&](const LogRecord& r) { return r.kind == kind; }));
  }
  // Holds the printed board and also the colour clamp warning, because both are logged with the
  // Engine kind.
  std::vector<std::string> EngineLines() const {
    std::vector<std::string> lines;
    for (const auto& r : records) {
      if (r.kind == LogKind::Engine) lines.push_back(r.text);
    }
    return lines;
  }

  // log and random must stay declared ahead of gen: members are initialised in declaration order,
  // and gen is constructed from both.
  Log log;
  Random random{12345};
  VesmoraLevelGenerator gen{log, random};
  std::vector<LogRecord> records;
};

// H rows of C entries, each colour 0..C-1 exactly H times.
::testing::AssertionResult IsBoard(const Rows& rows, int colours, int height) {
  if (static_cast<int>(rows.size()) != height) {
    return ::testing::AssertionFailure() << rows.size() << " rows, expected " << height;
  }
  std::map<int, int> seen;
  for (const auto& row : rows) {
    if (static_cast<int>(row.size()) != colours) {
      return ::testing::AssertionFailure() << "row of " << row.size() << ", expected " << colours;
    }
    for (int c : row) ++seen[c];
  }
  // Indexing seen adds a zero entry for a missing colour, so after this loop the map holds at
  // least the keys 0 to colours-1. A larger size below then means some entry lies outside that
  // range.
  for (int c = 0; c < colours; ++c) {
    if (seen[c] != height) {
      return ::testing::AssertionFailure() << "colour " << c << " appears " << seen[c] << " times";
    }
  }
  if (static_cast<int>(seen.size()) != colours) {
    return ::testing::AssertionFailure() << "colours outside 0.." << colours - 1;
  }
  return ::testing::AssertionSuccess();
}

// Sorted multiplicities of the colours of one row: {3,3,2} for two triples and a double.
std::vector<int> Multiplicities(const std::vector<int>& row) {
  std::map<int, int> count;
  for (int c : row) ++count[c];
  std::vector<int> m;
  for (auto [c, n] : count) m.push_back(n);
  // Sorting through reverse iterators leaves the counts in descending order: the row 0,1,0,2,1,0
  // becomes {3,2,1}.
  std::sort(m.rbegin(), m.rend());
  return m;
}

TEST_F(GeneratorTest, ColourCountClampsAtTwelveWithWarningOnlyAboveFourteen) {
  struct Case { int bottles; int colours; bool warned; };
  // 14 bottles give 12 colours, exactly the cap, so there is no warning; 20 would give 18 and are
  // cut to 12 with one; 5 give 3.
  for (const Case& c : {Case{14, 12, false}, Case{20, 12, true}, Case{5, 3, false}}) {
    records.clear();
    auto rows = gen.GenerateVesmoraLevel(c.bottles, 0, 0, 0, 0, false, 0, 0);
    ASSERT_TRUE(rows) << c.bottles;
    EXPECT_TRUE(IsBoard(*rows, c.colours, 4)) << c.bottles;
    // Checked before the tall call, so the warning is tied to the standard variant alone.
    EXPECT_EQ(Logged(LogKind::Engine, "Too many colors requested. Clamping to 12."), c.warned)
        << c.bottles;
    auto tall = gen.GenerateVesmoraHighLevel(c.bottles, 0, 0, 0, 0, false, 0, 6);
    ASSERT_TRUE(tall);
    EXPECT_TRUE(IsBoard(*tall, c.colours, 6)) << c.bottles;
  }
}

TEST_F(GeneratorTest, TopLayerShowsTheRequestedTriplesAndDoubles) {
  // Ten bottles give 8 top cells. Two triples and a double fill them (6+2); one of each takes 5
  // and leaves three single colours; four doubles fill them again. The generator takes doubles
  // before triples, the reverse of the order here.
  struct Case { int triples; int doubles; std::vector<int> shape; };
  const Case cases[] = {
      {2, 1, {3, 3, 2}},
      {1, 1, {3, 2, 1, 1, 1}},
      {0, 4, {2, 2, 2, 2}},
  };
  // seed only counts repetitions. Nothing is reseeded, so each pass goes on drawing from the
  // fixture's random source.
  for (int seed = 0; seed < 20; ++seed) {
    for (const Case& c : cases) {
      auto rows = gen.GenerateVesmoraLevel(10, c.doubles, c.triples, 0, 0, false, 0, 0);
      ASSERT_TRUE(rows);
      EXPECT_TRUE(IsBoard(*rows, 8, 4));
      EXPECT_EQ(Multiplicities(rows->front()), c.shape);
      auto tall = gen.GenerateVesmoraHighLevel(10, c.doubles, c.triples, 0, 0, false, 0, 7);
      ASSERT_TRUE(tall);
      EXPECT_TRUE(IsBoard(*tall, 8, 7));
      EXPECT_EQ(Multiplicities(tall->front()), c.shape);
    }
  }
}

TEST_F(GeneratorTest, TopLayerGuardRejectsWithTheVariantsMessage) {
  // 11 bottles give 9 top cells, while two triples and two doubles need 3*2 + 2*2 = 10.
  EXPECT_FALSE(gen.GenerateVesmoraLevel(11, 2, 2, 0, 0, false, 0, 0));
  EXPECT_TRUE(Logged(LogKind::Error, "cuole di yi hang yan se zongshu duo duo le "));
  EXPECT_FALSE(gen.GenerateVesmoraHighLevel(11, 2, 2, 0, 0, false, 0, 5));
  EXPECT_TRUE(Logged(LogKind::Error, "err  di yi hang zongshu duo le "));
  // Records were not cleared between the two refusals, so this covers both variants.
  EXPECT_TRUE(EngineLines().empty()) << "no board may be printed";
  // Exactly filled top layer passes: 3*2 + 2*1 = 8 cells.
  EXPECT_TRUE(gen.GenerateVesmoraLevel(10, 1, 2, 0, 0, false, 0, 0));
}

TEST_F(GeneratorTest, StackedModePutsThreeOfATubesOwnColourInLayersOneToThreeOrTwoToFour) {
  for (int run = 0; run < 30; ++run) {
    // The last argument asks for three stacked tubes among 6 colours. The triples and doubles
    // passed here would need 25 top cells, so the call succeeds only if stacked mode skips the top
    // layer guard.
    auto rows = gen.GenerateVesmoraLevel(8, 5, 5, 9, 9, true, 9, 3);  // others ignored
    ASSERT_TRUE(rows);
    ASSERT_TRUE(IsBoard(*rows, 6, 4));
    int stacked = 0;
    for (int t = 0; t < 6; ++t) {
      // Tube t counts when colour t fills its upper three or its lower three places. A tube full
      // of its own colour satisfies both but is counted once.
      const bool upper = (*rows)[0][t] == t && (*rows)[1][t] == t && (*rows)[2][t] == t;
      const bool lower = (*rows)[1][t] == t && (*rows)[2][t] == t && (*rows)[3][t] == t;
      stacked += (upper || lower) ? 1 : 0;
    }
    EXPECT_GE(stacked, 3);
  }
}

TEST_F(GeneratorTest, BottomLayerRepeatsEveryTopColourOnceWhenAskedForAllOfThem) {
  // C 8, two triples and a double: the top layer has 3 colours; repeating all 3 leaves 5 cells,
  // to be filled from the 5 colours missing from the top (which may repeat).
  for (int run = 0; run < 20; ++run) {
    // The 3 asks for three top colours to be repeated in the bottom layer, which is all that this
    // top layer has.
    auto rows = gen.GenerateVesmoraLevel(10, 1, 2, 0, 3, false, 0, 0);
    ASSERT_TRUE(rows);
    ASSERT_TRUE(IsBoard(*rows, 8, 4));
    const auto& top = rows->front();
    const auto& bottom = rows->back();
    std::set<int> topColours(top.begin(), top.end());
    for (int c : topColours) EXPECT_EQ(std::count(bottom.begin(), bottom.end(), c), 1);
  }
  // Covers all twenty runs, as the records are never cleared in this test.
  EXPECT_EQ(Count(LogKind::Error), 0);
}

TEST_F(GeneratorTest, DoubledColoursGoToTheBottomLayerAsPairs) {
  // Three doubled colours, two of them sent below as pairs.
  for (int run = 0; run < 20; ++run) {
    auto rows = gen.GenerateVesmoraLevel(10, 3, 0, 0, 2, true, 2, 0);
    ASSERT_TRUE(rows);
    ASSERT_TRUE(IsBoard(*rows, 8, 4));
    const auto& top = rows->front();
    const auto& bottom = rows->back();
    int pairsBelow = 0;
    for (int c = 0; c < 8; ++c) {
      // A colour counts only if it appears exactly twice in both layers. The check below is a
      // minimum, so a further pair arising by chance does not fail the test.
      if (std::count(top.begin(), top.end(), c) == 2 && std::count(bottom.begin(), bottom.end(), c) == 2)
        ++pairsBelow;
    }
    EXPECT_GE(pairsBelow, 2);
  }
}

TEST_F(GeneratorTest, InconsistentParametersAreReportedAndTheBoardStillBuilt) {
  struct Case { int doubles; int stifle; bool same; int sameCount; LogKind kind; const char* text; };
  // With 8 bottles there are 6 colours. The first case asks for a doubled colour below when the
  // top has none, the second for two when it has one. In the third, one double and four singles
  // show 5 colours on top, so only 1 is missing, while one repeat leaves 5 bottom cells to fill.
  const Case cases[] = {
      {0, 1, true, 1, LogKind::Engine, "err: no same color to stifle"},
      {1, 1, true, 2, LogKind::Error,
       "cuo le ，ya zhi tong se  shu liang  bi di yi hang de tong se shu liang duo "},
      // Fewer colours missing from the top than cells left after the repeats.
      {1, 1, false, 0, LogKind::Error,
       "ya zhi shu liang tian cuo。>0shi, fei ya zhi de yanse+ di yi hang de yanse> yanse zong shu "},
  };
  for (const Case& c : cases) {
    records.clear();
    auto rows = gen.GenerateVesmoraLevel(8, c.doubles, 0, 0, c.stifle, c.same, c.sameCount, 0);
    ASSERT_TRUE(rows) << c.text;
    EXPECT_TRUE(IsBoard(*rows, 6, 4));
    EXPECT_TRUE(Logged(c.kind, c.text)) << c.text;
  }
  records.clear();
  // The tall variant words the second case differently, so its message is checked separately.
  ASSERT_TRUE(gen.GenerateVesmoraHighLevel(8, 1, 0, 0, 1, true, 2, 5));
  EXPECT_TRUE(Logged(LogKind::Error, "又错啦，压制同色数比第一行的同色数多啦！！！"));
}

TEST_F(GeneratorTest, BallsAreStackedBesideTheirOwnColour) {
  // Four always fit: a colour repeated three times below leaves fewer balls than cells, but never
  // fewer than four placements in all.
  for (int bottles : {8, 14}) {  // a coin picks the side below 13 tubes, a 1-in-5 draw above
    for (int run = 0; run < 20; ++run) {
      auto rows = gen.GenerateVesmoraLevel(bottles, 0, 0, 4, 0, false, 0, 0);
      ASSERT_TRUE(rows);
      ASSERT_TRUE(IsBoard(*rows, bottles - 2, 4));
      const Rows& r = *rows;
      int beside = 0;
      for (size_t t = 0; t < r[0].size(); ++t) {
        // Adds 0, 1 or 2 per tube: one if the second layer matches the top, one if the third
        // matches the bottom.
        beside += (r[1][t] == r[0][t]) + (r[2][t] == r[3][t]);
      }
      EXPECT_GE(beside, 4);
    }
  }
}

TEST_F(GeneratorTest, InputsBeyondTheLimitsAreRefusedWithALogLine) {
  // stackedOrHeight is passed as the last argument of either variant: the number of stacked tubes
  // for a standard board, the height for a tall one.
  struct Case {
    const char* what;
    int bottles, doubles, triples, aa, stifle;
    bool same;
    int sameCount, stackedOrHeight;
    bool tall;
  };
  // Several cases sit one past a limit. 8 bottles give 6 colours, so 7 stacked tubes are too many;
  // 10 bottles with two triples and a double show 3 top colours, so 4 repeats are too many; 5
  // bottles leave 2*3 = 6 cells in the middle layers, so 7 neighbours cannot fit.
  const Case cases[] = {
      {"no colour", 2, 0, 0, 0, 0, false, 0, 0, false},
      {"no colour, stacked", 2, 0, 0, 0, 0, false, 0, 1, false},
      {"negative triples", 8, 0, -1, 0, 0, false, 0, 0, false},
      {"negative doubles", 8, -2, 0, 0, 0, false, 0, 5, true},
      {"negative neighbours", 8, 0, 0, -1, 0, false, 0, 0, false},
      {"more stacked tubes than colours", 8, 0, 0, 0, 0, false, 0, 7, false},
      {"more repeats than top colours", 10, 1, 2, 0, 4, false, 0, 0, false},
      {"single doubled colour plus too many repeats", 8, 2, 0, 0, 5, true, 0, 0, false},
      {"pairs plus too many repeats", 8, 2, 0, 0, 5, true, 2, 0, true},
      {"more neighbours than cells", 5, 0, 1, 7, 0, false, 0, 0, false},
      {"tube too short", 8, 0, 0, 0, 0, false, 0, 3, true},
      {"tube too tall", 8, 0, 0, 0, 0, false, 0, 9, true},
  };
  for (const Case& c : cases) {
    records.clear();
    auto rows = c.tall ? gen.GenerateVesmoraHighLevel(c.bottles, c.doubles, c.triples, c.aa,
                                                      c.stifle, c.same, c.sameCount,
                                                      c.stackedOrHeight)
                       : gen.GenerateVesmoraLevel(c.bottles, c.doubles, c.triples, c.aa, c.stifle,
                                                  c.same, c.sameCount, c.stackedOrHeight);
    EXPECT_FALSE(rows) << c.what;
    // Exactly one line: a refusal must stop at the first failed check instead of reporting again
    // further on.
    EXPECT_EQ(Count(LogKind::Error), 1) << c.what;
    EXPECT_TRUE(EngineLines().empty()) << c.what;
  }
}

// Reads the lines the generator prints back into rows.
Rows ParseRowLines(const std::vector<std::string>& lines) {
  Rows rows;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Printed rows are numbered from 1. Searching backwards from position 0 can only match at the
    // start, which makes the next check a prefix test.
    const std::string head = "row " + std::to_string(i + 1) + ":";
    EXPECT_EQ(lines[i].rfind(head, 0), 0u) << lines[i];
    std::vector<int> row;
    // Every number must have one separator character in front of it, the first included: ",3,0"
    // after the head reads as 3 and 0.
    std::istringstream in(lines[i].substr(head.size()));
    char comma = 0;
    int v = 0;
    while (in >> comma >> v) row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

// Reads the one-line form, with commas between entries and semicolons between rows. The appended
// semicolon closes the last row, so "1,0;0,1" gives {1,0} and {0,1}. Text already ending in a
// semicolon would make stoi throw on an empty item.
Rows ParseCompact(const std::string& text) {
  Rows rows(1);
  std::string item;
  for (char ch : text + ";") {
    if (ch == ',' || ch == ';') {
      rows.back().push_back(std::stoi(item));
      item.clear();
      if (ch == ';') rows.emplace_back();
    } else {
      item += ch;
    }
  }
  // Each semicolon opens a new row, so the final one leaves an empty row to drop.
  rows.pop_back();
  return rows;
}

TEST_F(GeneratorTest, PrintsTheFinishedBoardToTheEnginesLog) {
  auto rows = gen.GenerateVesmoraLevel(7, 1, 0, 2, 1, false, 0, 0);
  ASSERT_TRUE(rows);
  auto lines = EngineLines();
  // One line per layer here, whereas the tall variant below prints the whole board as a single
  // line.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(ParseRowLines(lines), *rows);

  records.clear();
  auto tall = gen.GenerateVesmoraHighLevel(5, 0, 1, 0, 0, false, 0, 8);
  ASSERT_TRUE(tall);
  lines = EngineLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(ParseCompact(lines[0]), *tall);
}

TEST_F(GeneratorTest, SameSeedBuildsTheSameBoards) {
  // Each call builds its own log, random source and generator, so two runs share no state. The
  // results are dereferenced unchecked, so these parameters must stay within what the generator
  // accepts.
  auto run = [](std::uint64_t seed) {
    Log quiet;
    quiet.SetEcho(false);
    Random source(seed);
    VesmoraLevelGenerator g(quiet, source);
    std::vector<Rows> boards;
    boards.push_back(*g.GenerateVesmoraLevel(12, 1, 1, 3, 2, true, 1, 0));
    boards.push_back(*g.GenerateVesmoraLevel(9, 0, 0, 0, 0, false, 0, 4));
    boards.push_back(*g.GenerateVesmoraHighLevel(10, 2, 1, 0, 2, false, 0, 6));
    return boards;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST_F(GeneratorTest, ShuffleKeepsTheEntriesAndReachesEveryOrder) {
  std::set<std::vector<int>> orders;
  for (int k = 0; k < 300; ++k) {
    std::vector<int> list{0, 1, 2};
    gen.ShuffleArray(list);
    // Vector and span shuffles feed one set. A lost or doubled entry would add a seventh order
    // such as {0,0,1}, so a size of 6 = 3! shows both that all orders occur and that nothing else
    // does.
    orders.insert(list);
    int array[3] = {0, 1, 2};
    gen.ShuffleArray(std::span<int>(array));
    orders.insert({array[0], array[1], array[2]});
  }
  EXPECT_EQ(orders.size(), 6u);  // every permutation, nothing lost or duplicated
  std::vector<int> empty;
  gen.ShuffleArray(empty);
  EXPECT_TRUE(empty.empty());
}

// Many random parameter sets, in and beyond the limits: every call ends, and either refuses
// with an error line or yields a full board.
TEST_F(GeneratorTest, RandomParameterSweepAlwaysEndsInARefusalOrABoard) {
  // Kept apart from the fixture's random source, so the parameter sequence does not shift when the
  // generator draws more or fewer numbers.
  Random params(2024);
  int built = 0;
  for (int k = 0; k < 3000; ++k) {
    const bool tall = params.Range(0, 3) == 0;
    const int bottles = params.Range(0, 22);
    const int doubles = params.Range(-1, 6);
    const int triples = params.Range(-1, 4);
    const int aa = params.Range(-1, 26);
    const int stifle = params.Range(-1, 10);
    const bool same = params.Range(0, 2) == 1;
    const int sameCount = params.Range(-1, 5);
    // For a tall board this is the height, with values outside the accepted range included. For a
    // standard one it stays 0 unless the inner draw hits 0, so unstacked building is exercised
    // too.
    const int last = tall ? params.Range(3, 10) : (params.Range(0, 3) == 0 ? params.Range(-1, 12) : 0);
    records.clear();
    auto rows = tall ? gen.GenerateVesmoraHighLevel(bottles, doubles, triples, aa, stifle, same,
                                                    sameCount, last)
                     : gen.GenerateVesmoraLevel(bottles, doubles, triples, aa, stifle, same,
                                                sameCount, last);
    // Lives until the end of this pass, so a failure below prints the parameters that led to it.
    SCOPED_TRACE(::testing::Message() << "tall " << tall << " bottles " << bottles << " D "
                                      << doubles << " T " << triples << " AA " << aa << " f "
                                      << stifle << " same " << same << " count " << sameCount
                                      << " last " << last);
    if (!rows) {
      // Only refusals must have an error line. A built board may come with one as well, as
      // inconsistent parameters are reported without stopping the build, so that is not checked.
      EXPECT_GE(Count(LogKind::Error), 1);
      continue;
    }
    ++built;
    // Repeats the colour rule: 9 bottles must give 7 colours, 22 give 12.
    EXPECT_TRUE(IsBoard(*rows, std::min(bottles - 2, 12), tall ? last : 4));
  }
  // Without this floor the sweep would also pass if the generator refused everything.
  EXPECT_GT(built, 500);  // the sweep does reach the building paths
}

}  // namespace
}  // namespace Vesmora
