// The month's reward boxes under the calendar's bar: thresholds, grants that survive a kill, and
// the preview bubble, all through taps on the calendar's real nodes.

#include <algorithm>

#include "CalendarFixture.h"
#include "meta/ChallengesPanel.h"
#include "bridge/GameFireBaseReport.h"
#include "meta/ChallengeBoxRow.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"

namespace Vesmora {
namespace {

// Marks December days as won straight in the player record, opens the calendar on the last day of
// 2026 and taps the four reward boxes by their node paths. A box tells its state by which child is
// on: iconh while locked, icon when ready to claim, iconf once claimed. The world has to exist
// before days can be marked, and the days are in the record before the calendar opens and draws
// its boxes. A restart rebuilds the game from the stored record alone, which shows what a claim
// really kept.
constexpr const char* kLastOfDecember = "Thu, 31 Dec 2026 12:00:00 GMT";  // days 335 to 365

class BoxTest : public CalendarFixture {
 protected:
  Node* Box(int n) const { return Info("BoxsParent/box" + std::to_string(n)); }
  // Box n must exist, so the calendar has to be open; a missing part counts as not shown.
  bool BoxShows(int n, const char* part) const {
    Node* p = Box(n)->Find(part);
    return p && p->ActiveInHierarchy();
  }
  Node* TapBox(int n) { return TapInfo("BoxsParent/box" + std::to_string(n)); }
  // A kill: the next game starts from what the store holds right now.
  void KillAndRestart() {
    // The record is taken before the old world goes and without a quit, so nothing saved during
    // teardown can reach the next game. The date server belongs to the fixture and lives on.
    const auto stored = W().engine().GetPrefs().Get(GameModel::kPrefKey);
    ASSERT_TRUE(stored);
    TestWorldOptions options;
    options.storedRecord = *stored;
    world_.reset();
    MakeWorld(options);
  }
};

struct ThresholdCase {
  int done;
  std::array<bool, 4> ready;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.done << " days won"; }

class BoxThresholds : public BoxTest, public ::testing::WithParamInterface<ThresholdCase> {};

// The shipped boxes open at 3, 7, 14 and 21 won days of the month.
TEST_P(BoxThresholds, ABoxOpensWhenTheMonthsWonDaysReachItsCount) {
  const ThresholdCase& c = GetParam();
  MakeWorld();
  Won(335, 335 + c.done - 1);
  Player().ChallengeInfo[334] = 1;  // November's last day does not count
  OpenAnswered(kLastOfDecember);
  EXPECT_EQ(Info("goal/MineCount")->text->text, std::to_string(c.done));
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(BoxShows(n, "icon"), c.ready[static_cast<size_t>(n - 1)]) << "box " << n;
    EXPECT_EQ(BoxShows(n, "iconh"), !c.ready[static_cast<size_t>(n - 1)]) << "box " << n;
    EXPECT_FALSE(BoxShows(n, "iconf")) << "box " << n;
  }
  EXPECT_EQ(Box(1)->Find("num")->text->text, "3 days");
  EXPECT_EQ(Box(4)->Find("num")->text->text, "21 days");
}

// Each threshold comes with the day count just before it (2 and 3, 6 and 7, 13 and 14, 20 and 21),
// so an off-by-one on either side fails.
INSTANTIATE_TEST_SUITE_P(Counts, BoxThresholds,
                         ::testing::Values(ThresholdCase{2, {false, false, false, false}},
                                           ThresholdCase{3, {true, false, false, false}},
                                           ThresholdCase{6, {true, false, false, false}},
                                           ThresholdCase{7, {true, true, false, false}},
                                           ThresholdCase{13, {true, true, false, false}},
                                           ThresholdCase{14, {true, true, true, false}},
                                           ThresholdCase{20, {true, true, true, false}},
                                           ThresholdCase{21, {true, true, true, true}}));

TEST_F(BoxTest, EveryGrantSurvivesAKillAndTheBoxStaysClaimed) {
  MakeWorld();
  // All 31 days are won once, before the first claim; after a restart they come back from the
  // record stored at that claim.
  Won(335, 365);
  Player().Coin = 0;
  Player().BottleAddLeft = 0;
  Player().UndosLeft = 0;
  struct Grant {
    int coins, tubes, undos;
  };
  // Running totals, not single grants: box 2 adds 150 coins and a tube to box 1's 150 coins, box 3
  // adds 200 coins, a tube and 5 undos, box 4 adds 300 coins, 2 tubes and 10 undos.
  const Grant totals[] = {{150, 0, 0}, {300, 1, 0}, {500, 2, 5}, {800, 4, 15}};
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("box " + std::to_string(n));
    OpenAnswered(kLastOfDecember);
    // Drops the events reported so far, so that the list taken after the tap holds the claim
    // alone.
    W().world().Report().TakeEvents();
    ASSERT_TRUE(BoxShows(n, "icon"));
    TapBox(n);
    ASSERT_TRUE(W().Find("OpenBoxPanel"));
    // The reward nodes are numbered from 5: box 1 turns on node 5, box 4 node 8.
    EXPECT_TRUE(W().Find("OpenBoxPanel/rewardsObj/" + std::to_string(n + 4))->ActiveSelf());
    EXPECT_TRUE(BoxShows(n, "iconf"));
    const auto events = W().world().Report().TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "dailyreward_claim");
    EXPECT_EQ(events[0].names, std::vector<std::string>{"collectionid"});
    EXPECT_EQ(events[0].values, std::vector<std::string>{std::to_string(n)});

