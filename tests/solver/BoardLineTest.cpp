/*
 * Pins the text format that boards are read from and answers are written in. ParseRows turns comma
 * and semicolon text into rows of numbers, Parse expects a height and a tube count in front of
 * such rows and builds a board, and Answer prints a solver result. Refused text must return false
 * and also leave a reason in the error string.
 */
#include "content/solver/BoardLine.h"

#include <gtest/gtest.h>

namespace Vesmora {
namespace {

using Rows = std::vector<std::vector<int>>;

TEST(BoardLineTest, RowsTextSplitsEveryPieceAndSkipsEmptyItems) {
  // A semicolon opens another row even with nothing after it, so empty text is one empty row and
  // "5;" is two rows.
  const std::vector<std::pair<const char*, Rows>> cases = {
      {"0,1,2;3,,4", {{0, 1, 2}, {3, 4}}},
      {"", {{}}},
      {"5;", {{5}, {}}},
      {" -3 , +4 ;7", {{-3, 4}, {7}}},
      {",,1,", {{1}}},
  };
  for (const auto& [text, expected] : cases) {
    Rows rows;
    std::string error;
    EXPECT_TRUE(BoardLine::ParseRows(text, rows, error)) << text << ": " << error;
    EXPECT_EQ(rows, expected) << text;
  }
}

TEST(BoardLineTest, RowsTextRefusesItemsThatAreNotInt32) {
  for (const char* text : {"1,x", "2147483648", "1 2", "1.5", "--1"}) {
    Rows rows;
    std::string error;
    EXPECT_FALSE(BoardLine::ParseRows(text, rows, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(BoardLineTest, BoardLineFillsTubesFromTheBottomRowAndLeavesTheRestEmpty) {
  SortBoard board;
  std::string error;
  // Height 4, five tubes, then rows from the top down: column 0 reads 0, 3, 5, which stored bottom
  // first is 5, 3, 0.
  ASSERT_TRUE(BoardLine::Parse("4 5  0,1,2;3,4;5,6,7", CoverMode::Hidden, board, error)) << error;
  ASSERT_EQ(board.tubes.size(), 5u);
  EXPECT_EQ(board.tubes[0].balls, (std::vector<int>{5, 3, 0}));
  EXPECT_EQ(board.tubes[2].balls, (std::vector<int>{7, 2}));  // the short middle row skips tube 2
  EXPECT_EQ(board.tubes[0].covered, 2);                        // all but the top ball hidden
  EXPECT_TRUE(board.tubes[3].balls.empty());
  EXPECT_TRUE(board.tubes[4].balls.empty());
}

TEST(BoardLineTest, MalformedBoardLinesAreRefusedWithAReason) {
  // Among these are heights 3 and 9, tube counts 0 and 17, five rows at height 4, and colours 12
  // and -1.
  for (const char* line : {"", "4", "four 3 0", "4 0 0", "4 17 0", "4 2 0,1,2", "3 2 0", "9 2 0", "4 2 0;0;0;0;0",
                           "4 2 12", "4 2 -1", "4 2 0,x"}) {
    SortBoard board;
    std::string error;
    EXPECT_FALSE(BoardLine::Parse(line, CoverMode::Plain, board, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST(BoardLineTest, AnswersNameTheMovesByTubeIndex) {
  SolveResult result;
  EXPECT_EQ(BoardLine::Answer(result), "unknown");
  result.status = SolveStatus::Unsolvable;
  EXPECT_EQ(BoardLine::Answer(result), "unsolvable");
  result.status = SolveStatus::Solvable;
  EXPECT_EQ(BoardLine::Answer(result), "solvable 0");
  result.moves = {{1, 12, 2}, {0, 1, 1}};
  EXPECT_EQ(BoardLine::Answer(result), "solvable 2 1>12 0>1");
}

}  // namespace
}  // namespace Vesmora
