// The level flow as a player goes through it: which record a level number plays, what a win
// changes and reports, the play timer, daily boards, restarts and resuming a level.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/GameFireBaseReport.h"
#include "content/LevelData.h"
#include "content/LoadTable.h"
#include "core/BallController.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PanelManager.h"
#include "state/GameModel.h"
#include "meta/DailyWinPanel.h"
#include "core/GuideUIPanel.h"
#include "ui/HomePanel.h"
#include "meta/WinPanel.h"
#include "state/PlayerData.h"
#include "support/BoardFixtures.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

// Colour numbers as the boards below list them. In a tube of height 4, four of one colour finish
// it.
constexpr int R = 0, B = 1, G = 2;


class LevelFlow : public ::testing::Test {
 protected:
  // The play timer starts with the game; the test world does not run the start-up.
  void SetUp() override { M().StartTimer(); }
  GameManager& M() { return w.world().Manager(); }
  PlayerData& P() { return w.world().Model().Data(); }
  // Taking the events empties the whole report, so those with other names are lost as well. A test
  // that needs two names must take the list once and search it itself.
  std::vector<AnalyticsEvent> Events(const std::string& name) {
    std::vector<AnalyticsEvent> out;
    for (auto& e : w.world().Report().TakeEvents())
      if (e.name == name) out.push_back(e);
    return out;
  }
  TestWorld w;
};

TEST_F(LevelFlow, LevelsPastTheTableWrapThroughTwoHundredTo1749) {
  // The expected keys below hold only for a table of this length.
  ASSERT_EQ(w.world().Tables().levels().size(), 2000u);
  std::vector<std::string> errors;
  w.engine().GetLog().AddSink([&](const LogRecord& r) {
    if (r.kind == LogKind::Error) errors.push_back(r.text);
  });
  struct Case {
    int level, key;
  };
  // Level 2000 still plays its own record. Past it the key is 200 + (level - 2000) % 1550: 2001
  // gives 201, 3549 gives 200 + 1549 = 1749, and 3550 and 5100 both come round to 200.
  for (Case c : {Case{1, 1}, Case{2000, 2000}, Case{2001, 201}, Case{3549, 1749}, Case{3550, 200},
                 Case{5100, 200}}) {
    errors.clear();
    P().CurrentLevel = c.level;
    P().GuideId = 1;
    ASSERT_TRUE(M().StartLevel(true, 0)) << c.level;
    ASSERT_NE(M().mCurrentLevelData, nullptr);
    EXPECT_EQ(M().mCurrentLevelData->Id, c.key) << "level " << c.level;
    // A wrapped level logs its key as one error, and a level inside the table logs none. The lists
    // are compared whole, so an extra error fails too.
    const std::vector<std::string> want =
        c.level > 2000 ? std::vector<std::string>{"currentLevelId:" + std::to_string(c.key)} : std::vector<std::string>{};
    EXPECT_EQ(errors, want) << "level " << c.level;
  }
}

TEST_F(LevelFlow, WinsAdvanceNormalLevelsOnlyAndEndTheTutorial) {
  struct Case {
    int level, special;
    const char* event;
    int levelAfter, guideAfter;
  };
  // The normal win moves level 1 to 2 and sets GuideId to 1. The special win at level 10 leaves
  // both the level and the tutorial as they were.
  for (Case c : {Case{1, 0, "level_complete", 2, 1}, Case{10, 10, "splevel_complete", 10, 0}}) {
    // A win changes the player's record and opens panels, so each case gets a world of its own.
    TestWorld fresh;
    GameManager& m = fresh.world().Manager();
    PlayerData& p = fresh.world().Model().Data();
    p.CurrentLevel = c.level;
    p.GuideId = 0;
    ASSERT_TRUE(m.StartLevel(true, c.special));
    fresh.Advance(0.5f);  // the tutorial overlay opens on level 1
    // Drops what starting the level reported, leaving the win's events to search.
    fresh.world().Report().TakeEvents();
    m.GameWin();
    EXPECT_EQ(p.CurrentLevel, c.levelAfter) << c.event;
    EXPECT_EQ(p.GuideId, c.guideAfter) << c.event;
    // Only the first level's win ends the tutorial; its overlay stays over other boards.
    EXPECT_EQ(fresh.engine().Panels().IsOpen(GuideUIPanel::kName), c.guideAfter == 0) << c.event;
    auto events = fresh.world().Report().TakeEvents();
    auto it = std::find_if(events.begin(), events.end(), [&](auto& e) { return e.name == c.event; });
    ASSERT_NE(it, events.end()) << c.event;
    // The event carries the level after the win less one. A normal win at 1 has already raised it
    // to 2 and reports 1; the special win stays at 10 and reports 9.
    EXPECT_EQ(it->values.at(0), std::to_string(c.levelAfter - 1)) << c.event;
    // The won screen opens 0.7 s later.
    fresh.Advance(0.65f);
    EXPECT_FALSE(fresh.engine().Panels().IsOpen(WinPanel::kName));
    fresh.Advance(0.1f);
    EXPECT_TRUE(fresh.engine().Panels().IsOpen(WinPanel::kName));
  }
}

