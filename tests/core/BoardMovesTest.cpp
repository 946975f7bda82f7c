// The board's move rule as a player meets it: taps select, move runs of one colour as far as
// they fit, refuse bad targets, uncover hidden balls, finish tubes, and undo exactly.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/BallController.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "bridge/ScriptedHost.h"
#include "bridge/AndroidUnits.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"
#include "support/BoardFixtures.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

constexpr int R = 0, B = 1, G = 2, Y = 3;


class BoardMoves : public ::testing::Test {
 protected:
  void Play(const std::vector<std::vector<int>>& tubes, int count, int height = 4, int type = 0) {
    w.world().Model().Data().CurrentLevel = 12;
    w.PlayBoard(RowsOf(tubes), count, height, type);
    w.Advance(0.1f);
    w.engine().GetAudio().TakePlayed();
  }
  void TapTube(int i) { w.Tube(i).BottleClick(); }
  GameManager& M() { return w.world().Manager(); }
  TestWorld w;
};

TEST_F(BoardMoves, RunIsLimitedByRoomAndColour) {
  // A target with 3 free places takes both blues and leaves the reds, not finished.
  Play({{R, R, B, B}, {G, G, G, Y}, {B}}, 4);
  TapTube(0);
  TapTube(2);
  EXPECT_EQ(w.Colours(0), (std::vector<int>{R, R}));
  EXPECT_EQ(w.Colours(2), (std::vector<int>{B, B, B}));
  EXPECT_FALSE(w.Tube(0).GetIsDone());
  EXPECT_EQ(M().FirstBottle, -1);
  w.Advance(1);
  // Refused (yellow onto red): the lifted ball drops back and the tapped tube is selected.
  TapTube(1);
  TapTube(0);
  EXPECT_EQ(M().FirstBottle, 0);
  EXPECT_EQ(w.Colours(1), (std::vector<int>{G, G, G, Y}));
  // A run of 2 reds onto the empty tube moves both.
  TapTube(3);
  EXPECT_EQ(w.Colours(3), (std::vector<int>{R, R}));
}

TEST_F(BoardMoves, PartialRunAndItsUndoReturnExactlyThatBall) {
  Play({{R, R, B, B}, {G, G, B}, {Y, Y, Y, Y}}, 3);
  TapTube(0);
  TapTube(1);  // one free place: one blue moves
  EXPECT_EQ(w.Colours(0), (std::vector<int>{R, R, B}));
  EXPECT_EQ(w.Colours(1), (std::vector<int>{G, G, B, B}));
  w.Advance(1);
  const int undos = w.world().Model().Data().UndosLeft;
  M().OnClickUndo();
  EXPECT_EQ(w.Colours(0), (std::vector<int>{R, R, B, B}));
  EXPECT_EQ(w.Colours(1), (std::vector<int>{G, G, B}));
  EXPECT_EQ(w.world().Model().Data().UndosLeft, undos - 1);
}

TEST_F(BoardMoves, TapsOnEmptyAndMovingTubesSelectNothing) {
  Play({{R, R, R, B}, {B, B, B, R}}, 3);
  TapTube(2);
  EXPECT_EQ(M().FirstBottle, -1);
  TapTube(0);
  TapTube(2);  // blue flies into the empty tube
  TapTube(2);  // its ball is still in flight: nothing is selected
  EXPECT_EQ(M().FirstBottle, -1);
  w.Advance(0.5f);
  TapTube(2);
  EXPECT_EQ(M().FirstBottle, 2);
  TapTube(2);  // tapping the selected tube puts the ball back
  EXPECT_EQ(M().FirstBottle, -1);
}

TEST_F(BoardMoves, UndoRestoresTheStartAndSpendsOnlyWhenItUndoes) {
  Play({{R, R, B, B}, {G, B, R}, {G, G, G}}, 4);
  const std::vector<std::vector<int>> start = {w.Colours(0), w.Colours(1), w.Colours(2), w.Colours(3)};
  TapTube(0);
  TapTube(3);
  w.Advance(0.6f);
  TapTube(1);
  TapTube(0);
  w.Advance(0.6f);
  PlayerData& p = w.world().Model().Data();
  p.UndosLeft = 5;
  M().OnClickUndo();
  M().OnClickUndo();
  EXPECT_EQ((std::vector<std::vector<int>>{w.Colours(0), w.Colours(1), w.Colours(2), w.Colours(3)}), start);
  EXPECT_EQ(p.UndosLeft, 3);
  M().OnClickUndo();  // nothing left to undo
  EXPECT_EQ(p.UndosLeft, 3);
}

TEST_F(BoardMoves, UndoOfTheFinishingMoveClearsTheFinishedMark) {
  Play({{R, R, R}, {B, R}, {B, B, B}}, 3);
  TapTube(1);
  TapTube(0);
  ASSERT_TRUE(w.Tube(0).GetIsDone());
  w.Advance(0.6f);
  M().OnClickUndo();
  EXPECT_EQ(w.Colours(0), (std::vector<int>{R, R, R}));
  EXPECT_FALSE(w.Tube(0).GetIsDone()) << "three reds are not a full run";
  EXPECT_FALSE(w.Tube(1).GetIsDone());
}

