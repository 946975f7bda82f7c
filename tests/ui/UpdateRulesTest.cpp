// The update service's answer read and compared, and the stored short dates counted.

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "ui/UpdateRules.h"

namespace Vesmora {
namespace {

// The second parts carry the rule. A minimum at or above the installed one forces the update;
// otherwise the latest must be ahead by at least the interval. Installed 5 with interval 2 prompts
// at 7 but not at 6. A text that cannot be read gives no prompt, even where the minimum alone
// would force one, as with installed `1.5` and minimum `1.9.0`.
TEST(UpdateRules, SecondPartsDecideBetweenForcedOptionalAndNone) {
  struct Case {
    const char* installed;
    const char* min;
    const char* latest;
    const char* interval;
    UpdatePrompt want;
  };
  const Case cases[] = {
      {"1.5.0", "1.5.0", "1.5.0", "2", UpdatePrompt::Forced},   // equal second parts force
      {"1.5.0", "1.4.9", "1.5.0", "2", UpdatePrompt::None},
      {"1.5.0", "0.9.9", "1.5.0", "2", UpdatePrompt::Forced},  // only the second part counts
      {"1.5.0", "1.2.0", "1.7.0", "2", UpdatePrompt::Optional},
      {"1.5.0", "1.2.0", "1.6.0", "2", UpdatePrompt::None},
      {"1.5.0", "9.2.9", "1.6.0", "2", UpdatePrompt::None},      // first and third parts ignored
      {"1.5.0", "1.2.0", "1.7", "2", UpdatePrompt::None},        // fewer than three parts
      {"1.5", "1.9.0", "1.7.0", "2", UpdatePrompt::None},
      {"1.5.0", "1.x.0", "1.7.0", "2", UpdatePrompt::None},      // not an integer
      {"1.5.0", "1.2.0", "1.7.0", "two", UpdatePrompt::None},
      {"1.5.0", "1.2.0", "1.7.0", "", UpdatePrompt::None},
      {"1.5.0", "1.2.0", "1.7.0", "2147483647", UpdatePrompt::None},  // no wrap into a prompt
      {"1.10.0", "1.9.0", "1.12.0", " 2 ", UpdatePrompt::Optional},   // numbers, not text order
  };
  for (const Case& c : cases) {
    ProductInfo info;
    info.min_version = c.min;
    info.version = c.latest;
    info.show_interval = c.interval;
    // The cases share this line, so the message prints all four texts to tell which one failed.
    EXPECT_EQ(DecideUpdate(info, c.installed), c.want) << c.installed << " " << c.min << " " << c.latest << " " << c.interval;
  }
}

// Unknown keys such as `force_interval` are let through, but a version given as a number is
// refused rather than converted, and so is an object without its closing brace.
TEST(UpdateRules, OnlyAJsonObjectOfTextsIsAProductRecord) {
  const auto info = ParseProductInfo(R"({"product_id":"p","version":"1.7.0","min_version":"1.2.0","show_interval":"2","force_interval":"9"})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->version, "1.7.0");
  EXPECT_EQ(info->show_interval, "2");
  for (const char* bad : {"", "not json", "[1,2]", "\"text\"", R"({"version":1.7})", R"({"version":"1.7.0")"}) {
    EXPECT_FALSE(ParseProductInfo(bad)) << bad;
  }
}

// Dates are stored month first. From 6/8 to 12/25 are 22 days left in June, 153 from July to
// November and 25 in December, 200 together.
TEST(UpdateRules, StoredDatesCountWholeDaysAndUnreadableOnesCountAsNothing) {
  DateTime now;
  now.year = 2026, now.month = 12, now.day = 25, now.hour = 10;
  EXPECT_EQ(DaysSince("12/25/2026", now), 0);
  EXPECT_EQ(DaysSince("12/24/2026", now), 1);
  EXPECT_EQ(DaysSince("6/8/2026", now), 200);
  // Day-first and year-first orders, a two-digit year and a day the month does not have are all
  // refused.
  for (const char* bad : {"0", "", "25/12/2026", "2026-12-25", "12/25/26", "2/30/2026"}) {
    EXPECT_FALSE(DaysSince(bad, now)) << bad;
  }
}

}  // namespace
}  // namespace Vesmora
