/*
 * Updates a Rotate component twice and checks that only y changes: 30 plus 100 times 0.75 seconds
 * gives 105.
 */
#include "state/Rotate.h"

#include <gtest/gtest.h>

#include "platform/Node.h"

namespace Vesmora {
namespace {

TEST(Rotate, SpinsAboutYAt100DegreesASecondFromTheStartAngles) {
  Node node("coin");
  node.rotation = {10, 30, -5};
  Rotate* r = node.AddComponent<Rotate>();
  r->Update(0.5f);
  r->Update(0.25f);
  EXPECT_FLOAT_EQ(node.rotation.x, 10);
  EXPECT_FLOAT_EQ(node.rotation.y, 105);
  EXPECT_FLOAT_EQ(node.rotation.z, -5);
}

}  // namespace
}  // namespace Vesmora