TEST_F(LevelFlow, LevelCompleteCountsRestartsTubesAndSecondsOfTheAttempt) {
  P().CurrentLevel = 12;
  // Tube 0 lacks one red and tube 1 holds it, so a single move wins the board.
  w.PlayBoard(RowsOf({{R, R, R}, {R}}), 2);
  w.Advance(2.5f);
  // Whole seconds only: 2.5 s count as 2.
  EXPECT_EQ(M().GameTime, 2);
  w.Screen()->ReplayBtnClick();  // no host: the ad counts as watched and the board restarts
  // A restart clears the seconds but adds to the restart count, since the win reports both.
  EXPECT_EQ(M().GameTime, 0);
  EXPECT_EQ(M().ReplayCount, 1);
  w.Screen()->AddBtnClick();
  w.Advance(3.2f);
  w.world().Report().TakeEvents();
  w.Tube(1).BottleClick();
  w.Tube(0).BottleClick();  // the fourth red: every tube finished or empty
  // The win is settled within the second tap, before any frame runs, so nothing is advanced here.
  EXPECT_TRUE(M().gamePause);
  auto done = Events("level_complete");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].names, (std::vector<std::string>{"level", "restart", "addtube", "duration"}));
  // The level is the one just won, although CurrentLevel is already 13. The duration is the 3.2 s
  // since the restart cut to 3; the 2.5 s before it are left out.
  EXPECT_EQ(done[0].values, (std::vector<std::string>{"12", "1", "1", "3"}));
  EXPECT_EQ(P().CurrentLevel, 13);
  w.Advance(2.f);
  EXPECT_EQ(M().GameTime, 3) << "the timer stops at the win";
}

TEST_F(LevelFlow, DailyOddDaysPlayMysteryBallsOfFourEvenDaysFive) {
  struct Case {
    int day, height;
    bool covered;  // every ball dealt under a cover
  };
  // Day 46 comes last on purpose of order: its board is the one still in play when the win below
  // marks the calendar.
  for (Case c : {Case{45, 4, true}, Case{46, 5, false}}) {
    P().CurrentLevel = 20;
    ASSERT_TRUE(M().StartDailyLevel(true, c.day));
    w.Advance(0.05f);
    EXPECT_EQ(M().LevelHeight, c.height) << c.day;
    // A daily board has no record from the level table, so code that reads this pointer must allow
    // for null.
    EXPECT_EQ(M().mCurrentLevelData, nullptr);
    EXPECT_EQ(M().DailySelectDay, c.day);
    const auto& board = w.Screen()->Board();
    ASSERT_FALSE(board.empty());
    EXPECT_EQ(board[0]->TopPosIndex, c.height) << c.day;
    for (BottleController* t : board)
      for (int i = 0; i < t->GetBallsAmount(); ++i)
        EXPECT_EQ(t->balls[static_cast<size_t>(i)]->CoverShown(), c.covered) << "day " << c.day;
  }
  // Winning marks the day in the calendar.
  M().GameWin();
  EXPECT_EQ(P().ChallengeInfo[46], 1);
  w.Advance(0.8f);
  EXPECT_TRUE(w.engine().Panels().IsOpen(DailyWinPanel::kName));
}

