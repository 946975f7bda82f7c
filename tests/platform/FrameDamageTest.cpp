// What changed between two frames, as the renderer lists them: the areas a frame redraws.

#include <gtest/gtest.h>

#include "platform/FrameDamage.h"

namespace Vesmora {
namespace {

TEST(FrameDamage, ComparesEachFrameWithTheLastOne) {
  FrameDamage damage;
  const int a = 0, b = 0;  // two pieces, named by address
  auto frame = [&](std::uint64_t lookA, PixelArea at, bool withB, int w = 100, int h = 100) {
    damage.Begin(w, h);
    damage.Add(&a, 0, lookA, at);
    if (withB) damage.Add(&b, 0, 7, {80, 80, 10, 10});
    return damage.Finish();
  };
  EXPECT_TRUE(frame(1, {10, 10, 10, 10}, true).whole);  // nothing to compare with
  FrameDamage::Change same = frame(1, {10, 10, 10, 10}, true);
  EXPECT_FALSE(same.whole);
  EXPECT_TRUE(same.areas.empty());
  // Moved: where it was and where it is, one area as they overlap.
  FrameDamage::Change moved = frame(1, {14, 10, 10, 10}, true);
  ASSERT_EQ(moved.areas.size(), 1u);
  EXPECT_EQ(moved.areas[0], (PixelArea{10, 10, 14, 10}));
  // Changed in place, and another piece gone: two areas apart.
  FrameDamage::Change changed = frame(2, {14, 10, 10, 10}, false);
  ASSERT_EQ(changed.areas.size(), 2u);
  EXPECT_EQ(changed.areas[0].Union(changed.areas[1]), (PixelArea{14, 10, 76, 80}));
  // Most of the output: whole. A new output size, or a forgotten frame: whole.
  EXPECT_TRUE(frame(2, {0, 0, 90, 90}, false).whole);
  EXPECT_TRUE(frame(2, {0, 0, 90, 90}, false, 120, 100).whole);
  damage.Forget();
  EXPECT_TRUE(frame(2, {0, 0, 10, 10}, false, 120, 100).whole);
  // Off the output: cut to it.
  FrameDamage::Change off = frame(2, {110, 90, 30, 30}, false, 120, 100);
  ASSERT_EQ(off.areas.size(), 2u);
  EXPECT_EQ(off.areas[1], (PixelArea{110, 90, 10, 10}));
}

TEST(FrameDamage, APieceThatMayWaitStaysWhereItWasShownWhileItOnlyMoves) {
  FrameDamage damage;
  const int spin = 0;
  auto frame = [&](std::uint64_t place, std::uint64_t look, PixelArea at, bool mayWait = true) {
    damage.Begin(100, 100);
    damage.Add(&spin, place, look, at, mayWait);
    return damage.Finish();
  };
  frame(1, 1, {10, 10, 20, 20});
  FrameDamage::Change turned = frame(2, 1, {8, 8, 24, 24});
  EXPECT_TRUE(turned.areas.empty());
  ASSERT_EQ(turned.waiting.size(), 1u);
  EXPECT_EQ(turned.waiting.at(&spin), (PixelArea{10, 10, 20, 20}));  // where it shows
  // A new look shows where it is shown.
  FrameDamage::Change recoloured = frame(3, 2, {6, 6, 28, 28});
  EXPECT_EQ(recoloured.waiting.size(), 1u);
  ASSERT_EQ(recoloured.areas.size(), 1u);
  EXPECT_EQ(recoloured.areas[0], (PixelArea{10, 10, 20, 20}));
  // Let go: from where it shows to where it is.
  FrameDamage::Change shown = frame(4, 2, {4, 4, 32, 32}, false);
  EXPECT_TRUE(shown.waiting.empty());
  ASSERT_EQ(shown.areas.size(), 1u);
  EXPECT_EQ(shown.areas[0], (PixelArea{4, 4, 32, 32}));
}

}  // namespace
}  // namespace Vesmora
