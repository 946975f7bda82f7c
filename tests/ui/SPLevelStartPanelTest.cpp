// The special-level offer reached the way a player reaches it: winning the tenth level and
// tapping Continue, then Play or Skip.

#include <gtest/gtest.h>

#include "ui/SPLevelStartPanel.h"
#include "bridge/AndroidUnits.h"
#include "bridge/GameFireBaseReport.h"
#include "content/LevelData.h"
#include "support/WinFlow.h"

namespace Vesmora {
namespace {

class SpecialOffer : public WinFlow {
 protected:
  // Wins level 10 and goes on through the won screen's button. A failed ASSERT leaves only this
  // helper, not the test that called it.
  void ReachTheOffer() {
    WinLevel(10, 0);
    Advance(1.f);
    TapOn("WinPanel/Bottom/Continue");
    Advance(0.1f);
    ASSERT_TRUE(Open(SPLevelStartPanel::kName));
    // Drops the events and ad calls of the win, so the tests see only what Play or Skip causes.
    W().world().Report().TakeEvents();
    W().world().Bridge().TakeAdCalls();
  }
};

TEST_F(SpecialOffer, PlayStartsTheSpecialBoardOfThatLevel) {
  ReachTheOffer();
  TapOn("SPLevelStartPanel/BG/PlayBtn");
  Advance(0.1f);
  EXPECT_FALSE(Open(SPLevelStartPanel::kName));
  GameManager& m = W().world().Manager();
  ASSERT_NE(m.mCurrentLevelData, nullptr);
  // The special board belongs to level 10, just won, while the player's own level already stands
  // at 11.
  EXPECT_EQ(m.mCurrentLevelData->Id, 10);
  // Five or more tells the special board from the normal one, whose height is 4 in the skip test.
  EXPECT_GE(m.LevelHeight, 5);
  EXPECT_FALSE(m.gamePause);
  EXPECT_EQ(P().CurrentLevel, 11);
  const auto events = W().world().Report().TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "splevel_start");
  EXPECT_TRUE(W().world().Bridge().TakeAdCalls().empty());
}

TEST_F(SpecialOffer, SkipReportsItAndStartsTheNextNormalLevel) {
  ReachTheOffer();
  TapOn("SPLevelStartPanel/BG/SkipBtn");
  Advance(0.1f);
  EXPECT_FALSE(Open(SPLevelStartPanel::kName));
  GameManager& m = W().world().Manager();
  EXPECT_EQ(m.LevelHeight, 4);
  EXPECT_FALSE(m.gamePause);
  EXPECT_EQ(Text("GamePanel/Top/LevelBg/LevelText"), "LEVEL 11");
  const auto events = W().world().Report().TakeEvents();
  // Starting the normal level may report more, so only the first event is compared. It names level
  // 10, not the level 11 that starts.
  ASSERT_GE(events.size(), 1u);
  EXPECT_EQ(events[0].name, "splevel_skip");
  EXPECT_EQ(events[0].names, std::vector<std::string>{"level"});
  EXPECT_EQ(events[0].values, std::vector<std::string>{"10"});
  EXPECT_EQ(events[0].types, std::vector<std::string>{"1"});
  EXPECT_TRUE(W().world().Bridge().TakeAdCalls().empty()) << "no ads";
  EXPECT_EQ(P().Coin, 0);
}

TEST_F(SpecialOffer, TheDimmedAreaKeepsTheOfferOpen) {
  ReachTheOffer();
  // A point away from the offer's buttons. The backdrop must take the tap, so that it neither
  // closes the offer nor reaches the screen below.
  Node* hit = Tap(W().engine().Canvas(), Vec2{-500, 900});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Name(), "Backdrop");
  Advance(0.1f);
  EXPECT_TRUE(Visible(SPLevelStartPanel::kName));
}

}  // namespace
}  // namespace Vesmora
