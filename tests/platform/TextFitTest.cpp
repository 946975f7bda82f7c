// Fitting a text into its box: own size when it fits, shrunk down to the floor, wrapped past
// it, and a wrapped text still too tall shrunk until it fits (or reaches the smallest size).

#include "platform/TextFit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace Vesmora {
namespace {

// A font whose every glyph is half as wide as the size and whose lines are 1.2 sizes high;
// wrapping breaks at blanks as a renderer would (a word never splits).
TextExtent Measure(const std::string& text, int size, int wrap) {
  const int glyph = size / 2, line = size * 12 / 10;
  if (wrap <= 0) return {static_cast<int>(text.size()) * glyph, line};
  int lines = 1, width = 0, widest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const int word = static_cast<int>(end - start) * glyph;
    const int grown = width == 0 ? word : width + glyph + word;
    if (width > 0 && grown > wrap) {
      ++lines;
      width = word;
    } else {
      width = grown;
    }
    widest = std::max(widest, width);
    start = end + 1;
  }
  return {widest, lines * line};
}

TEST(TextFit, OwnSizeShrunkToTheFloorThenWrapped) {
  struct Case {
    const char* text;
    int size, boxW, boxH;
    bool wrap;
    int wantSize, wantWrap;
  };
  const Case cases[] = {
      {"LEVEL 12", 60, 400, 100, false, 60, 0},           // fits as it is
      {"DAILY CHALLENGE", 84, 620, 150, false, 83, 0},    // 15 glyphs of 41: just shrunk
      {"DAILY CHALLENGE", 84, 400, 150, false, 53, 0},    // to 53, above the floor of 50
      {"DAILY CHALLENGE", 84, 300, 200, false, 67, 300},  // past the floor: wrapped, as large as its longest word allows
      {"DAILY CHALLENGE", 84, 300, 120, false, 50, 300},  // wrapped and shrunk to fit the height
      {"Play", 80, 600, 60, false, 50, 0},                // a box too low: shrunk for the height
      {"a long hint that wraps", 40, 300, 200, true, 40, 300},  // a wrapping text at its own size
      {"a long hint that wraps", 40, 300, 60, true, 27, 300},   // a wrapping text shrunk to one line
      {"a long hint that wraps", 40, 300, 25, true, 21, 300},   // and past the floor for a low box
      {"", 40, 10, 10, false, 40, 0},
  };
  for (const Case& c : cases) {
    // Measuring sets the text at a size (a font opened there): never twice the same.
    std::set<std::pair<int, int>> measured;
    const FittedText f = FitText(c.text, c.size, c.boxW, c.boxH, c.wrap, [&](const std::string& t, int size, int wrap) {
      EXPECT_TRUE(measured.insert({size, wrap}).second) << c.text << " measured twice at " << size << " wrapped at " << wrap;
      return Measure(t, size, wrap);
    });
    EXPECT_EQ(f.pixelSize, c.wantSize) << c.text << " in " << c.boxW << "x" << c.boxH;
    EXPECT_EQ(f.wrapPixels, c.wantWrap) << c.text << " in " << c.boxW << "x" << c.boxH;
    if (c.text[0]) {
      const TextExtent e = Measure(c.text, f.pixelSize, f.wrapPixels);
      EXPECT_LE(e.width, c.boxW) << c.text;
      EXPECT_LE(e.height, c.boxH) << c.text;
    }
  }
}

TEST(TextFit, AWordWiderThanTheBoxStillEndsInsideIt) {
  const FittedText f = FitText("Supercalifragilistic", 60, 200, 300, false, Measure);
  EXPECT_LE(Measure("Supercalifragilistic", f.pixelSize, f.wrapPixels).width, 200);
  EXPECT_GE(f.pixelSize, kTextMinPixels);
}

}  // namespace
}  // namespace Vesmora
