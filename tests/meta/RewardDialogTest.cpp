// The multiplier under the coin bonus dialog's pointer, at the zone borders where an
// off-by-one would pay the wrong amount.

#include <gtest/gtest.h>

#include <cmath>

#include "meta/RewardDialog.h"

namespace Vesmora {
namespace {

TEST(RewardDialogZones, EveryBorderBelongsToOneZone) {
  struct Case {
    float x;
    int multiplier;
  };
  for (Case c : {Case{0, 5}, Case{-57, 5}, Case{56.9f, 5}, Case{57, 4}, Case{-57.1f, 4}, Case{-162, 4},
                 Case{161.9f, 4}, Case{162, 3}, Case{-162.1f, 3}, Case{-260, 3}, Case{259.9f, 3},
                 Case{260, 2}, Case{-260.1f, 2}, Case{1000, 2}, Case{-INFINITY, 2}, Case{NAN, 2}}) {
    EXPECT_EQ(RewardDialog::MultipleAt(c.x), c.multiplier) << "x = " << c.x;
  }
}

}  // namespace
}  // namespace Vesmora
