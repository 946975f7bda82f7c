// Every call of the host reaches its Java method with the exact Java types, on the activity
// read once from the player class and the bridge object fetched once.

#include <algorithm>
#include <functional>
#include <thread>

#include "JniFixture.h"

namespace Vesmora {
namespace {

using Testing::LiveJavaThreads;
using Testing::Script;
using Testing::TakeJavaCalls;
using Calls = std::vector<std::string>;

// GoogleTest builds a new fixture, and so a new host, for each test. The first call that needs the
// bridge object therefore records getInstance() again, and a test that doesn't want it in its list
// has to drain the record first.
class JniHostCalls : public JniFixture {};

TEST_F(JniHostCalls, EveryCallReachesItsJavaMethodWithItsTypes) {
  // Names the one ad the Java side reports as shown, so the same method gives 1 for admob_getCoin
  // and 0 for floorInter in the table.
  Script("adsShown", "admob_getCoin");
  Script("userId", "user-7");
  Script("speed", "120_30");
  // Runs ahead of the table to use up the single getInstance(); otherwise the first row would have
  // to expect it.
  host.RemoveSplash();
  EXPECT_EQ(TakeJavaCalls(), (Calls{"getInstance()", "removeSplash()"}));

  struct Case {
    const char* what;
    // Returns text so that one table holds every kind of method: the ad result goes through
    // std::to_string, and methods without a result give an empty string.
    std::function<std::string()> call;
    std::string result;
    Calls java;
  };
  const Case cases[] = {
      {"ad shown", [&] { return std::to_string(host.ShowInterstitialOrRewardAd("admob_getCoin")); }, "1",
       {"showInterstitialOrRewardAd(Activity main, String admob_getCoin)"}},
      {"ad not shown", [&] { return std::to_string(host.ShowInterstitialOrRewardAd("floorInter")); }, "0",
       {"showInterstitialOrRewardAd(Activity main, String floorInter)"}},
      {"banner", [&] { host.ShowBanner("admob_banner"); return std::string(); }, "",
       {"showBanner(Activity main, String admob_banner)"}},
      {"banner hidden", [&] { host.HiddenBanner("admob_banner"); return std::string(); }, "",
       {"hiddenBanner(Activity main, String admob_banner)"}},
      {"purchase", [&] { host.AppPurchase("remove_ad", "inapp"); return std::string(); }, "",
       {"appPurchase(Activity main, String remove_ad, String inapp)"}},
      {"review", [&] { host.ReviewInApp(); return std::string(); }, "", {"reviewInApp(Activity main)"}},
      {"user id", [&] { return host.GetUserId(); }, "user-7", {"getUserId()"}},
      {"speed", [&] { return host.GetNetworkSpeed(); }, "120_30", {"getNetworkSpeed()"}},
      {"report",
       [&] {
         // The three arrays hold different values, so passing them in the wrong order would show.
         host.OrrinCallReport("level_complete", {"level", "time"}, {"12", "30"}, {"1", "2"});
         return std::string();
       },
       "",
       {"orrinCallReport(String level_complete, String[] [level, time], String[] [12, 30], String[] [1, 2])"}},
      {"empty report", [&] { host.OrrinCallReport("x", {}, {}, {}); return std::string(); }, "",
       {"orrinCallReport(String x, String[] [], String[] [], String[] [])"}},
      {"vibrate", [&] { host.StartShortVibrate(100, 100); return std::string(); }, "",
       {"StartShortVibrate(Activity main, int 100, int 100)"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), c.result) << c.what;
    // Taking the calls empties the record, so each row is compared with its own calls only, and an
    // extra call fails it too.
    EXPECT_EQ(TakeJavaCalls(), c.java) << c.what;
  }
}

TEST_F(JniHostCalls, ActivityIsReadOnceAndKept) {
  host.ReviewInApp();
  // From here Java would hand out another activity; "main" in the second call shows that the host
  // did not ask again.
  Script("activity", "second");
  host.ReviewInApp();
  EXPECT_EQ(TakeJavaCalls(), (Calls{"getInstance()", "reviewInApp(Activity main)", "reviewInApp(Activity main)"}));
}

TEST_F(JniHostCalls, BridgeVibrationAndPackagesGoThroughTheHost) {
  units.ShortVibrate();
  units.ShowBanner(true);
  EXPECT_EQ(units.GetUUID(), "");
  // The vibration comes before getInstance() because it does not need the bridge object; the
  // banner is the first call that does.
  EXPECT_EQ(TakeJavaCalls(), (Calls{"StartShortVibrate(Activity main, int 100, int 100)", "getInstance()",
                                    "showBanner(Activity main, String admob_banner)", "getUserId()"}));
}

TEST_F(JniHostCalls, InstalledPackagesCarryTheirFlagsAndTheSystemFlagIsRead) {
  // Entries are name:flags. 9 is 8 + 1, so it shows that a value with several bits set arrives
  // whole.
  Script("packages", "com.example.one:0;com.dravon.matchtestmode:8;com.example.two:9");
  const std::vector<InstalledPackage> packages = host.GetInstalledPackages();
  // Stops the test here on a wrong count, since the lines below index into the vector.
  ASSERT_EQ(packages.size(), 3u);
  EXPECT_EQ(packages[1].packageName, "com.dravon.matchtestmode");
  EXPECT_EQ(packages[1].flags, 8);
  EXPECT_EQ(packages[2].flags, 9);
  EXPECT_EQ(host.FlagSystem(), 8) << "the double's ApplicationInfo.FLAG_SYSTEM";
  EXPECT_EQ(TakeJavaCalls(), (Calls{"getPackageManager()", "getInstalledPackages(int 0)"}));
}

TEST_F(JniHostCalls, TextsCrossInBothDirectionsWithoutLoss) {
  // The balloon lies outside the 16-bit range: four bytes in UTF-8 but a surrogate pair in Java,
  // which JNI's modified UTF-8 functions would encode differently.
  const std::string text = "Zo\xC3\xAB \xF0\x9F\x8E\x88 \xE2\x9C\x93";  // Zoë, a balloon, a check mark
  Script("userId", text);
  EXPECT_EQ(host.GetUserId(), text);
  TakeJavaCalls();
  // The byte FF never occurs in UTF-8; it arrives as U+FFFD (EF BF BD) with the text around it
  // intact.
  host.OrrinCallReport(text, {"a"}, {"bad \xFF byte"}, {"1"});
  EXPECT_EQ(TakeJavaCalls(),
            (Calls{"orrinCallReport(String " + text + ", String[] [a], String[] [bad \xEF\xBF\xBD byte], String[] [1])"}));
}

TEST_F(JniHostCalls, ACallFromAThreadTheVmDoesNotKnowAttachesIt) {
  // FindClass on a natively attached thread uses the system class loader, which may not see the
  // application's classes.
  host.RemoveSplash();  // classes found on the main thread first, as in the game
  TakeJavaCalls();
  std::string id = "unset";
  Script("userId", "from-thread");
  std::thread t([&] { id = host.GetUserId(); });
  t.join();
  EXPECT_EQ(id, "from-thread");
}

// A thread that ends attached stays a live Java thread (on Android the VM aborts instead).
TEST_F(JniHostCalls, AThreadTheHostAttachedIsDetachedWhenItEnds) {
  auto attached = [](const std::vector<std::string>& names) {
    return std::count(names.begin(), names.end(), std::string("VesmoraNative"));
  };
  // A baseline, so threads already attached under this name do not upset the comparison.
  const auto before = attached(LiveJavaThreads());
  std::ptrdiff_t during = 0;
  std::thread t([&] {
    host.GetUserId();
    // Counted inside the thread, because the attachment ends with it.
    during = attached(LiveJavaThreads());
  });
  t.join();
  EXPECT_EQ(during, before + 1);  // the check sees an attached thread
  EXPECT_EQ(attached(LiveJavaThreads()), before);
}

}  // namespace
}  // namespace Vesmora
