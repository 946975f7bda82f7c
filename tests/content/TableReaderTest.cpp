/*
 * Runs the table reader twice on the same JSON text, once with the quick scan on and once with it
 * off, and requires matching outcomes. Level tables are compared by value, error text and an
 * untouched input string; reward tables by acceptance and value only.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/TableReader.h"

namespace Vesmora {
namespace {

// The quick scanner must read every text it accepts exactly as simdjson does, and decline
// (so the simdjson reader reports) everything else.
TEST(TableReader, QuickScanAgreesWithSimdjsonReader) {
  using namespace std::string_literals;
  // Mixes accepted and malformed input: spacing, null rows, repeated ids, both int limits and one
  // past the upper limit, trailing commas, cut-off words. The s suffix matters for the entry with
  // an embedded NUL, since a string built from a plain const char* would end at that byte.
  const std::string texts[] = {
      R"([{"Id":1,"BottleCount":4,"BottleHeight":4,"LevelType":0,"Rows":[[0,1],[1,0]],"StepLimit":-1}])",
      " [ { \"Id\" : 3 , \"Rows\" : [ [ ] , [ -0 , 7 ] ] } , { } ]\n",
      R"([{"Id":1,"Rows":null},{"Id":2,"Rows":[]},{"ID":3,"rows":[[5]]},{"Id":1,"BottleCount":2}])",
      R"([{"Id":2147483647,"BottleCount":-2147483648}])",
      R"([{"Id":2147483648}])",
      R"([{"Id":1.0,"Rows":[[2e0]]}])",
      R"([{"Id":01}])",
      R"([{"Id":-}])",
      R"([{"Id":1,"Rows":[[1,]]}])",
      R"([{"Id":1,"Rows":[[1],]}])",
      R"([{"Id":1,"Rows":[[1]}])",
      R"([{"Id":1,"Rows":[[99999999999999999999]]}])",
      R"([{"I\u0064":4}])",
      R"([{"Id":1,"Extra":[1,{"a":null}]}])",
      R"([{"Id":1}],)",
      R"([{"Id":1}] x)",
      "null",
      " \r\nnull\t ",
      "nul",
      "null null",
      "[]",
      "[{\"Id\":1}\0]"s,
      R"([{"Id":nullx}])",
  };
  for (const std::string& text : texts) {
    std::string quickText = text;
    std::string plainText = text;
    TableReader quick(true);
    TableReader plain(false);
    auto a = quick.ReadLevels(quickText);
    auto b = plain.ReadLevels(plainText);
    ASSERT_EQ(a.has_value(), b.has_value()) << text << "\n" << a.error() << b.error();
    if (a) {
      EXPECT_EQ(a.value(), b.value()) << text;
    } else {
      EXPECT_EQ(a.error(), b.error());
    }
    EXPECT_EQ(quickText, text);
  }
}

// String fields take other paths than numbers: an escaped é, the same letter as raw UTF-8, a byte
// that is not valid UTF-8, and a number where the other records have a string.
TEST(TableReader, QuickScanAgreesOnTextsAndRewardRecords) {
  const char* texts[] = {
      R"([{"Id":1,"Num":3,"Rewards":"Coin,150;Tube,1"},{"Id":2,"Rewards":null}])",
      R"([{"Id":1,"Rewards":"caf\u00e9"}])",
      "[{\"Id\":1,\"Rewards\":\"caf\xc3\xa9\"}]",
      "[{\"Id\":1,\"Rewards\":\"bad\xff\"}]",
      R"([{"Id":1,"Rewards":7}])",
  };
  for (const char* raw : texts) {
    std::string quickText = raw;
    std::string plainText = raw;
    auto a = TableReader(true).ReadChallengeRewards(quickText);
    auto b = TableReader(false).ReadChallengeRewards(plainText);
    ASSERT_EQ(a.has_value(), b.has_value()) << raw;
    if (a) {
      EXPECT_EQ(a.value(), b.value()) << raw;
    }
  }
}

}  // namespace
}  // namespace Vesmora