TEST_F(BoardMoves, UndoWaitsForFlightsAndAsksForAnAdWhenOut) {
  Play({{R, R, B, B}, {G, G, G, G}}, 3);
  PlayerData& p = w.world().Model().Data();
  TapTube(0);
  TapTube(2);
  M().OnClickUndo();  // balls still flying: nothing happens
  EXPECT_EQ(w.Colours(2), (std::vector<int>{B, B}));
  EXPECT_EQ(p.UndosLeft, 5);
  w.Advance(0.6f);
  p.UndosLeft = 0;
  M().OnClickUndo();
  EXPECT_EQ(w.Colours(2), (std::vector<int>{B, B}));
  const auto ads = w.world().Bridge().TakeAdCalls();
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0].placement, "admob_getUndo");
  EXPECT_EQ(ads[0].type, "1");
}

TEST_F(BoardMoves, UndoWhileTheTargetIsSelectedTakesItsLiftedBallBack) {
  Play({{R, R, B, B}, {G, G, G, G}}, 3);
  TapTube(0);
  TapTube(2);
  w.Advance(0.6f);
  TapTube(2);  // lift the moved blue
  w.Advance(0.2f);
  M().OnClickUndo();
  EXPECT_EQ(w.Colours(0), (std::vector<int>{R, R, B, B}));
  EXPECT_EQ(w.Colours(2), (std::vector<int>{}));
  EXPECT_EQ(M().FirstBottle, -1);
}

TEST_F(BoardMoves, HiddenBallsStopTheRunAndAreUncovered) {
  // Tube 0 bottom to top: red, blue, blue; all but the top start covered.
  Play({{R, B, B}, {G, G, G}}, 4, 4, /*levelType=*/1);
  BottleController& t = w.Tube(0);
  EXPECT_TRUE(t.balls[1]->CoverShown());
  TapTube(0);
  TapTube(3);
  EXPECT_EQ(w.Colours(3), (std::vector<int>{B}));
  EXPECT_FALSE(t.balls[1]->CoverShown());  // uncovered in the same step
  EXPECT_TRUE(t.balls[0]->CoverShown());
  w.Advance(0.6f);
  TapTube(0);
  TapTube(3);
  EXPECT_EQ(w.Colours(3), (std::vector<int>{B, B}));
}

TEST_F(BoardMoves, FinishedTubeShowsItsBallsAndSoundsInTurn) {
  Play({{B, B, B, R}, {G, G, G, B}, {Y, Y, Y, G}, {R, R, R}}, 6);
  auto& audio = w.engine().GetAudio();
  auto finish = [&](int from, int to) {
    TapTube(from);
    TapTube(to);
    w.Advance(0.25f);
    EXPECT_TRUE(w.Tube(to).GetIsDone());
    auto before = audio.TakePlayed();
    EXPECT_EQ(std::count(before.begin(), before.end(), std::string("bottleok1")), 0);
    w.Advance(0.1f);
  };
  finish(0, 3);
  auto played = audio.TakePlayed();
  EXPECT_NE(std::find(played.begin(), played.end(), "bottleok1"), played.end());
  EXPECT_EQ(M().tubeOkIndex, 1);
}

TEST_F(BoardMoves, TapAreaFollowsCapacity) {
  Play({{R, R, R, R}}, 2);
  EXPECT_EQ(w.Tube(0).GetNode().size.x, 130.f);
  EXPECT_EQ(w.Tube(0).GetNode().size.y, 530.f);
  w.Tube(0).SetBottleInfo(7);
  EXPECT_EQ(w.Tube(0).GetNode().size.y, 1018.f);
  EXPECT_EQ(w.Tube(0).TopPosIndex, 8);
}

TEST_F(BoardMoves, MysteryBallsShowWhileLiftedAndAfterTheyFlew) {
  // A daily board of height 4 plays every ball as a mystery ball.
  M().mCurrentLevelData = nullptr;
  w.world().Model().Data().CurrentLevel = 12;
  ASSERT_TRUE(M().StartDailyLevel(true, 45));
  w.Advance(0.1f);
  BottleController& t = w.Tube(0);
  ASSERT_GT(t.GetBallsAmount(), 0);
  BallController* top = t.TopBall();
  EXPECT_TRUE(top->CoverShown());
  TapTube(0);
  EXPECT_FALSE(top->CoverShown());
  w.Advance(0.2f);
  TapTube(0);
  EXPECT_TRUE(top->CoverShown());
}

TEST_F(BoardMoves, FastMovesHalveTheFlightAndTheFinishedTubeDelay) {
  for (bool fast : {false, true}) {
    w.world().Model().Data().FastMoves = fast;
    Play({{R, R, R, B}, {B, B, B}, {G, G, G, G}}, 3);
    TapTube(0);
    TapTube(1);
    // The blue flies in 0.3 s, or in 0.15 s with fast moves, and the finished tube's effects
    // wait as long after the move.
    w.Advance(0.2f);
    EXPECT_EQ(w.Tube(1).AnyBallIsMoving(), !fast) << "fast " << fast;
    const auto played = w.engine().GetAudio().TakePlayed();
    const bool finishedSound = std::any_of(played.begin(), played.end(),
                                           [](const std::string& s) { return s.rfind("bottleok", 0) == 0; });
    EXPECT_EQ(finishedSound, fast) << "fast " << fast;
  }
}

}  // namespace
}  // namespace Vesmora
