// Stuck detection from level 10 on, and the extra tube: how it grows on 4-ball boards, its
// single use on special boards, the ad that pays for it, and the relayout it causes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/AndroidUnits.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"
#include "support/BoardFixtures.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

constexpr int R = 0, B = 1, G = 2, Y = 3, P = 4, O = 5, K = 6;


class StuckAndExtraTube : public ::testing::Test {
 protected:
  GamePanel& Play(int level, const std::vector<std::vector<int>>& tubes, int count, int height = 4) {
    P_().CurrentLevel = level;
    P_().GuideId = 1;
    // Open the screen first, so that every board here is a rebuild (which runs the stuck check).
    if (!w.Screen()) w.PlayBoard(RowsOf({{R}}), 1);
    GamePanel& s = w.PlayBoard(RowsOf(tubes), count, height);
    w.Advance(0.1f);
    return s;
  }
  PlayerData& P_() { return w.world().Model().Data(); }
  TestWorld w;
};

// Two full tubes whose tops match nothing: no move at all.
const std::vector<std::vector<int>> kStuck = {{R, B, R, B}, {B, R, B, R}};

TEST_F(StuckAndExtraTube, NoticeOnlyFromLevelTen) {
  for (auto [level, shown] : {std::pair{9, false}, std::pair{10, true}}) {
    GamePanel& s = Play(level, kStuck, 2);
    EXPECT_EQ(s.NoMoveShown(), shown) << "level " << level;
    EXPECT_EQ(s.HintPlaying(), shown) << "level " << level;
  }
}

TEST_F(StuckAndExtraTube, FourBallBoardGrowsTheTubeFourTimesThenOnlyClicks) {
  GamePanel& s = Play(12, kStuck, 2);
  P_().BottleAddLeft = 10;
  for (int press = 1; press <= 4; ++press) {
    s.AddBtnClick();
    ASSERT_EQ(s.Board().size(), 3u);
    EXPECT_EQ(s.Board().back()->TopPosIndex, press);
    EXPECT_EQ(s.mBottleAddIndex, press);
  }
  EXPECT_EQ(P_().BottleAddLeft, 6);
  EXPECT_EQ(w.world().Manager().TubeCount, 4);
  w.engine().GetAudio().TakePlayed();
  s.AddBtnClick();
  EXPECT_EQ(P_().BottleAddLeft, 6);
  EXPECT_EQ(w.engine().GetAudio().TakePlayed(), (std::vector<std::string>{"button"}));
  EXPECT_FALSE(s.NoMoveShown()) << "an empty extra tube is a way out";
}

TEST_F(StuckAndExtraTube, SpecialBoardGetsOneFullTubeAndTheHintStopsWhenStuck) {
  // Six-ball tubes, all full and stuck.
  GamePanel& s = Play(12, {{R, B, R, B, R, B}, {B, R, B, R, B, R}, {G, Y, G, Y, G, Y}}, 3, 6);
  EXPECT_TRUE(s.HintPlaying());
  P_().BottleAddLeft = 5;
  s.AddBtnClick();
  ASSERT_EQ(s.Board().size(), 4u);
  EXPECT_EQ(s.Board().back()->TopPosIndex, 6);
  EXPECT_FALSE(s.NoMoveShown());
  s.AddBtnClick();
  EXPECT_EQ(P_().BottleAddLeft, 4) << "the second press spends nothing";
  // The yellow into the extra tube leaves no move; with the extra tube used up the notice
  // shows but the hint stays off.
  w.Tap("GamePanel/Center/AreaCenter/2");
  w.Tap("GamePanel/Center/AreaCenter/3");
  w.Advance(0.6f);
  EXPECT_EQ(w.Colours(3), std::vector<int>{Y});
  ASSERT_TRUE(s.CheckGameOver());
  EXPECT_TRUE(s.NoMoveShown());
  EXPECT_FALSE(s.HintPlaying());
}

TEST_F(StuckAndExtraTube, WithNoneLeftTheAdPaysATubeAddedLater) {
  GamePanel& s = Play(12, kStuck, 2);
  P_().BottleAddLeft = 0;
  s.AddBtnClick();  // no host: the ad counts as watched at once
  const auto ads = w.world().Bridge().TakeAdCalls();
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0].placement, "admob_getTube");
  EXPECT_EQ(ads[0].type, "1");
  EXPECT_EQ(s.Board().size(), 2u) << "the tube comes 0.2 s after the reward";
  w.Advance(0.25f);
  ASSERT_EQ(s.Board().size(), 3u);
  EXPECT_EQ(s.Board().back()->TopPosIndex, 1);
  EXPECT_EQ(P_().BottleAddLeft, 0);
}

TEST_F(StuckAndExtraTube, AnEighthTubeSplitsTheRowIntoTwoOfFour) {
  GamePanel& s = Play(12, {{R, R}, {B, B}, {G, G}, {Y, Y}, {P, P}, {O, O}, {K, K}}, 7);
  Node* top = w.Find("GamePanel/Center/AreaTop");
  Node* bottom = w.Find("GamePanel/Center/AreaBottom");
  Node* center = w.Find("GamePanel/Center/AreaCenter");
  ASSERT_TRUE(top && bottom && center);
  EXPECT_EQ(center->ChildCount(), 7u);
  s.AddBtnClick();
  EXPECT_EQ(top->ChildCount(), 4u);
  EXPECT_EQ(bottom->ChildCount(), 4u);
  EXPECT_EQ(center->ChildCount(), 0u);
  EXPECT_EQ(s.Board().back()->GetNode().Parent(), bottom) << "the extra tube ends the bottom row";
  EXPECT_EQ(bottom->Child(3), &s.Board().back()->GetNode());
}

}  // namespace
}  // namespace Vesmora
