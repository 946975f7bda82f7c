// A Java exception in any kind of host call is cleared and logged, the call fails as a
// HostError, the bridge takes its fallback, and the next call works again.

#include <functional>
#include <memory>

#include "JniFixture.h"
#include "bridge/FireBaseAnalyticConst.h"

namespace Vesmora {
namespace {

using Testing::Script;
using Testing::TakeJavaCalls;

// Makes one Java method at a time throw and checks how JniHost and the bridge above it come
// through. Fixture tests go through `units`, where a failure ends in a fallback, or straight to
// `host`, where it reaches the caller as a HostError. TakeJavaCalls hands over the recorded calls
// and empties the record, so the order of draining and counting matters. The last two tests build
// their own JniHost to control the player class and the bridge object.
class JniHostFailure : public JniFixture {
 protected:
  int NetworkReports() {
    int n = 0;
    for (const std::string& c : TakeJavaCalls())
      if (c.find(FireBaseAnalyticConst::NetSpeed) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(JniHostFailure, EachKindOfCallFailsSafelyAndTheNextOneWorks) {
  // Both placements would be shown, so a false ShowAD in the table comes from the throw and not
  // from a missing advertisement.
  Script("adsShown", "admob_getCoin,floorReward1");
  Script("userId", "u1");
  Script("speed", "10_20");
  struct Case {
    const char* javaMethod;  // the one that throws
    std::function<void()> viaBridge;
    std::function<void()> fallbackTaken;
  };
  // getInstance stands first: once a call has succeeded, a kept bridge object could mean that it
  // isn't asked for again, and the scripted throw would not fire.
  const Case cases[] = {
      {"getInstance", [&] { EXPECT_FALSE(units.ShowAD("admob_getCoin", "1")); }, [&] { EXPECT_TRUE(rewards.empty()); }},
      {"showInterstitialOrRewardAd", [&] { EXPECT_FALSE(units.ShowAD("admob_getCoin", "1")); },
       [&] { EXPECT_EQ(units.AdPlacement(), ""); }},
      {"showBanner", [&] { units.ShowBanner(true); }, [] {}},
      {"appPurchase", [&] { units.BuyProductByID("remove_ad", "inapp"); },
       [&] { EXPECT_TRUE(purchases.empty()) << "no purchase counted"; }},
      {"reviewInApp", [&] { units.OpenReviewDialog(); }, [] {}},
      {"removeSplash", [&] { units.RemoveSplash(); }, [] {}},
      {"getUserId", [&] { EXPECT_EQ(units.GetUUID(), ""); }, [] {}},
      {"getNetworkSpeed", [&] { units.GetNetworkSpeed(report); }, [&] { EXPECT_EQ(NetworkReports(), 0); }},
      {"orrinCallReport", [&] { units.OrrinCallReport("e", {"a"}, {"1"}, {"1"}); }, [] {}},
      {"StartShortVibrate", [&] { units.ShortVibrate(); }, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.javaMethod);
    // The previous pass logged the same "failed in the host" text, so old lines would satisfy this
    // pass's check.
    lines.clear();
    rewards.clear();
    Script("throwIn", c.javaMethod);
    c.viaBridge();
    c.fallbackTaken();
    // Drained after fallbackTaken, because NetworkReports counts in the same record; draining
    // first would make its count 0 whatever happened.
    TakeJavaCalls();
    EXPECT_TRUE(Logged(std::string("scripted failure in ") + c.javaMethod)) << "the Java exception is logged";
    EXPECT_TRUE(Logged("failed in the host")) << "the bridge heard of the failure";
    Script("throwIn", "");
    EXPECT_EQ(units.GetUUID(), "u1") << "the exception was cleared";
    EXPECT_TRUE(units.ShowAD("admob_getCoin", "1"));
  }
}

TEST_F(JniHostFailure, RewardedAdFallsBackWhenTheFirstPlacementIsNotShown) {
  // The requested placement is not scripted as shown, so true comes from floorReward1, while
  // AdPlacement still names the one asked for.
  Script("adsShown", "floorReward1");
  EXPECT_TRUE(units.ShowAD("admob_getUndo", "1"));
  EXPECT_EQ(units.AdPlacement(), "admob_getUndo");
  TakeJavaCalls();
}

TEST_F(JniHostFailure, PackageManagerFailuresAreHostErrors) {
  for (const char* method : {"getPackageManager", "getInstalledPackages"}) {
    Script("throwIn", method);
    EXPECT_THROW(host.GetInstalledPackages(), HostError) << method;
    EXPECT_TRUE(Logged(std::string("scripted failure in ") + method));
  }
  Script("throwIn", "");
  Script("packages", "a.b:0");
  EXPECT_EQ(host.GetInstalledPackages().size(), 1u);
  TakeJavaCalls();
}

// A player class that is missing, fails to load or has no activity yet: every call fails,
// nothing is cached, and the bridge object is never asked for.
TEST(JniHostActivity, AMissingActivityFailsEveryCallThatNeedsIt) {
  Script("reset", "");
  for (const char* player : {"com.vesmora.testing.NoSuchPlayer", "com.vesmora.testing.BrokenPlayer",
                             "com.vesmora.testing.NullPlayer"}) {
    SCOPED_TRACE(player);
    Log log;
    log.SetEcho(false);
    JniHostOptions o;
    o.playerClass = player;
    JniHost host(Testing::Vm(), log, o);
    EXPECT_THROW(host.ShowInterstitialOrRewardAd("admob_getCoin"), HostError);
    EXPECT_THROW(host.StartShortVibrate(100, 100), HostError);
    EXPECT_THROW(host.GetInstalledPackages(), HostError);
    EXPECT_EQ(TakeJavaCalls(), std::vector<std::string>{});
    // The same JniHost gets a working class; a remembered failure would make the next call throw.
    host.SetPlayerClass("com.vesmora.testing.Player");
    EXPECT_NO_THROW(host.ReviewInApp());
    // Drops what ReviewInApp recorded, or the next player's check for no calls would fail.
    TakeJavaCalls();
  }
  EXPECT_EQ(Testing::TakeVmOutput().find("WARNING"), std::string::npos);
}

TEST(JniHostBridge, ANullBridgeObjectIsAFailureAndIsNotKept) {
  Script("reset", "");
  Log log;
  log.SetEcho(false);
  JniHost host(Testing::Vm(), log, TestHostOptions());
  Script("nullBridge", "true");
  EXPECT_THROW(host.RemoveSplash(), HostError);
  Script("nullBridge", "false");
  EXPECT_NO_THROW(host.RemoveSplash());
  // getInstance() appears twice because the object was asked for again after the null answer;
  // removeSplash() appears once, from the second call.
  EXPECT_EQ(TakeJavaCalls(), (std::vector<std::string>{"getInstance()", "getInstance()", "removeSplash()"}));
}

}  // namespace
}  // namespace Vesmora
