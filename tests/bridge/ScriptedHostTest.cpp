/*
 * Drives the scripted host directly, with no bridge above it, and checks what it gives back: the
 * record of calls, the preset answers and the one-time failures. Each test sets the host up, calls
 * it, then reads the record with TakeCalls, which also empties it. Vibrations are counted apart
 * from that record and have a reading of their own.
 */
#include "bridge/ScriptedHost.h"

#include <gtest/gtest.h>

namespace Vesmora {
namespace {

using Args = std::vector<std::string>;

TEST(ScriptedHostTest, RecordsEveryCallByItsJavaNameWithTextArguments) {
  ScriptedHost host;
  host.SetUserId("user-7");
  host.SetNetworkSpeed("512_128");
  host.SetPackages({{"com.example.debug", 0}, {"android", 1}});

  host.ShowInterstitialOrRewardAd("admob_levelWin");
  host.ShowBanner("admob_banner");
  host.HiddenBanner("admob_banner");
  host.AppPurchase("remove_ad", "inapp");
  host.ReviewInApp();
  host.RemoveSplash();
  EXPECT_EQ(host.GetUserId(), "user-7");
  EXPECT_EQ(host.GetNetworkSpeed(), "512_128");
  host.OrrinCallReport("level_complete", {"level", "time"}, {"3", "41"}, {"1", "1"});
  // Each list becomes one text argument joined by commas, so empty lists still give three empty
  // strings and the call keeps its four arguments.
  host.OrrinCallReport("app_start", {}, {}, {});
  host.StartShortVibrate(100, 100);
  ASSERT_EQ(host.GetInstalledPackages().size(), 2u);

  const std::vector<std::pair<std::string, Args>> expected = {
      {"showInterstitialOrRewardAd", {"admob_levelWin"}},
      {"showBanner", {"admob_banner"}},
      {"hiddenBanner", {"admob_banner"}},
      {"appPurchase", {"remove_ad", "inapp"}},
      {"reviewInApp", {}},
      {"removeSplash", {}},
      {"getUserId", {}},
      {"getNetworkSpeed", {}},
      {"orrinCallReport", {"level_complete", "level,time", "3,41", "1,1"}},
      {"orrinCallReport", {"app_start", "", "", ""}},
      {"StartShortVibrate", {"100", "100"}},
      {"getInstalledPackages", {}},
  };
  const auto calls = host.TakeCalls();
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].method, expected[i].first) << i;
    EXPECT_EQ(calls[i].args, expected[i].second) << calls[i].method;
  }
  EXPECT_TRUE(host.TakeCalls().empty());
  // Taking the count returns it and sets it back to zero, while VibrationCount only reads it.
  EXPECT_EQ(host.TakeVibrations(), 1);
  EXPECT_EQ(host.VibrationCount(), 0);
}

TEST(ScriptedHostTest, AdAnswersArePerPlacementAndDefaultToNotShown) {
  ScriptedHost host;
  host.SetAdAnswer("admob_levelWin", true);
  host.SetAdAnswer("admob_undo", false);
  EXPECT_TRUE(host.ShowInterstitialOrRewardAd("admob_levelWin"));
  EXPECT_FALSE(host.ShowInterstitialOrRewardAd("admob_undo"));
  EXPECT_FALSE(host.ShowInterstitialOrRewardAd("admob_never_scripted"));
}

TEST(ScriptedHostTest, FailNextThrowsOnceForThatMethodOnly) {
  ScriptedHost host;
  host.FailNext("showBanner");
  // Another method is called first to show that the pending failure waits for showBanner and is
  // not used up by whichever call comes next.
  EXPECT_NO_THROW(host.HiddenBanner("admob_banner"));
  EXPECT_THROW(host.ShowBanner("admob_banner"), HostError);
  EXPECT_NO_THROW(host.ShowBanner("admob_banner"));
  const auto calls = host.TakeCalls();
  ASSERT_EQ(calls.size(), 2u);  // the failed call never reached the host
  EXPECT_EQ(calls[0].method, "hiddenBanner");
  EXPECT_EQ(calls[1].method, "showBanner");

  host.FailNext("StartShortVibrate");
  EXPECT_THROW(host.StartShortVibrate(100, 100), HostError);
  // A vibration that throws is not counted either.
  EXPECT_EQ(host.VibrationCount(), 0);
}

}  // namespace
}  // namespace Vesmora
