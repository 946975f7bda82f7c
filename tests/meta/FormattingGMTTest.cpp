#include "meta/FormattingGMT.h"

#include <gtest/gtest.h>

namespace Vesmora {
namespace {

struct Case {
  const char* text;
  int offset;            // the device's zone, minutes east
  const char* expected;  // local ISO text, or nullptr when the text must be refused
};

// Test names and failure messages show the case, not the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.text << "\" at " << c.offset << " min"; }

class FormattingGMTCases : public ::testing::TestWithParam<Case> {};

TEST_P(FormattingGMTCases, ReadsTheServerDateInTheDeviceZone) {
  const Case& c = GetParam();
  const auto got = FormattingGMT(c.text, c.offset);
  if (!c.expected) {
    EXPECT_FALSE(got) << c.text << " read as " << ToIso8601(*got);
    return;
  }
  ASSERT_TRUE(got) << c.text;
  EXPECT_EQ(ToIso8601(*got), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FormattingGMTCases,
    ::testing::Values(
        // The standard HTTP date: universal time, shown in the device's zone.
        Case{"Sun, 20 Dec 2026 11:49:06 GMT", 0, "2026-12-20T11:49:06+00:00"},
        Case{"Sun, 20 Dec 2026 23:30:00 GMT", 60, "2026-12-21T00:30:00+01:00"},
        Case{"Thu, 31 Dec 2026 23:59:59 GMT", 60, "2027-01-01T00:59:59+01:00"},
        Case{"Sun, 20 Dec 2026 00:30:00 GMT", -300, "2026-12-19T19:30:00-05:00"},
        Case{"sun, 20 dec 2026 11:49:06 gmt", 0, "2026-12-20T11:49:06+00:00"},  // names in any case
        // An offset form: "GMT" is dropped and the offset read.
        Case{"Sun, 20 Dec 2026 23:30:00 +0000", 0, "2026-12-20T23:30:00+00:00"},
        Case{"Mon, 21 Dec 2026 01:30:00 +02:00", 0, "2026-12-20T23:30:00+00:00"},
        Case{"Mon, 21 Dec 2026 01:30:00 GMT+02:00", 60, "2026-12-21T00:30:00+01:00"},
        // Other texts go to the lenient reader.
        Case{"2026-12-20T23:30:00Z", 60, "2026-12-21T00:30:00+01:00"},
        Case{"Sun, 20 Dec 2026 18:30:00 -0500", 0, "2026-12-20T23:30:00+00:00"},
        Case{"Sun Dec 20 23:30:00 2026", 0, "2026-12-20T23:30:00+00:00"},
        Case{"Sunday, 20 Dec 2026 23:30:00 UTC", 0, "2026-12-20T23:30:00+00:00"},
        // Leap days.
        Case{"Tue, 29 Feb 2028 12:00:00 GMT", 0, "2028-02-29T12:00:00+00:00"},
        Case{"Sun, 29 Feb 2027 12:00:00 GMT", 0, nullptr},
        // Refused: a wrong day name, one-digit day, an unknown month, a bad time, junk, nothing.
        Case{"Mon, 20 Dec 2026 11:49:06 GMT", 0, nullptr},
        Case{"Sun, 6 Dec 2026 11:49:06 GMT", 0, nullptr},
        Case{"Sun, 20 Dez 2026 11:49:06 GMT", 0, nullptr},
        Case{"Sun, 20 Dec 2026 24:00:00 GMT", 0, nullptr},
        Case{"Sun, 20 Dec 2026 11:49:06 GMT trailing", 0, nullptr},
        Case{"Sun,  20 Dec 2026 11:49:06 GMT", 0, nullptr},
        Case{"Sun, 20 Dec 2026 11:49:06 +0", 0, nullptr},
        Case{"not a date", 0, nullptr},
        Case{"", 0, nullptr}));

}  // namespace
}  // namespace Vesmora