TEST_F(LevelFlow, RestartGoesOnNumberingFinishedTubeSoundsAFreshStartDoesNot) {
  P().CurrentLevel = 12;
  auto& audio = w.engine().GetAudio();
  // Tubes 0 and 1 stay mixed, so finishing tube 2 plays its sound without winning the board, and
  // the restart still has a level to restart.
  w.PlayBoard(RowsOf({{B, G, B, G}, {G, B, G, B}, {R, R, R}, {R}}), 4);
  w.Advance(0.3f);
  // Empties the list of played sounds, so the search below sees only those of the next move.
  audio.TakePlayed();
  w.Tube(3).BottleClick();
  w.Tube(2).BottleClick();  // the fourth red finishes tube 2
  w.Advance(0.5f);
  auto played = audio.TakePlayed();
  EXPECT_NE(std::find(played.begin(), played.end(), "bottleok1"), played.end());
  w.Screen()->ReplayBtnClick();
  w.Advance(0.3f);
  audio.TakePlayed();
  w.Tube(3).BottleClick();
  w.Tube(2).BottleClick();
  w.Advance(0.5f);
  played = audio.TakePlayed();
  EXPECT_NE(std::find(played.begin(), played.end(), "bottleok2"), played.end())
      << "a restart keeps counting";
  ASSERT_TRUE(M().StartLevel(true, 0));
  // The index counts finished tubes, so from 0 the next one would play bottleok1 again.
  EXPECT_EQ(M().tubeOkIndex, 0) << "a fresh start counts from 1 again";
}

TEST_F(LevelFlow, PlayAfterTheHomeScreenResumesTheSameBoardAndHistory) {
  P().CurrentLevel = 12;
  P().GuideId = 1;
  ASSERT_TRUE(M().StartLevel(true, 0));
  w.Advance(0.1f);
  // A copy of the tube pointers. Comparing it after the resume shows whether the very same tubes
  // are still there.
  const std::vector<BottleController*> board = w.Screen()->Board();
  // Any filled tube can go into an empty one.
  int from = -1, to = -1;
  // The board comes from the level table, so the test finds the first filled and the first empty
  // tube rather than naming them.
  for (size_t i = 0; i < board.size(); ++i) {
    if (board[i]->GetBallsAmount() == 0 && to < 0) to = static_cast<int>(i);
    if (board[i]->GetBallsAmount() > 0 && from < 0) from = static_cast<int>(i);
  }
  ASSERT_GE(from, 0);
  ASSERT_GE(to, 0);
  w.Tube(from).BottleClick();
  w.Tube(to).BottleClick();
  w.Advance(2.2f);
  std::vector<std::vector<int>> before;
  for (size_t i = 0; i < board.size(); ++i) before.push_back(w.Colours(static_cast<int>(i)));
  w.Screen()->BackBtnClick();
  EXPECT_TRUE(M().gamePause);
  EXPECT_TRUE(w.engine().Panels().IsOpen(HomePanel::kName));
  w.Advance(3.f);
  // The 0.1 s and 2.2 s of play make 2 whole seconds, and the 3 s on the home screen add none.
  EXPECT_EQ(M().GameTime, 2) << "no seconds counted on the home screen";
  w.engine().Panels().Close(HomePanel::kName);
  // False asks to carry on with the board in play; true, as above, deals a new one.
  ASSERT_TRUE(M().StartLevel(false, 0));
  EXPECT_FALSE(M().gamePause);
  EXPECT_EQ(w.Screen()->Board(), board) << "the same tubes, not a rebuilt board";
  for (size_t i = 0; i < board.size(); ++i) EXPECT_EQ(w.Colours(static_cast<int>(i)), before[i]);
  // One move was made, so one entry must survive the trip home. Undoing it empties the target tube
  // again, which shows the entry still works on these tubes.
  ASSERT_EQ(M().board.History().size(), 1u);
  M().OnClickUndo();
  EXPECT_EQ(w.Colours(to), std::vector<int>{});
}

}  // namespace
}  // namespace Vesmora
