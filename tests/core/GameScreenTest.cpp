// The game screen: rows and scale of the board, the special-level placement and banners, the
// buttons of level 1, and restarts that wait for their interstitial.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/AndroidUnits.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "bridge/NativeHost.h"
#include "platform/Node.h"
#include "bridge/ScriptedHost.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "state/GameStart.h"
#include "state/PlayerData.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

// A board of `count` tubes with one ball each (rows top first: one layer).
std::vector<std::vector<int>> OneBallEach(int count) {
  // Colours cycle through 0 to 11, so with the counts used here, at most 11, no two balls share a
  // colour.
  std::vector<int> row;
  for (int i = 0; i < count; ++i) row.push_back(i % 12);
  return {row};
}

class GameScreen : public ::testing::Test {
 protected:
  // Deals a fresh board in the fixture's one world, so a test may call it in a loop. The level and
  // the guide state are set before the board is built, and GuideId 1 means the tutorial is over,
  // so no overlay opens.
  GamePanel& Play(int level, int count, int height = 4) {
    w.world().Model().Data().CurrentLevel = level;
    w.world().Model().Data().GuideId = 1;
    GamePanel& s = w.PlayBoard(OneBallEach(count), count, height);
    w.Advance(0.3f);
    return s;
  }
  // Searches the current screen's tree anew on each call, so a result is good only until the next
  // rebuild. Callers use it without a null check.
  Node* N(const char* name) { return w.Screen()->Root().FindDescendant(name); }
  TestWorld w;
};

TEST_F(GameScreen, TubesFormOneRowBelowEightElseTwoScaledRows) {
  struct Case {
    int count, centre, top, bottom;
  };
  // Seven tubes are the last single row. From eight on AreaCenter stays empty and the top row
  // takes the odd tube: 9 gives 5 and 4, 11 gives 6 and 5.
  for (Case c : {Case{5, 5, 0, 0}, Case{7, 7, 0, 0}, Case{8, 0, 4, 4}, Case{9, 0, 5, 4}, Case{11, 0, 6, 5}}) {
    GamePanel& s = Play(12, c.count);
    EXPECT_EQ(N("AreaCenter")->ChildCount(), static_cast<size_t>(c.centre)) << c.count;
    EXPECT_EQ(N("AreaTop")->ChildCount(), static_cast<size_t>(c.top)) << c.count;
    EXPECT_EQ(N("AreaBottom")->ChildCount(), static_cast<size_t>(c.bottom)) << c.count;
    const Node& tube = s.Board().back()->GetNode();
    // The tubes as large as the room between the bars lets them be, up to a cap (the
    // screen-shape table checks that they keep clear of the bars and the sides).
    EXPECT_LE(tube.scale.x, 1.15f) << c.count;
    // Two rows may shrink further than one. Only the last tube is measured against the bounds; the
    // loop below extends the result to the others.
    EXPECT_GE(tube.scale.x, c.count >= 8 ? 0.6f : 0.9f) << c.count;
    for (const BottleController* other : s.Board()) EXPECT_FLOAT_EQ(other->GetNode().scale.x, tube.scale.x);
    // Fitting changes the scale, not the node's own size: at scale 0.6 a tube of 530 spans 318.
    EXPECT_FLOAT_EQ(tube.size.y, 530.f) << c.count;
  }
}

TEST_F(GameScreen, SpecialBoardsMoveUpAndShowTheirBanner) {
  struct Case {
    int height, count;
    float centreY;
    const char* banner;
    Color colour;
  };
  const Color yellow{1, 235.f / 255.f, 4.f / 255.f, 1}, green{0, 1, 0, 1};
  // Height alone picks the banner, its colour and the background. The shift of Center also depends
  // on the rows: six tubes in one row move it to -100, eight in two rows leave it at 0.
  for (Case c : {Case{4, 5, 0, "LEVEL 12", yellow}, Case{6, 6, -100, "Special Level", green},
                 Case{6, 8, 0, "Special Level", green}}) {
    GamePanel& s = Play(12, c.count, c.height);
    EXPECT_FLOAT_EQ(N("Center")->position.y, c.centreY) << c.height << "x" << c.count;
    EXPECT_EQ(N("LevelStarText")->text->text, c.banner);
    EXPECT_EQ(N("GameStartBG")->image->color, c.colour) << c.banner;
    EXPECT_EQ(N("SPLevelBg")->ActiveSelf(), c.height > 4);
    EXPECT_EQ(N("LevelBg")->ActiveSelf(), c.height <= 4);
    if (c.height == 6) {
      EXPECT_NEAR(s.chazhi, 0.75f * w.world().Start_().chazhi, 1e-5);
    }
  }
}

