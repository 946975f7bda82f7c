/*
 * Feeds text callbacks to AndroidHandle, directly or by method name through the channel, and
 * checks what comes out: events on the bus, the pending ad placement kept in units, the break
 * screen, error lines and analytics. Time passes only when a test steps the scheduler, so time
 * gates can be checked exactly. The fixture's objects are shared by all steps of a test, so
 * leftovers from one step reach the next unless they are taken or cleared.
 */
#include "bridge/AndroidHandle.h"

#include "BridgeFixture.h"
#include "bridge/GameAdTagConst.h"
#include "platform/Node.h"
#include "platform/Panel.h"
#include "platform/PanelManager.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"

namespace Vesmora {
namespace {

using Rewards = std::vector<std::pair<bool, std::string>>;

class BreakPanel final : public Panel {};

class AndroidHandleTest : public BridgeFixture {
 protected:
  AndroidHandleTest() {
    panels.Register(AndroidHandle::kBreakPanel, "Dialog", [] { return std::make_unique<BreakPanel>(); });
  }
  // Runs while the members are still alive: panels are closed and flushed first, then the nodes
  // waiting for destruction are freed from the canvas.
  ~AndroidHandleTest() override {
    panels.CloseAll();
    panels.Flush();
    canvas.FlushDestroyed();
  }
  // Rounds up to whole half-second updates: 5 makes ten, 0 makes none. Halves are exact in binary,
  // so the sum does not drift.
  void Advance(float seconds) {
    for (float t = 0; t < seconds; t += 0.5f) scheduler.Update(0.5f);
  }
  bool LoggedError(const std::string& text) const {
    for (const std::string& e : errors)
      if (e == text) return true;
    return false;
  }

