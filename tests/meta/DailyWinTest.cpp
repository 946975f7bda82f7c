// The daily-won screen: its effects, and Claim through the interstitial to the calendar.

#include "CalendarFixture.h"
#include "meta/DailyWinPanel.h"
#include "ui/HomePanel.h"
#include "bridge/AndroidUnits.h"
#include "bridge/ScriptedHost.h"
#include "core/GameManager.h"
#include "state/AudioManager.h"
#include "state/GameEvents.h"

namespace Vesmora {
namespace {

class DailyWinTest : public CalendarFixture {
 protected:
  // Opens the screen directly, without playing a level. It does not mark the day as won; a test
  // that needs that calls Won itself.
  void OpenWon(int day) {
    auto data = std::make_shared<DailyWinPanelData>();
    data->selectDay = day;
    W().engine().Panels().Open(DailyWinPanel::kName, Layer::PopUI, data);
  }
};

TEST_F(DailyWinTest, ShowsTheCoinsAndPlaysTheWinAfterAMoment) {
  MakeWorld();
  // Set before opening, so that the screen finds the amount when it fills its coin text.
  Player().Coin = 420;
  OpenWon(45);
  EXPECT_EQ(W().Find("DailyWinPanel")->FindDescendant("CoinCount")->text->text, "420");
  Node* glow = W().Find("DailyWinPanel")->FindDescendant("glow01");
  // The effect must not run on the opening frame; it starts within the next quarter second.
  EXPECT_FALSE(glow->particles->playing);
  W().Advance(0.25f);
  EXPECT_TRUE(glow->particles->playing);
  EXPECT_NE(W().Find("DailyWinPanel")->FindDescendant("HG")->rotation.z, 0.f);
}

TEST_F(DailyWinTest, ClaimWaitsForTheShownInterstitialThenOpensTheCalendarAtTheWonDay) {
  ScriptedHost host;
  // With an ad available for this placement, Claim has to hold the screen open until a result for
  // that same placement arrives.
  host.SetAdAnswer("admob_dailyLevelWin", true);
  TestWorldOptions options;
  options.host = &host;
  MakeWorld(options);
  server_.SetDate("Sun, 14 Feb 2027 10:00:00 GMT");  // day 45
  Won(45, 45);
  OpenWon(45);
  W().Tap("DailyWinPanel/ClaimBtn");
  W().Advance(0.1f);
  ASSERT_TRUE(W().Find("DailyWinPanel"));  // the ad is on screen
  const auto ads = W().world().Bridge().TakeAdCalls();
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0].placement, "admob_dailyLevelWin");
  EXPECT_EQ(ads[0].type, "2");
  // A success for a different placement must neither close the screen nor count as this ad's
  // result.
  W().engine().Events().Send(Id(GameEvent::RewardAd), {true, std::string("admob_getCoin")});
  ASSERT_TRUE(W().Find("DailyWinPanel"));  // another placement's result
  // The host reports the ad closed (shown or not, the screen goes on).
  W().engine().Events().Send(Id(GameEvent::RewardAd), {false, std::string("admob_dailyLevelWin")});
  W().Advance(1.f / 60.f);
  EXPECT_FALSE(W().Find("DailyWinPanel"));
  ChallengesPanel* calendar = Calendar();
  ASSERT_TRUE(calendar);
  ASSERT_TRUE(WaitForAnswer());
  // 14 February is day 31 + 14 = 45. The calendar keeps the won day here until the flight starts,
  // then sets it back to 0, so the same win is not animated again.
  EXPECT_EQ(calendar->sliderAniCount, 45);
  EXPECT_EQ(W().engine().Panels().Find<HomePanel>(HomePanel::kName)->dailyCollect, 0);
  W().Advance(0.25f);  // the won day leaves its cell for the bar
  EXPECT_EQ(calendar->sliderAniCount, 0);
  Node* moveIcon = W().Find("ChallengesPanel")->FindDescendant("MoveIcon");
  EXPECT_TRUE(moveIcon->ActiveInHierarchy());
  EXPECT_EQ(moveIcon->Parent(), Info("goal"));
}

// The daily-won screen carries the moves row of the level-won screen.
TEST_F(DailyWinTest, ShowsTheMovesAgainstTheShortest) {
  MakeWorld();
  GameManager& manager = W().world().Manager();
  struct Case {
    int moves, shortest;
    bool fewest;
    const char* text;
  };
  // The three texts: above the shortest, equal to it, and no known shortest, given as -1, which
  // drops the comparison. A single move also takes the singular word.
  for (Case c : {Case{20, 18, false, "20 moves (shortest: 18)"}, Case{18, 18, true, "18 moves: the shortest!"},
                 Case{1, -1, false, "1 move"}}) {
    // The results go into the manager before the screen opens, because the screen takes its text
    // and mark from there.
    manager.wonMoves = c.moves;
    manager.shortestMoves = c.shortest;
    manager.wonInFewest = c.fewest;
    OpenWon(46);
    Node* panel = W().Find("DailyWinPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->FindDescendant("MovesText")->text->text, c.text);
    EXPECT_EQ(panel->FindDescendant("FewestMark")->ActiveSelf(), c.fewest) << c.text;
    // Closing and running one frame lets the old screen go, so the next case opens a new one with
    // its own values.
    W().engine().Panels().Close(DailyWinPanel::kName);
    W().Advance(1.f / 60.f);
  }
}

TEST_F(DailyWinTest, WithoutAnAdClaimGoesOnAtOnce) {
  ScriptedHost host;  // answers no ad for any placement
  TestWorldOptions options;
  options.host = &host;
  MakeWorld(options);
  OpenWon(46);
  W().Tap("DailyWinPanel/ClaimBtn");
  // No ad result is sent here, so a single frame must be enough to close this screen and open the
  // calendar.
  W().Advance(1.f / 60.f);
  EXPECT_FALSE(W().Find("DailyWinPanel"));
  EXPECT_TRUE(Calendar());
}

}  // namespace
}  // namespace Vesmora
