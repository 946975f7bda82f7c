#include "platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace Vesmora {
namespace {

std::vector<std::uint64_t> Draw(Random& r, int n) {
  std::vector<std::uint64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Next());
  return out;
}

TEST(RandomTest, SameSeedSameSequenceAndForksAreReproducible) {
  Random a(42), b(42), c(43);
  EXPECT_EQ(Draw(a, 50), Draw(b, 50));
  EXPECT_NE(Draw(a, 50), Draw(c, 50));

  Random p(7), q(7);
  Random pf = p.Fork(), qf = q.Fork();
  EXPECT_EQ(Draw(pf, 20), Draw(qf, 20));
  // A fork is a new stream, not a copy of its parent.
  EXPECT_NE(Draw(pf, 20), Draw(p, 20));

  Random zero(0);  // seed 0 must not be a stuck state
  const auto z = Draw(zero, 4);
  EXPECT_NE(z[0], z[1]);
  EXPECT_EQ(Random(5).Seed(), 5u);
}

TEST(RandomTest, RangeStaysInBoundsAndCoversEveryValue) {
  Random r(1234);
  std::vector<int> counts(7, 0);
  for (int i = 0; i < 7000; ++i) {
    const int v = r.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    ++counts[v + 3];
  }
  for (int c : counts) {
    EXPECT_GT(c, 800);  // expected 1000 each; a biased or off-by-one range misses badly
    EXPECT_LT(c, 1200);
  }
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  for (int i = 0; i < 100; ++i) {
    const int v = r.Range(INT_MIN, INT_MAX);  // span wider than int must not overflow
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(RandomTest, ValueIsInUnitInterval) {
  Random r(99);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

}  // namespace
}  // namespace Vesmora