  // Declaration order matters: each member is built from those above it, and handle, being last,
  // is destroyed before the scheduler and panels it was given.
  Scheduler scheduler;
  Node canvas{"Canvas"};
  Resources res{ResourcePaths{VESMORA_TEST_FIXTURES, {}}, log};
  PanelManager panels{canvas, res, log};
  AndroidHandle handle{channel, bus, log, scheduler, panels, units, report};
};

struct ResultCase {
  std::string pending;
  std::string text;
  Rewards rewards;
  std::string pendingAfter;
  std::string error;  // the one error line expected, or ""
};

// Only lowercase "true" counts as success. The placement is not simply all the text before the
// last underscore: "a_b_c_d" yields "a_b". With undo pending, "floorReward1_true" pays undo and
// empties the slot, while text without an underscore sends no event and leaves the slot alone.
TEST_F(AndroidHandleTest, AdResultsBecomeRewardAdEvents) {
  const std::string coin = GameAdTagConst::getCoin, undo = GameAdTagConst::getUndo, lw = GameAdTagConst::levelWin;
  const ResultCase cases[] = {
      {"", coin + "_true", {{true, coin}}, "", ""},
      {"", coin + "_false", {{false, coin}}, "", ""},
      {"", coin + "_TRUE", {{false, coin}}, "", ""},
      {undo, coin + "_true", {{true, coin}}, undo, ""},  // a direct result leaves the pending one
      {undo, "floorReward1_true", {{true, undo}}, "", ""},
      {lw, "floorInter_false", {{false, lw}}, "", ""},
      {"", "floorReward2_true", {{true, ""}}, "", "placement is err:floorReward2_true"},
      {lw, "somethingElse_true", {{true, lw}}, "", "placement is err:somethingElse_true"},
      {"", "a_b_c_d", {{false, "a_b"}}, "", ""},
      {"", "__true", {{true, "_"}}, "", ""},
      {undo, "", {}, undo, "placement is null:"},
      {undo, "nounderscore", {}, undo, "placement is err:nounderscore"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.pending + " / " + c.text);
    // The previous row may have left a placement pending, as "nounderscore" does, so a row that
    // starts with none must take it out first.
    if (!c.pending.empty()) MakePending(c.pending);
    else units.TakeAdPlacement();
    errors.clear();
    rewards.clear();

    handle.getAdDisplayedResult(c.text);

    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(units.AdPlacement(), c.pendingAfter);
    EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
  }
}

// The first result uses up the pending placement. The repeat still sends a successful event, but
// with an empty placement, so no placement is paid twice.
TEST_F(AndroidHandleTest, AFallbackRewardPaysItsPlacementOnceThenNothing) {
  OnAndroid();
  host.SetAdAnswer("floorReward1", true);
  ASSERT_TRUE(units.ShowAD(GameAdTagConst::getUndo, "1"));
  channel.Deliver("getAdDisplayedResult", "floorReward1_true");
  channel.Deliver("getAdDisplayedResult", "floorReward1_true");
  EXPECT_EQ(rewards, (Rewards{{true, GameAdTagConst::getUndo}, {true, ""}}));
}

// The listener runs during the send and sets a new placement. The old one must therefore be taken
// before the event goes out; clearing it afterwards would wipe levelRestart.
TEST_F(AndroidHandleTest, AListenerAskingForTheNextAdKeepsItsPendingPlacement) {
  OnAndroid();
  host.SetAdAnswer("floorInter", true);
  units.ShowAD(GameAdTagConst::levelWin, "2");
  bus.Subscribe(Id(GameEvent::RewardAd), [&](int, const EventArgs& a) {
    if (std::get<std::string>(a[1]) == GameAdTagConst::levelWin) units.ShowAD(GameAdTagConst::levelRestart, "2");
  });
  handle.getAdDisplayedResult("floorInter_true");
  EXPECT_EQ(units.AdPlacement(), GameAdTagConst::levelRestart);
}

TEST_F(AndroidHandleTest, CallbacksAreDispatchedByMethodName) {
  std::vector<std::string> reviews;
  bus.Subscribe(Id(GameEvent::ReviewResult),
                [&](int, const EventArgs& a) { reviews.push_back(std::get<std::string>(a.at(0))); });
  channel.Deliver("purchaseResult", "remove_ad");
  channel.Deliver("reviewResult", "1");
  channel.Deliver("App2Background", "x");
  channel.Deliver("App2Foreground", "");
  channel.Deliver("noSuchMethod", "1");
  EXPECT_EQ(purchases, std::vector<std::string>{"remove_ad"});
  EXPECT_EQ(reviews, std::vector<std::string>{"1"});
  EXPECT_TRUE(rewards.empty());
  EXPECT_TRUE(Logged("noSuchMethod"));
}

// The fixture's own handle is still alive here, yet no purchase arrives: the second handle took
// over the channel, and its end does not hand it back.
TEST_F(AndroidHandleTest, ADestroyedHandleNoLongerReceives) {
  {
    AndroidHandle second(channel, bus, log, scheduler, panels, units, report);
  }
  channel.Deliver("purchaseResult", "remove_ad");
  EXPECT_TRUE(purchases.empty());
}

// The same "60" is ignored at 5 seconds and accepted at 8, so the gate depends on running time as
// well as on the length of the stay.
TEST_F(AndroidHandleTest, LongBackgroundStaysOpenTheBreakScreenAfterTheGate) {
  Advance(5);
  channel.Deliver("GoBackGroundGap", "60");
  EXPECT_FALSE(panels.IsOpen(AndroidHandle::kBreakPanel));
  EXPECT_TRUE(Logged("GoBackGroundGap:60"));

  Advance(3);
  channel.Deliver("GoBackGroundGap", "59");
  EXPECT_FALSE(panels.IsOpen(AndroidHandle::kBreakPanel));
  // The whole text must be a plain number: a suffix, a leading space or an exponent rejects it, as
  // does a value too large for a 32-bit int.
  for (const char* bad : {"", "abc", "60s", " 60", "6e1", "99999999999"}) channel.Deliver("GoBackGroundGap", bad);
  EXPECT_FALSE(panels.IsOpen(AndroidHandle::kBreakPanel));
  EXPECT_TRUE(report.TakeEvents().empty());

  channel.Deliver("GoBackGroundGap", "60");
  ASSERT_TRUE(panels.IsOpen(AndroidHandle::kBreakPanel));
  EXPECT_EQ(panels.Find(AndroidHandle::kBreakPanel)->GetLayer(), Layer::PopUI);
  EXPECT_EQ(report.TakeEvents(),
            (std::vector<AnalyticsEvent>{{"main_switch_background", {"state"}, {"60"}, {"2"}}}));
}

TEST_F(AndroidHandleTest, ABreakScreenThatIsNotRegisteredStillReports) {
  PanelManager bare{canvas, res, log};
  AndroidHandle second(channel, bus, log, scheduler, bare, units, report);
  Advance(8);
  channel.Deliver("GoBackGroundGap", "300");
  EXPECT_EQ(report.TakeEvents().size(), 1u);
}

// The loop covers 400 seconds, so a fourth report, due at 488, falls outside it. Taking the events
// after every update dates each report to its half second.
TEST_F(AndroidHandleTest, NetworkSpeedIsReportedAt128SecondsThenEvery120) {
  OnAndroid();
  host.SetNetworkSpeed("512_64");
  std::vector<float> reportedAt;
  float now = 0;
  for (int step = 0; step < 2 * 400; ++step) {
    scheduler.Update(0.5f);
    now += 0.5f;
    for (const AnalyticsEvent& e : report.TakeEvents())
      if (e.name == "network_speed") reportedAt.push_back(now);
  }
  EXPECT_EQ(reportedAt, (std::vector<float>{128, 248, 368}));
}

}  // namespace
}  // namespace Vesmora
