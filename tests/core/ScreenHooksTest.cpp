// The level controller reaches the game screen only through the hooks the screen sets while
// it is open: with the screen closed, every call that would refresh it does nothing, and the
// debug test panel goes with it.

#include <gtest/gtest.h>

#include "content/LoadTable.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/PanelManager.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "state/GameStart.h"
#include "core/GamePanel.h"
#include "core/TestPanel.h"
#include "state/PlayerData.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

TEST(ScreenHooks, AClosedScreenLeavesNoHookBehind) {
  TestWorld w;
  w.world().Start_().isDebug = true;
  GameManager& m = w.world().Manager();
  w.world().Model().Data().CurrentLevel = 12;
  w.world().Model().Data().GuideId = 1;
  ASSERT_TRUE(m.StartLevel(true, 0));
  w.Advance(0.1f);
  ASSERT_TRUE(m.ScreenOpen());
  ASSERT_FALSE(m.Tubes().empty());
  ASSERT_TRUE(w.engine().Panels().IsOpen(TestPanel::kName));

  w.engine().Panels().Close(GamePanel::kName);
  w.engine().Panels().Flush();  // the screen's memory is gone: a hook left set would touch it
  EXPECT_FALSE(m.ScreenOpen());
  EXPECT_FALSE(w.engine().Panels().IsOpen(TestPanel::kName));
  EXPECT_TRUE(m.Tubes().empty());
  m.RebuildBoard();
  m.RefreshCollection();
  w.engine().Events().Send(static_cast<int>(GameEvent::RefreshCollection), {});
  w.Advance(0.1f);

  // Opening it again deals the board, and the controller reaches the new screen.
  ASSERT_TRUE(m.StartLevel(true, 0));
  w.Advance(0.1f);
  EXPECT_TRUE(m.ScreenOpen());
  EXPECT_FALSE(m.Tubes().empty());
  ASSERT_TRUE(m.StartDailyLevel(true, 45));
  EXPECT_EQ(m.Tubes().size(), static_cast<size_t>(w.world().Tables().dailyLevelDatas().find(45)->Rows[0].size() + 2));
}

}  // namespace
}  // namespace Vesmora
