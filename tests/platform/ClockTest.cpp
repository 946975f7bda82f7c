/*
 * Pins the calendar arithmetic and the Clock built on it: day counts, ISO 8601 and short-date
 * text, differences in days, and time moved on by frames. A DateTime carries its own UTC offset in
 * minutes, and ToUnixSeconds brings dates with different offsets back to one scale. The parsers
 * return a bool and fill an output argument, so the tables start from a 1999 date to see whether a
 * failure touched it.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace Vesmora {
namespace {

TEST(ClockTest, CalendarRulesAcrossLeapYears) {
  struct Case {
    int year, month, days;
  };
  // A century is a leap year only when 400 divides it, so 1900 has 28 days in February and 2000
  // has 29. A month outside 1 to 12 has 0 days.
  const Case cases[] = {{2024, 2, 29}, {2026, 2, 28}, {1900, 2, 28}, {2000, 2, 29},
                        {2026, 4, 30}, {2026, 12, 31}, {2026, 13, 0}, {2026, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;

  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(DaysFromCivil(1969, 12, 31), -1);
  // 30 years of 365 days plus 7 leap days make 10957, then 31 + 29 days of January and February
  // 2000 give 11017.
  EXPECT_EQ(DaysFromCivil(2000, 3, 1), 11017);
  EXPECT_EQ(DaysFromCivil(2024, 3, 1) - DaysFromCivil(2024, 2, 28), 2);

  EXPECT_EQ((DateTime{2024, 12, 31}).DayOfYear(), 366);
  EXPECT_EQ((DateTime{2026, 12, 31}).DayOfYear(), 365);
  EXPECT_EQ((DateTime{2024, 3, 1}).DayOfYear(), 61);
  EXPECT_EQ((DateTime{2026, 3, 1}).DayOfYear(), 60);
}

TEST(ClockTest, LocalTimeFollowsOffsetAndFrames) {
  // 2026-12-22T22:56:19Z
  const std::int64_t t = DaysFromCivil(2026, 12, 22) * 86400 + 22 * 3600 + 56 * 60 + 19;
  Clock clock(t, 60);
  DateTime local = clock.LocalNow();
  EXPECT_EQ(ToIso8601(local), "2026-12-22T23:56:19+01:00");
  EXPECT_EQ(ToUnixSeconds(local), t);

  // 23:56:19 plus 240 whole seconds is 00:00:19 on the 23rd locally, while in UTC it is still the
  // 22nd. The half second stays in Elapsed but UnixSeconds leaves it out.
  clock.Advance(240.5);  // crosses local midnight into the next day
  EXPECT_DOUBLE_EQ(clock.Elapsed(), 240.5);
  EXPECT_EQ(clock.UnixSeconds(), t + 240);
  EXPECT_EQ(ToIso8601(clock.LocalNow()), "2026-12-23T00:00:19+01:00");

  clock.Advance(-100);  // a broken frame time never runs the calendar backwards
  EXPECT_EQ(clock.UnixSeconds(), t + 240);

  // The offset changes only how the instant is shown: 23:00:19 UTC less 330 minutes is 17:30:19.
  clock.SetUtcOffset(-330);
  EXPECT_EQ(ToIso8601(clock.LocalNow()), "2026-12-22T17:30:19-05:30");
  // Before the epoch the day must still floor, not truncate.
  EXPECT_EQ(ToIso8601(Clock(-1, 0).LocalNow()), "1969-12-31T23:59:59+00:00");
}

TEST(ClockTest, ParseIso8601Table) {
  struct Case {
    const char* text;
    bool ok;
    const char* roundTrip;  // ToIso8601 of the result
  };
  const Case cases[] = {
      {"2026-12-22T23:56:19+01:00", true, "2026-12-22T23:56:19+01:00"},
      {"2026-12-22T23:56:19Z", true, "2026-12-22T23:56:19+00:00"},
      {"2026-12-22T23:56:19-05:30", true, "2026-12-22T23:56:19-05:30"},
      {"2026-12-22T23:56", true, "2026-12-22T23:56:00+02:00"},  // default offset
      {"2026-12-22T23:56:19.250Z", true, "2026-12-22T23:56:19+00:00"},
      {"2024-02-29T00:00:00Z", true, "2024-02-29T00:00:00+00:00"},
      {"2026-02-29T00:00:00Z", false, ""},
      {"2026-13-01T00:00:00Z", false, ""},
      {"2026-12-22T24:00:00Z", false, ""},
      {"2026-12-22 23:56:19Z", false, ""},
      {"2026-12-22T23:56:19+0100", false, ""},
      {"2026-12-22T23:56:19Zjunk", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    DateTime out{1999, 9, 9};
    // The 120 minutes apply only to text without an offset of its own, which is why the fourth
    // case comes back with +02:00.
    EXPECT_EQ(ParseIso8601(c.text, 120, out), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(ToIso8601(out), c.roundTrip) << c.text;
    else EXPECT_EQ(out.year, 1999) << "failed parse must leave the output alone: " << c.text;
  }
  DateTime z;
  ASSERT_TRUE(ParseIso8601("2026-12-22T23:56:19+01:00", 0, z));
  DateTime u;
  ASSERT_TRUE(ParseIso8601("2026-12-22T22:56:19Z", 0, u));
  // One instant written with two offsets: 23:56:19 at +01:00 and 22:56:19 in UTC must give equal
  // seconds.
  EXPECT_EQ(ToUnixSeconds(z), ToUnixSeconds(u));
}

TEST(ClockTest, ShortDateRoundTripAndRejects) {
  // Months and days are written without leading zeros, though the parser below takes them with or
  // without.
  EXPECT_EQ(ShortDate(DateTime{2026, 12, 22, 23, 59}), "12/22/2026");
  EXPECT_EQ(ShortDate(DateTime{2027, 1, 5}), "1/5/2027");

  struct Case {
    const char* text;
    bool ok;
    int year = 0, month = 0, day = 0;
  };
  const Case cases[] = {
      {"12/22/2026", true, 2026, 12, 22}, {"1/5/2027", true, 2027, 1, 5},
      {"01/05/2027", true, 2027, 1, 5},   {"2/29/2024", true, 2024, 2, 29},
      {"2/29/2026", false},               {"13/1/2026", false},
      {"0", false},                       {"", false},
      {"12/22/26", false},                {"12/22/2026 10:00", false},
      {"22.12.2026", false},              {"12//2026", false},
  };
  for (const auto& c : cases) {
    DateTime out{1999, 9, 9};
    EXPECT_EQ(ParseShortDate(c.text, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out.year, c.year) << c.text;
      EXPECT_EQ(out.month, c.month) << c.text;
      EXPECT_EQ(out.day, c.day) << c.text;
      EXPECT_EQ(out.hour, 0) << c.text;
    } else {
      EXPECT_EQ(out.year, 1999) << c.text;
    }
  }
}

TEST(ClockTest, WholeDaysBetweenTruncatesOnTheWallClock) {
  struct Case {
    DateTime from, to;
    int days;
  };
  // Part days are cut towards zero on both sides: 25 hours back is -1, but 12 hours back is 0,
  // where a floor would give -1. In the last case the two instants are only 14 hours apart, yet
  // the wall clocks differ by a full day.
  const Case cases[] = {
      {{2026, 12, 22}, {2026, 12, 22, 23, 59, 59}, 0},
      {{2026, 12, 22}, {2026, 12, 23}, 1},
      {{2024, 2, 28}, {2024, 3, 1}, 2},      // leap day counted
      {{2025, 6, 1}, {2025, 12, 28}, 210},   // more than 180
      {{2026, 12, 23, 1}, {2026, 12, 22}, -1},
      {{2026, 12, 22, 12}, {2026, 12, 22}, 0},
      // Offsets are ignored: both dates are the device's local time.
      {{2026, 1, 1, 0, 0, 0, 0}, {2026, 1, 2, 0, 0, 0, 600}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeDaysBetween(c.from, c.to), c.days) << ShortDate(c.to);
}

}  // namespace
}  // namespace Vesmora

namespace Vesmora {
namespace {
// Frame times summed onto a calendar near 1.8e9 s must not lose time: 60 frames of 1/60 s make
// a whole second, so a date set at 23:59:59 turns to the next day after one second of frames.
TEST(ClockFrames, SixtyFramesOfASixtiethMakeAWholeSecond) {
  // Doubles of this size lie about 2.4e-7 s apart, so adding each small frame straight to the date
  // would round 60 times, and a total just short of the second would still show the 24th.
  Clock clock(1798156799, 0);  // 2026-12-24 23:59:59 UTC
  for (int i = 0; i < 60; ++i) clock.Advance(1.0f / 60.0f);
  EXPECT_EQ(clock.UnixSeconds(), 1798156800);
  EXPECT_EQ(clock.LocalNow().day, 25);
  // The fraction of a set time counts too: 100.75 + 0.25 reaches 101, where a start cut to 100
  // would stay there.
  clock.SetUnixTime(100.75);
  clock.Advance(0.25);
  EXPECT_EQ(clock.UnixSeconds(), 101);
}
}  // namespace
}  // namespace Vesmora
