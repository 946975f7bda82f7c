// The game's own screens let the frame loop rest: once a board is still, nothing on it asks
// for a frame every frame, only the play-time timer comes due; a move asks for frames until
// its balls land.

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

TEST(RestingScene, AStillBoardRestsUntilTheNextSecondAndAMoveRunsFramesUntilItLands) {
  TestWorld w;
  w.world().Model().Data().CurrentLevel = 12;  // past the guide
  w.world().Model().Data().GuideId = 1;
  w.PlayBoard({{0, 1}, {1, 0}}, 3);
  w.world().Manager().StartTimer();
  w.Advance(2);
  Engine& e = w.engine();
  const double rest = e.SecondsToNextChange();
  EXPECT_GT(rest, 0);
  EXPECT_LE(rest, 1.0 + 1e-6);  // the play-time timer
  ASSERT_NE(w.Tap("GamePanel/Center/AreaCenter/0"), nullptr);
  w.Advance(1.f / 60);
  EXPECT_EQ(e.SecondsToNextChange(), 0);  // the lifted ball flies
  ASSERT_NE(w.Tap("GamePanel/Center/AreaCenter/2"), nullptr);
  w.Advance(2);
  EXPECT_GT(e.SecondsToNextChange(), 0);
}

}  // namespace
}  // namespace Vesmora