TEST_F(GameScreen, LevelOneHasNoButtonsAndNoBanner) {
  // Both levels run in the same world, so level 2 must also turn back on what level 1 hid.
  for (auto [level, shown] : {std::pair{1, false}, std::pair{2, true}}) {
    Play(level, 5);
    for (const char* b : {"ReplayBtn", "UndoBtn", "AddBtn", "SettingBtn", "ArtBtn"})
      EXPECT_EQ(N(b)->ActiveSelf(), shown) << b << " at level " << level;
    EXPECT_EQ(N("LevelText")->text->text, "LEVEL " + std::to_string(level));
  }
  // The fixture's world has already played level 2, so a new world makes level 1 the first board
  // dealt.
  TestWorld first;
  first.world().Model().Data().CurrentLevel = 1;
  first.world().Model().Data().GuideId = 1;
  first.PlayBoard(OneBallEach(5), 5);
  // Looks at 0.5, 1, 1.5 and 2 seconds, so a banner that opens late is caught too.
  for (int i = 0; i < 4; ++i) {
    first.Advance(0.5f);
    EXPECT_FALSE(first.Screen()->Root().FindDescendant("StartBg")->ActiveSelf()) << "no banner at level 1";
  }
}

TEST_F(GameScreen, RestartWithAnInterstitialWaitsForItsResult) {
  ScriptedHost host;
  w.world().Host().Set(&host);
  host.SetAdAnswer("admob_levelRestart", true);
  GamePanel& s = Play(12, 5);
  // Kept only to compare addresses: a rebuild replaces the tubes, so this pointer must not be
  // followed afterwards.
  const Node* before = &s.Board()[0]->GetNode();
  s.ReplayBtnClick();
  EXPECT_EQ(&s.Board()[0]->GetNode(), before) << "no rebuild before the ad's result";
  // Taking the calls also empties the list, so the same count of 1 further down stands for a
  // second request.
  EXPECT_EQ(w.world().Bridge().TakeAdCalls().size(), 1u);
  // Plays the ad's result by hand. The placement name must match the one the restart asked for,
  // and the board is rebuilt within Send, with no frame in between.
  w.engine().Events().Send(static_cast<int>(GameEvent::RewardAd), {true, std::string("admob_levelRestart")});
  EXPECT_NE(&s.Board()[0]->GetNode(), before);
  s.ReplayBtnClick();  // the restart set the counter back: ask again
  EXPECT_EQ(w.world().Bridge().TakeAdCalls().size(), 1u);
  // The host is a local of the test and the world outlives it, so it is unhooked before it goes
  // out of scope.
  w.world().Host().Set(nullptr);
}

TEST_F(GameScreen, RestartWithoutAnAdIsImmediateAndStaysSo) {
  ScriptedHost host;
  w.world().Host().Set(&host);  // answers no ad for every placement
  GamePanel& s = Play(12, 5);
  for (int restart = 0; restart < 3; ++restart) {
    const Node* before = &s.Board()[0]->GetNode();
    s.ReplayBtnClick();
    EXPECT_NE(&s.Board()[0]->GetNode(), before) << "restart " << restart;
    w.engine().Step(1.f / 60.f);
  }
  // The list is not emptied inside the loop, so this single call covers all three restarts.
  EXPECT_EQ(w.world().Bridge().TakeAdCalls().size(), 1u) << "only the first restart asks";
  w.world().Host().Set(nullptr);
}

TEST_F(GameScreen, RestartingADailyBoardRebuildsTheSameDay) {
  w.world().Model().Data().CurrentLevel = 20;
  ASSERT_TRUE(w.world().Manager().StartDailyLevel(true, 46));
  w.Advance(0.1f);
  const size_t tubes = w.Screen()->Board().size();
  // Without this, an empty board before and after the restart would pass the comparison below.
  ASSERT_GT(tubes, 0u);
  w.Screen()->ReplayBtnClick();
  EXPECT_EQ(w.Screen()->Board().size(), tubes);
  // The date still showing tells a daily restart from a fall back to normal level 20.
  EXPECT_TRUE(N("DailyDate")->ActiveSelf());
}

}  // namespace
}  // namespace Vesmora
