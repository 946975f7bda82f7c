/*
 * Checks the compact text form of a board, where semicolons part rows and commas part numbers.
 * Parsing yields either a whole board or a message that names the bad item and its place, and
 * formatting turns a board back into text. The record factories build on the same parser, so a bad
 * item there fails the record too.
 */
#include <gtest/gtest.h>

#include "content/CompactRows.h"
#include "content/DailyLevelData.h"
#include "content/LevelData.h"

namespace Vesmora {
namespace {

using Grid = std::vector<std::vector<int>>;

struct GoodCase {
  const char* text;
  Grid rows;
};

TEST(CompactRows, ParsesEveryPieceAsARow) {
  // Empty pieces between commas are dropped, so "3,,4" is a row of two, but an empty piece between
  // semicolons is a row. Empty text is therefore one empty row, not an absent board. Whitespace
  // around a number and a leading plus are accepted.
  const GoodCase cases[] = {
      {"0,1,2;3,,4", {{0, 1, 2}, {3, 4}}},
      {"", {{}}},
      {"1,2;", {{1, 2}, {}}},
      {";", {{}, {}}},
      {",,,", {{}}},
      {";;5", {{}, {}, {5}}},
      {" 1 ,\t-2\n,+3 ", {{1, -2, 3}}},
      {"007,-0", {{7, 0}}},
      {"2147483647,-2147483648", {{2147483647, -2147483648}}},
      {"11,10;9", {{11, 10}, {9}}},
  };
  for (const GoodCase& c : cases) {
    Expected<BoardRows> parsed = ParseCompactRows(c.text);
    ASSERT_TRUE(parsed) << "\"" << c.text << "\": " << parsed.error();
    EXPECT_TRUE(parsed->has_value());
    EXPECT_EQ(parsed->ToVectors(), std::optional<Grid>(c.rows)) << "\"" << c.text << "\"";
  }
}

struct BadCase {
  const char* text;
  const char* expected;  // must appear in the message
};

TEST(CompactRows, BadItemFailsNamingItemRowAndPosition) {
  // The position counts empty pieces too: in "0;1,,3a" the item "3a" is at position 2 of row 1,
  // though only one number comes before it. The byte counts from the start of the whole text, here
  // 5. A piece of only whitespace is not empty and fails.
  const BadCase cases[] = {
      {"1,x", "item \"x\" (row 0, position 1, byte 2) is not an integer"},
      {"0;1,,3a", "item \"3a\" (row 1, position 2, byte 5) is not an integer"},
      {"2147483648", "item \"2147483648\" (row 0, position 0, byte 0) is outside the 32-bit range"},
      {"1;-2147483649", "(row 1, position 0, byte 2) is outside the 32-bit range"},
      {"99999999999999999999999", "is outside the 32-bit range"},
      {"1, ", "item \" \" (row 0, position 1, byte 2) is not an integer"},
      {"+", "item \"+\""},
      {"1 2", "item \"1 2\""},
      {"- 1", "item \"- 1\""},
      {"0x10", "item \"0x10\""},
      {"1.0", "item \"1.0\""},
      {"+-1", "item \"+-1\""},
  };
  for (const BadCase& c : cases) {
    Expected<BoardRows> parsed = ParseCompactRows(c.text);
    ASSERT_FALSE(parsed) << "\"" << c.text << "\"";
    EXPECT_NE(parsed.error().find(c.expected), std::string::npos)
        << "\"" << c.text << "\" gave: " << parsed.error();
  }
}

TEST(CompactRows, FormatReadsBack) {
  // These texts are already in the form the writer uses; one like "3,,4" would come back without
  // its spare comma.
  for (const char* text : {"0,1,2;3,4", "", "1;;2", "-5,11;"}) {
    Expected<BoardRows> parsed = ParseCompactRows(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(FormatCompactRows(*parsed), text);
  }
}

TEST(CompactRows, RecordsFromTextKeepDefaultsOrFailWhole) {
  Expected<LevelData> level = LevelData::FromText(7, 5, 1, "0,1;1,0");
  ASSERT_TRUE(level) << level.error();
  EXPECT_EQ(level->Id, 7);
  EXPECT_EQ(level->BottleCount, 5);
  EXPECT_EQ(level->LevelType, 1);
  EXPECT_EQ(level->BottleHeight, 4);
  EXPECT_EQ(level->StepLimit, -1);
  EXPECT_EQ(level->Rows, (Grid{{0, 1}, {1, 0}}));

  // The longer overload takes the tube height as its third argument; the shorter one above leaves
  // it at 4.
  Expected<LevelData> tall = LevelData::FromText(0, 9, 7, 0, "1,2");
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->BottleHeight, 7);
  EXPECT_EQ(tall->StepLimit, -1);

  Expected<LevelData> broken = LevelData::FromText(7, 5, 1, "0,1;1,z");
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.error().find("\"z\""), std::string::npos);

  Expected<DailyLevelData> daily = DailyLevelData::FromText(12, 2, "3,4,5;5,4,3");
  ASSERT_TRUE(daily);
  EXPECT_EQ(daily->Id, 12);
  EXPECT_EQ(daily->Rows, (Grid{{3, 4, 5}, {5, 4, 3}}));
  // The fault sits in the last row, after good ones, and still no partial record comes back.
  EXPECT_FALSE(DailyLevelData::FromText(12, 2, "3;;9999999999"));
}

}  // namespace
}  // namespace Vesmora
