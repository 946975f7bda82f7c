/*
 * Follows a page address into the options: OptionsFromQuery turns the query into command-line
 * words, and ParseOptions reads those words and judges their values.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace Vesmora {
namespace {

struct QueryCase {
  const char* query;
  std::vector<std::string> args;
};

TEST(OptionsFromQueryTest, OnlyTheKnownWordsOfAPageAddressBecomeOptions) {
  const QueryCase cases[] = {
      {"", {}},
      {"?", {}},
      {"?console", {"--console"}},
      {"?console&debug&seed=7", {"--console", "--debug", "--seed", "7"}},
      {"console&seed=3", {"--console", "--seed", "3"}},
      // Paths, settings and unknown words never come from an address.
      {"?data-dir=/etc&settings=/x&tables=/y&headless&console=1", {}},
      {"?seed", {}},
      {"?seed=&debug", {"--seed", "", "--debug"}},
  };
  for (const QueryCase& c : cases) EXPECT_EQ(OptionsFromQuery(c.query), c.args) << c.query;
}

TEST(OptionsFromQueryTest, ABadSeedIsRefusedByTheParser) {
  Options o;
  std::string error;
  // OptionsFromQuery passes a seed value on as it stands, even an empty one, so the check that it
  // is a number falls to ParseOptions.
  EXPECT_FALSE(ParseOptions(OptionsFromQuery("?seed=banana"), o, error));
  EXPECT_TRUE(ParseOptions(OptionsFromQuery("?seed=42&console"), o, error)) << error;
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.console);
}

}  // namespace
}  // namespace Vesmora
