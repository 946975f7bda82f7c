/*
 * Checks how addresses are let through by scheme and how raw header lines are collected into a
 * response, where names are matched without regard to case.
 */
#include "platform/HttpText.h"

#include <gtest/gtest.h>

namespace Vesmora {
namespace {

TEST(HttpText, OnlyHttpAndHttpsAddressesAreFetched) {
  for (const char* ok : {"http://a", "https://a/b", "HTTPS://A", "Http://x:80/"}) EXPECT_TRUE(IsHttpUrl(ok)) << ok;
  // Near misses: a leading space and the longer scheme httpx are refused, so it is not enough for
  // the text to contain http.
  for (const char* no : {"", "ftp://a", "file:///etc/passwd", "javascript:alert(1)", " http://a", "httpx://a", "mailto:a@b"})
    EXPECT_FALSE(IsHttpUrl(no)) << no;
}

TEST(HttpText, HeaderLinesAreTrimmedLowerCasedAndRepeatsJoined) {
  HttpResponse r;
  for (const char* line : {"Date: Tue, 15 Sep 2026 10:00:00 GMT\r\n", "Set-Cookie: a=1", "set-cookie:b=2  ",
                           ": no name", "no colon at all", "   : blank name", "X-Empty:"})
    AddHeaderLine(line, r);
  EXPECT_EQ(r.Header("date"), "Tue, 15 Sep 2026 10:00:00 GMT");
  EXPECT_EQ(r.Header("set-cookie"), "a=1, b=2");
  EXPECT_EQ(r.Header("x-empty"), "");
  // The three are date, set-cookie and x-empty: an empty value is kept, but lines with a blank
  // name or no colon add nothing.
  EXPECT_EQ(r.headers.size(), 3u);
}

// Two Date lines joined would read as no date at all: the first one stands.
TEST(HttpText, ARepeatedDateHeaderKeepsTheFirstDate) {
  HttpResponse r;
  for (const char* line : {"Date: Tue, 15 Sep 2026 10:00:00 GMT", "Date: Wed, 16 Sep 2026 11:00:00 GMT",
                           "Last-Modified: Mon, 14 Sep 2026 09:00:00 GMT", "last-modified: Sun, 13 Sep 2026 09:00:00 GMT"})
    AddHeaderLine(line, r);
  EXPECT_EQ(r.Header("date"), "Tue, 15 Sep 2026 10:00:00 GMT");
  EXPECT_EQ(r.Header("last-modified"), "Mon, 14 Sep 2026 09:00:00 GMT");
}

}  // namespace
}  // namespace Vesmora