    KillAndRestart();
    EXPECT_EQ(Player().Coin, totals[n - 1].coins);
    EXPECT_EQ(Player().BottleAddLeft, totals[n - 1].tubes);
    EXPECT_EQ(Player().UndosLeft, totals[n - 1].undos);
    OpenAnswered(kLastOfDecember);
    // Boxes claimed in earlier passes must still be claimed and later ones must not be: after box
    // 2, boxes 1 and 2 show iconf.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(BoxShows(k, "iconf"), k <= n) << "box " << k;
    // A claimed box only previews: tapping it again grants nothing.
    TapBox(n);
    EXPECT_FALSE(W().Find("OpenBoxPanel"));
    EXPECT_EQ(Player().Coin, totals[n - 1].coins);
    W().engine().Panels().Close(ChallengesPanel::kName);
    W().Advance(0.1f);
  }
}

TEST_F(BoxTest, AShortStoredBoxListReadsTheMissingBoxesAsNotClaimed) {
  TestWorldOptions options;
  // Seven won days reach the second box's count, but December's list holds one entry instead of
  // four.
  options.storedRecord = R"({"Id":"p","Coin":0,"CurrentLevel":9,)"
                         R"("ChallengeInfo":{"335":1,"336":1,"337":1,"338":1,"339":1,"340":1,"341":1},)"
                         R"("ChallengeRewardInfo":{"12":[1]}})";
  MakeWorld(options);
  OpenAnswered(kLastOfDecember);
  EXPECT_TRUE(BoxShows(1, "iconf"));
  EXPECT_TRUE(BoxShows(2, "icon"));  // not stored: ready, not claimed
  TapBox(2);
  EXPECT_EQ(Player().Coin, 150);
  // The claim fills the list up to four entries, 1 for claimed and 0 for not.
  EXPECT_EQ(Player().ChallengeRewardInfo[12], (std::vector<int>{1, 1, 0, 0}));
  EXPECT_TRUE(BoxShows(2, "iconf"));
  EXPECT_TRUE(BoxShows(3, "iconh"));
}

TEST_F(BoxTest, ALockedBoxShowsItsContentsForAWhileOnePreviewAtATime) {
  MakeWorld();
  // Two won days are one short of the first box, so a tap on any box previews instead of claiming.
  Won(335, 336);
  OpenAnswered(kLastOfDecember);
  // Kept as a pointer, because the one bubble moves under the tapped box and its path changes with
  // it.
  Node* bubble = Info("boxReward");
  ASSERT_TRUE(bubble);
  ResourceLoader loader(W().engine().GetResources());
  const auto coin = loader.LoadSprite("coin", "ui");
  const auto tube = loader.LoadSprite("reward_tube", "ui");

  TapBox(2);  // "Coin,150;Tube,1" on a bubble of three items
  ASSERT_TRUE(bubble->ActiveInHierarchy());
  EXPECT_EQ(bubble->Parent(), Box(2));
  // Just over its box (its bottom clear of the box's top), not out over the day cells.
  EXPECT_EQ(bubble->position.x, -60.f);
  EXPECT_GT(bubble->position.y - bubble->size.y / 2, Box(2)->size.y / 2);
  EXPECT_LT(bubble->position.y - bubble->size.y / 2, Box(2)->size.y / 2 + 60.f);
  const float overBox = bubble->position.y;
  ASSERT_EQ(bubble->ChildCount(), 3u);
  EXPECT_EQ(bubble->Child(0)->image->sprite->key, coin->key);
  EXPECT_EQ(bubble->Child(0)->Find("count")->text->text, "150");
  EXPECT_EQ(bubble->Child(1)->image->sprite->key, tube->key);
  EXPECT_EQ(bubble->Child(1)->Find("count")->text->text, "1");
  EXPECT_FALSE(bubble->Child(2)->ActiveSelf());

  // At 1.0 s the preview still stands and at 1.6 s it is gone; the ignored tap neither moves it
  // nor keeps it up longer.
  W().Advance(1.0f);
  TapBox(4);  // ignored while the first preview shows
  EXPECT_EQ(bubble->Parent(), Box(2));
  W().Advance(0.6f);
  EXPECT_FALSE(bubble->ActiveSelf());

  TapBox(4);
  ASSERT_TRUE(bubble->ActiveInHierarchy());
  EXPECT_EQ(bubble->Parent(), Box(4));
  EXPECT_EQ(bubble->position.x, -100.f);
  EXPECT_EQ(bubble->position.y, overBox);  // as high over its box as over any other
  EXPECT_TRUE(bubble->Child(2)->ActiveSelf());
  EXPECT_EQ(bubble->Child(2)->Find("count")->text->text, "10");
  EXPECT_FALSE(W().Find("OpenBoxPanel"));
}

}  // namespace
}  // namespace Vesmora
