/*
 * Checks conversion between doubles and text in both directions. One test sends about two thousand
 * values through the printf and strtod versions and compares the number of digits with
 * ShortestRealText; the other runs both readers over one table of accepted and refused texts.
 */
#include "platform/RealText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>

namespace Vesmora {
namespace {

// "-0.00120e5" has 2: leading zeros, the sign, the point, trailing zeros and the exponent
// do not count.
size_t SignificantDigits(const std::string& text) {
  // In the example the exponent is cut off first, leaving the digits 000120. The first nonzero
  // digit is at index 3 and the last at 4, so the result is 4 - 3 + 1 = 2.
  std::string digits;
  for (char c : text.substr(0, text.find_first_of("eE")))
    if (c >= '0' && c <= '9') digits += c;
  const size_t first = digits.find_first_not_of('0');
  // Zero has no nonzero digit and counts as one.
  if (first == std::string::npos) return 1;
  return digits.find_last_not_of('0') - first + 1;
}

TEST(RealText, TheCLibraryVersionsReadBackExactlyAndAgreeWithTheStandardOnes) {
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> wide(-1e9, 1e9);
  std::vector<double> values = {0.0, -0.0, 1.0, 0.1, 0.5, 2.5, 1e-7, 123456789.0, 1e21, 5e-324, 1.7976931348623157e308};
  // The fixed seed repeats the same values on each run, and dividing by 1 to 7 adds long
  // fractions.
  for (int i = 0; i < 2000; ++i) values.push_back(wide(gen) / (i % 7 + 1));
  for (double v : values) {
    const std::string text = ShortestRealTextByPrintf(v);
    double back = 0;
    ASSERT_TRUE(ReadRealByStrtod(text.data(), text.data() + text.size(), back)) << text;
    EXPECT_EQ(back, v) << text;
    // As short as the standard library's shortest form, in significant digits.
    const std::string standard = ShortestRealText(v);
    EXPECT_EQ(SignificantDigits(text), SignificantDigits(standard)) << text << " vs " << standard;
  }
}

TEST(RealText, OnlyWholePlainDecimalsAreRead) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"42", true, 42},        {"-0.25", true, -0.25}, {"1e3", true, 1000}, {"2.5E-1", true, 0.25},
      {"", false, 0},          {" 1", false, 0},       {"+1", false, 0},    {"1 ", false, 0},
      {"0x10", false, 0},      {"1e999", false, 0},
      {"12abc", false, 0},
  };
  for (const Case& c : cases) {
    for (auto read : {&ReadReal, &ReadRealByStrtod}) {
      double out = -1;
      // The end is passed explicitly, so text left over, as in "12abc", must fail.
      const bool ok = read(c.text, c.text + std::strlen(c.text), out);
      EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
      if (ok && c.ok) {
        EXPECT_EQ(out, c.value) << c.text;
      }
    }
  }
}

}  // namespace
}  // namespace Vesmora
