/*
 * Runs AndroidUnits both with a host in the slot, which counts as Android, and with none. On
 * Android a request goes to the host, and the answer to an ad or purchase comes later as a
 * callback; off Android ads and purchases complete at once through bus events, so the game can go
 * on. The host records its calls, can be told to fail, and shows which placements were tried and
 * in what order.
 */
#include "bridge/AndroidUnits.h"

#include "BridgeFixture.h"
#include "bridge/GameAdTagConst.h"

namespace Vesmora {
namespace {

using AndroidUnitsTest = BridgeFixture;
using Rewards = std::vector<std::pair<bool, std::string>>;
using Names = std::vector<std::string>;

// One ShowAD call: the gates and host answers going in, then the result, host calls, events and
// pending placement expected.
struct AdCase {
  const char* name;
  bool android;
  bool noAds;
  std::string placement;
  std::string type;
  Names shown;      // placements for which the host shows an ad
  bool hostFails;   // the first host call throws
  bool result;
  Names tried;      // placements the host was asked for, in order
  Rewards rewards;  // RewardAd sent before ShowAD returned
  std::string pendingAfter;
};

TEST_F(AndroidUnitsTest, ShowAdFollowsGatesAndFallbackChains) {
  // Type "2" falls back to floorInter, type "1" to floorReward1 and then floorReward2, and other
  // types to nothing. A fallback ad makes the requested placement pending, since its result will
  // carry the fallback's name. A direct ad, a refusal, or an interstitial skipped for no ads
  // leaves the earlier one pending, and off Android it is cleared. When the host throws, the chain
  // ends there: nothing further is tried and the result is false.
  const std::string lw = GameAdTagConst::levelWin, undo = GameAdTagConst::getUndo;
  const std::string coin = GameAdTagConst::getCoin, before = "admob_multiCoin";
  const AdCase cases[] = {
      {"no ads skips interstitials", true, true, lw, "2", {lw}, false, true, {}, {{true, lw}}, before},
      {"no ads still shows rewarded", true, true, coin, "1", {coin}, false, true, {coin}, {}, before},
      {"off Android interstitial", false, false, lw, "2", {}, false, true, {}, {{true, lw}}, ""},
      {"off Android rewarded", false, false, undo, "1", {}, false, true, {}, {{true, undo}}, ""},
      {"off Android other type", false, false, undo, "7", {}, false, true, {}, {{true, undo}}, ""},
      {"direct interstitial", true, false, lw, "2", {lw}, false, true, {lw}, {}, before},
      {"floorInter fallback", true, false, lw, "2", {"floorInter"}, false, true, {lw, "floorInter"}, {}, lw},
      {"interstitial unavailable", true, false, lw, "2", {"floorReward1"}, false, false, {lw, "floorInter"}, {}, before},
      {"floorReward1 first", true, false, undo, "1", {"floorReward1", "floorReward2"}, false, true,
       {undo, "floorReward1"}, {}, undo},
      {"floorReward2 last", true, false, undo, "1", {"floorReward2"}, false, true,
       {undo, "floorReward1", "floorReward2"}, {}, undo},
      {"rewarded unavailable", true, false, undo, "1", {}, false, false, {undo, "floorReward1", "floorReward2"}, {}, before},
      {"other type gets no fallback", true, false, undo, "3", {"floorInter", "floorReward1"}, false, false, {undo}, {}, before},
      {"host failure", true, false, lw, "2", {lw}, true, false, {}, {}, before},
  };
  for (const AdCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh host for each case, so the recorded calls and prepared answers do not carry over.
    ScriptedHost caseHost;
    slot.Set(c.android ? &caseHost : nullptr);
    noAds = c.noAds;
    for (const std::string& p : c.shown) caseHost.SetAdAnswer(p, true);
    if (c.hostFails) caseHost.FailNext("showInterstitialOrRewardAd");
    MakePending(before);
    // Several cases expect this placement to survive, which would prove nothing if it had not been
    // pending to begin with.
    ASSERT_EQ(units.AdPlacement(), before);
    errors.clear();

    EXPECT_EQ(units.ShowAD(c.placement, c.type), c.result);
    EXPECT_EQ(HostCalls(caseHost, "showInterstitialOrRewardAd"), c.tried);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(units.AdPlacement(), c.pendingAfter);
    // One request leaves one record with the placement first asked for, however many fallbacks
    // were tried.
    EXPECT_EQ(units.TakeAdCalls(), (std::vector<AdCall>{{c.placement, c.type, c.result}}));
    EXPECT_EQ(errors.size(), c.hostFails ? 1u : 0u);
    EXPECT_TRUE(Logged("ShowAD placement:" + c.placement));
  }
}

TEST_F(AndroidUnitsTest, BannerShowsOnlyWithoutNoAdsAndOnlyOnAndroid) {
  units.ShowBanner(true);
  EXPECT_TRUE(Logged("DoBannerAd ,showOrHide = True"));
  OnAndroid();
  units.ShowBanner(true);
  units.ShowBanner(false);
  // With no ads, a request to show the banner hides it instead, which is the second of the two
  // hiddenBanner calls expected below.
  noAds = true;
  units.ShowBanner(true);
  EXPECT_EQ(HostCalls("showBanner"), Names{"admob_banner"});
  EXPECT_EQ(HostCalls("hiddenBanner"), (Names{"admob_banner", "admob_banner"}));
}

TEST_F(AndroidUnitsTest, VibrationIsCountedEverywhereAndAskedOfTheHostOnAndroid) {
  units.ShortVibrate();
  OnAndroid();
  units.ShortVibrate();
  // Both calls count on the device, while the host is asked once, since the first came before it
  // was in the slot.
  EXPECT_EQ(device.TakeVibrations(), 2);
  EXPECT_EQ(HostCalls("StartShortVibrate"), Names{"100|100"});
}

TEST_F(AndroidUnitsTest, PurchasesCompleteAtOnceOffAndroidAndGoToTheHostOnAndroid) {
  units.BuyProductByID("remove_ad", "inapp");
  EXPECT_EQ(purchases, Names{"remove_ad"});
  OnAndroid();
  units.BuyProductByID("remove_ad", "inapp");
  // Still the one purchase from before: on Android the event has to wait for the host's
  // purchaseResult callback.
  EXPECT_EQ(purchases.size(), 1u);
  EXPECT_EQ(HostCalls("appPurchase"), Names{"remove_ad|inapp"});
}

TEST_F(AndroidUnitsTest, HostOnlyCallsDoNothingOffAndroid) {
  // The host has an id ready but is not in the slot yet, so the empty answer comes from being off
  // Android.
  host.SetUserId("u-42");
  EXPECT_EQ(units.GetUUID(), "");
  units.OpenReviewDialog();
  units.RemoveSplash();
  units.GetNetworkSpeed(report);
  EXPECT_TRUE(host.Calls().empty());
  OnAndroid();
  EXPECT_EQ(units.GetUUID(), "u-42");
  units.OpenReviewDialog();
  units.RemoveSplash();
  EXPECT_EQ(HostCalls("reviewInApp").size(), 1u);
  EXPECT_EQ(HostCalls("removeSplash").size(), 1u);
}

TEST_F(AndroidUnitsTest, NetworkSpeedIsReportedOnlyWhenTheAnswerHasTwoParts) {
  OnAndroid();
  // The answer is split at the underscore into download and upload speed; "1200" and the empty
  // answer lack a second part and send no event.
  host.SetNetworkSpeed("1200.5_88");
  units.GetNetworkSpeed(report);
  EXPECT_EQ(report.TakeEvents(), (std::vector<AnalyticsEvent>{
                                     {"network_speed", {"downSpeed", "upSpeed"}, {"1200.5", "88"}, {"2", "2"}}}));
  EXPECT_TRUE(Logged("Download Speed: 1200.5KB/s, Upload Speed:88KB/s"));
  for (const char* answer : {"1200", ""}) {
    host.SetNetworkSpeed(answer);
    units.GetNetworkSpeed(report);
    EXPECT_TRUE(report.TakeEvents().empty()) << answer;
  }
}

TEST_F(AndroidUnitsTest, HostFailuresAreLoggedAndNeverEscape) {
  OnAndroid();
  struct Step {
    const char* method;
    std::function<void()> call;
  };
  // GetNetworkSpeed is listed twice because it reaches the host through two methods, and a failure
  // in either must be caught.
  const Step steps[] = {
      {"getNetworkSpeed", [&] { units.GetNetworkSpeed(report); }},
      {"orrinCallReport", [&] { units.GetNetworkSpeed(report); }},
      {"showBanner", [&] { units.ShowBanner(true); }},
      {"StartShortVibrate", [&] { units.ShortVibrate(); }},
      {"getUserId", [&] { EXPECT_EQ(units.GetUUID(), ""); }},
      {"appPurchase", [&] { units.BuyProductByID("remove_ad", "inapp"); }},
      {"reviewInApp", [&] { units.OpenReviewDialog(); }},
      {"removeSplash", [&] { units.RemoveSplash(); }},
  };
  for (const Step& s : steps) {
    errors.clear();
    host.FailNext(s.method);
    EXPECT_NO_THROW(s.call()) << s.method;
    // Exactly one line for each failure: it is neither swallowed silently nor logged again further
    // up.
    EXPECT_EQ(errors.size(), 1u) << s.method;
  }
}

}  // namespace
}  // namespace Vesmora
