// Start-up as players meet it: the screen class and the device rating, debug mode from the
// marker app, a new player put straight into level 1, a returning player on the home screen
// with the banner.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Prefs.h"
#include "platform/ScriptedHost.h"
#include "bridge/GameFireBaseReport.h"
#include "state/DevicePerformanceUtil.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"
#include "state/GameStart.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

TEST(StartUp, ScreenClassFollowsShapeAndDiagonal) {
  Log log;
  log.SetEcho(false);
  const struct {
    int w, h;
    float dpi;
    GEnumDeviceType type;
  } cases[] = {{1080, 2400, 420, GEnumDeviceType::LongPhone},
               {1080, 2160, 420, GEnumDeviceType::LongPhone},  // exactly 0.5
               {1080, 1920, 420, GEnumDeviceType::Phone},      // about 5.2 inches
               {1600, 2560, 240, GEnumDeviceType::Pad}};       // about 12.6 inches
  for (const auto& c : cases)
    EXPECT_EQ(GameStart::CheckDeviceType(c.w, c.h, c.dpi, log), c.type) << c.w << "x" << c.h;
}

TEST(StartUp, RatingSetsFrameRateAndQuality) {
  Log log;
  log.SetEcho(false);
  const struct {
    int vendor, cpus, gpuMB, ramMB;
    DevicePerformanceLevel level;
    int fps, quality;
  } cases[] = {{0x8086, 16, 8000, 16000, DevicePerformanceLevel::Low, 30, 0},  // Intel graphics
               {0, 4, 8000, 16000, DevicePerformanceLevel::Low, 30, 0},
               {0, 8, 4096, 6000, DevicePerformanceLevel::Mid, 60, 1},
               {0, 8, 4096, 8000, DevicePerformanceLevel::High, 60, 2},
               {0, 8, 1024, 8000, DevicePerformanceLevel::Low, 30, 0}};
  for (const auto& c : cases) {
    DeviceInfo info;
    info.graphicsVendorId = c.vendor;
    info.processorCount = c.cpus;
    info.graphicsMemoryMB = c.gpuMB;
    info.systemMemoryMB = c.ramMB;
    Device device(info);
    EXPECT_EQ(DevicePerformanceUtil::GetDevicePerformanceLevel(device, log), c.level) << c.cpus << " " << c.ramMB;
    DevicePerformanceUtil::ModifySettingsBasedOnPerformance(device, log);
    EXPECT_EQ(device.TargetFrameRate(), c.fps);
    EXPECT_EQ(device.QualityLevel(), c.quality);
  }
}

bool Called(const ScriptedHost& host, const std::string& method) {
  const auto& calls = host.Calls();
  return std::any_of(calls.begin(), calls.end(), [&](const HostCall& c) { return c.method == method; });
}

TEST(StartUp, ANewPlayerPlaysLevelOneAtOnceWithoutABanner) {
  ScriptedHost host;
  TestWorldOptions o;
  o.start = true;
  o.host = &host;
  TestWorld w(o);
  const auto panels = w.engine().Panels().List();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].name, "GamePanel");
  EXPECT_TRUE(Called(host, "removeSplash"));
  EXPECT_FALSE(Called(host, "showBanner"));
}

TEST(StartUp, AReturningPlayerSeesHomeAndTheBanner) {
  ScriptedHost host;
  TestWorldOptions o;
  o.start = true;
  o.host = &host;
  o.storedRecord = R"({"CurrentLevel":12})";
  TestWorld w(o);
  const auto panels = w.engine().Panels().List();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].name, "HomePanel");
  EXPECT_TRUE(Called(host, "showBanner"));
}

TEST(StartUp, DebugModeNeedsTheMarkerAppInstalledAsAUserApp) {
  for (bool system : {true, false}) {
    ScriptedHost host;
    host.SetPackages({{"com.example.other", 0}, {"com.dravon.matchtestmode", system ? host.FlagSystem() : 0}});
    TestWorldOptions o;
    o.start = true;
    o.host = &host;
    o.storedRecord = R"({"CurrentLevel":12})";
    TestWorld w(o);
    EXPECT_EQ(w.world().Start_().isDebug, !system);
    EXPECT_EQ(w.engine().GetLog().Level() == LogLevel::None, system);
  }
}

TEST(StartUp, OffTheHostDebugModeComesFromTheOption) {
  for (bool debug : {false, true}) {
    TestWorldOptions o;
    o.start = true;
    o.debug = debug;
    o.storedRecord = R"({"CurrentLevel":30})";
    TestWorld w(o);
    EXPECT_EQ(w.world().Start_().isDebug, debug);
    ASSERT_NE(w.Tap("HomePanel/Center/LevelBtn"), nullptr);
    w.Advance(0.1f);
    // The game screen shows its test panel and level jumps only in debug mode.
    EXPECT_EQ(w.Find("GamePanel/Test")->ActiveSelf(), debug);
    EXPECT_EQ(w.Find("GamePanel/JumpLevel")->ActiveSelf(), debug);
  }
}

// Going to the background reports "level_out" with the level and then saves the record, so
// progress made since the last save survives the app being killed there.
TEST(StartUp, PauseReportsLevelOutThenSavesAndQuitSaves) {
  TestWorldOptions o;
  o.start = true;
  TestWorld w(o);
  w.world().Report().TakeEvents();
  w.world().Model().Data().UndosLeft = 42;
  w.world().OnPause();
  const auto events = w.world().Report().TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "level_out");
  EXPECT_EQ(events[0].values, (std::vector<std::string>{"1"}));
  EXPECT_NE(w.engine().GetPrefs().Get("PlayerData")->find("\"UndosLeft\":42"), std::string::npos);
  w.world().Model().Data().UndosLeft = 7;
  w.world().OnQuit();
  EXPECT_NE(w.engine().GetPrefs().Get("PlayerData")->find("\"UndosLeft\":7"), std::string::npos);
}

}  // namespace
}  // namespace Vesmora
