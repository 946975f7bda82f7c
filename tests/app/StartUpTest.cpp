// Start-up as players meet it: the screen class and the device rating, debug mode from the
// marker app, a new player put straight into level 1, a returning player on the home screen
// with the banner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/GameManager.h"
#include "platform/Device.h"
#include "platform/Resources.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Prefs.h"
#include "bridge/ScriptedHost.h"
#include "bridge/GameFireBaseReport.h"
#include "state/DevicePerformanceUtil.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"
#include "state/GameStart.h"
#include "state/PlayerDataJson.h"
#include "support/StoppingPrefs.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

// Shape is width over height: 1080/2400 is 0.45 and 1080/2160 is 0.5, and both count as long
// phones. 1080/1920 is 0.5625, so the diagonal decides: about 2203 pixels, or 5.2 inches at 420
// dpi.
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

// The board's shape factor follows the canvas: the screen's own shape from 3:4 up, and the
// 3:4 canvas for a window wider than that (it gets side bars, not a squashed board).
TEST(StartUp, ShapeFactorFollowsTheCanvas) {
  // The canvas is 1080 units wide, so its height is 1080 times the screen's height over its width:
  // 1536x2048 gives 1440. 1600x1920 would give 1296, but the height stops at 1440. chazhi is the
  // canvas height over 1080, divided by 1.77: about 1.004 for 1920 and 0.753 for 1440.
  const struct {
    int w, h;
    float canvasHeight, chazhi;
  } cases[] = {{1080, 1920, 1920, 1920.f / 1080 / 1.77f},
               {1080, 2400, 2400, 2400.f / 1080 / 1.77f},
               {1536, 2048, 1440, 1440.f / 1080 / 1.77f},
               {1600, 1920, 1440, 1440.f / 1080 / 1.77f}};
  for (const auto& c : cases) {
    TestWorldOptions o;
    o.start = true;
    o.screenWidth = c.w;
    o.screenHeight = c.h;
    TestWorld w(o);
    EXPECT_FLOAT_EQ(w.engine().Canvas().size.y, c.canvasHeight) << c.w << "x" << c.h;
    EXPECT_NEAR(w.world().Start_().chazhi, c.chazhi, 1e-4) << c.w << "x" << c.h;
  }
}

TEST(StartUp, RatingSetsFrameRateAndQuality) {
  Log log;
  log.SetEcho(false);
  // With 8 processors and 4096 MB of graphics memory, 6000 MB of system memory rates Mid and 8000
  // MB High; cutting graphics memory to 1024 MB then gives Low. One weak value is enough, however
  // large the others are. Mid and High share 60 frames a second and differ in quality.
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

// Matches the method name alone, whatever the arguments or the place in the recorded calls.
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
  // A stored level past 1 sends start-up to the home screen; without a record the level reads as 1
  // and the game opens.
  o.storedRecord = R"({"CurrentLevel":12})";
  TestWorld w(o);
  const auto panels = w.engine().Panels().List();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].name, "HomePanel");
  EXPECT_TRUE(Called(host, "showBanner"));
}

TEST(StartUp, TheBallsWearTheStoredSkinFromTheFirstFrame) {
  TestWorldOptions o;
  o.start = true;
  o.storedRecord = R"({"CurrentLevel":1,"BallId":3002,"CollectionDataIds":[1001,3001,2001,4001,3002]})";
  TestWorld w(o);
  // The palette is indexed by colour from 0 while the sprite keys count from 1, so colour 11 is
  // ball12. The test makes no tap and no Advance, so start-up itself must have filled the palette
  // from BallId 3002.
  const auto& palette = w.world().Manager().NormalImagePallet;
  ASSERT_NE(palette[0], nullptr);
  EXPECT_EQ(palette[0]->key, "gameballs_2/ball1");
  EXPECT_EQ(palette[11]->key, "gameballs_2/ball12");
}

TEST(StartUp, AStoredLevelBelowOneReadsAsANewPlayer) {
  // The last value is the lowest 32-bit int, where negating or subtracting one would overflow; it
  // must end at 1 like the others.
  for (const char* level : {"0", "-7", "-2147483648"}) {
    TestWorldOptions o;
    o.start = true;
    o.storedRecord = std::string(R"({"CurrentLevel":)") + level + "}";
    TestWorld w(o);
    EXPECT_EQ(w.world().Model().Data().CurrentLevel, 1) << level;
    const auto panels = w.engine().Panels().List();
    ASSERT_EQ(panels.size(), 1u) << level;
    EXPECT_EQ(panels[0].name, "GamePanel") << level;
  }
}

// The start's save of the record (a first start's date, a record loading mended) is made once
// the first frame is on screen. A process killed before that frame has written nothing: the
// next start is the same start again and saves the same record after its first frame.
TEST(StartUp, TheStartsSaveWaitsForTheFirstFrameAndAKillBeforeItLosesNothing) {
  for (const char* stored : {"", R"({"CurrentLevel":0,"Coin":9})"}) {
    auto store = std::make_shared<StoppingStore>();
    if (*stored) store->disk[GameModel::kPrefKey] = store->seen[GameModel::kPrefKey] = stored;
    TestWorldOptions o;
    o.start = true;
    o.firstFrame = false;
    o.prefs = StoppingPrefs::Backend(store);
    std::string saved;
    {
      TestWorld w(o);
      EXPECT_EQ(w.engine().Panels().List().at(0).name, "GamePanel") << stored;
      EXPECT_EQ(store->Disk(GameModel::kPrefKey), stored) << "nothing written before the first frame";
      EXPECT_TRUE(w.world().Model().SaveOwed()) << stored;
      store->stopAt = store->writes + 1;  // killed before the first frame
    }
    EXPECT_EQ(store->Disk(GameModel::kPrefKey), stored);

    store->stopAt = 0;
    store->seen = store->disk;
    TestWorld again(o);
    EXPECT_EQ(again.engine().Panels().List().at(0).name, "GamePanel") << stored;
    again.world().FirstFrameShown();
    EXPECT_FALSE(again.world().Model().SaveOwed());
    saved = store->Disk(GameModel::kPrefKey);
    EXPECT_EQ(saved, WritePlayerData(again.world().Model().Data())) << stored;
    const PlayerData record = ReadPlayerData(saved).data;
    EXPECT_EQ(record.CurrentLevel, 1) << stored;
    EXPECT_NE(record.FirstOpenTimeStr, "0") << stored;
    EXPECT_EQ(record.Coin, *stored ? 9 : 0);
  }
}

// A folder of our own whose Level table replaces the shipped one (the others stay shipped).
class LevelTableDir final {
 public:
  explicit LevelTableDir(const std::string& levelText) {
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
    // buffer, and path_ is set only afterwards. A fatal gtest assertion cannot be used in a
    // constructor, hence the abort.
    std::string pattern = (std::filesystem::temp_directory_path() / "vesmora-levels-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    // The temporary stream closes at the end of this statement, so the table is written out before
    // a TestWorld opens it.
    std::ofstream(path_ + "/Level.json") << levelText;
  }
  // The folder must outlive the world that reads it; the tests declare it before the TestWorld, so
  // it is destroyed after it.
  ~LevelTableDir() { std::filesystem::remove_all(path_); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

TEST(StartUp, ContentOrAStoredLevelThatCannotBePlayedShowsTheErrorScreen) {
  const std::string board = R"("BottleCount":3,"Rows":[[0,1],[1,0]]})";
  const std::string three = "[{\"Id\":1," + board + ",{\"Id\":2," + board + ",{\"Id\":3," + board + "]";
  const struct {
    std::string table, record;
    const char* names;  // what the message must name
    const char* raw;    // the technical reason, kept for standard error
  } cases[] = {
      {"[{\"Id\":1,", "", "\"Level\"", "JSON"},                                           // not JSON
      {R"([{"Id":1,"BottleCount":3,"Rows":[[0,12]]}])", "", "\"Level\"", "colour 12"},      // off the palette
      {R"([{"Id":1,"BottleCount":2,"Rows":[[0,1,2]]}])", "", "\"Level\"", "record 0"},      // wider than its tubes
      {R"([{"Id":1,"BottleCount":3,"Rows":[[0],[1],[0],[1],[0]]}])", "", "\"Level\"", "5 rows"},  // taller
      {three, R"({"CurrentLevel":5})", "Level 5", "202"},                                  // wraps to a missing 202
      {R"([{"Id":1,"BottleCount":7}])", "", "Level 1", "no balls"},                        // no Rows: nothing to sort
      {R"([{"Id":1,"BottleCount":7,"Rows":[]}])", "", "Level 1", "no balls"},              // empty Rows
  };
  for (const auto& c : cases) {
    LevelTableDir dir(c.table);
    TestWorldOptions o;
    o.start = true;
    o.tablesDir = dir.Path();
    o.storedRecord = c.record;
    TestWorld w(o);
    const auto panels = w.engine().Panels().List();
    ASSERT_EQ(panels.size(), 1u) << c.table;
    EXPECT_EQ(panels[0].name, "ErrorPanel") << c.table;
    Node* message = w.Find("ErrorPanel/Plate/Message");
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->text);
    EXPECT_NE(message->text->text.find(c.names), std::string::npos) << message->text->text;
    EXPECT_EQ(message->text->text.find(c.raw), std::string::npos) << "a plain sentence: " << message->text->text;
    EXPECT_TRUE(w.Find("ErrorPanel/Plate")->ActiveInHierarchy());
    EXPECT_TRUE(w.Find("ErrorPanel/Plate/TryAgainBtn")->ActiveInHierarchy()) << "a way out";
  }
  // The same table with a level it holds plays.
  LevelTableDir dir(three);
  TestWorldOptions o;
  o.start = true;
  o.tablesDir = dir.Path();
  o.storedRecord = R"({"CurrentLevel":3})";
  TestWorld w(o);
  EXPECT_EQ(w.engine().Panels().List().at(0).name, "HomePanel");
}

// Any table that cannot be read stops the game on the error screen naming it (not only the
// level table); once the file is mended, Try again goes on to the first screen.
TEST(StartUp, ABrokenTableOtherThanLevelIsNamedAndTryAgainGoesOnOnceItIsMended) {
  LevelTableDir dir(R"([{"Id":1,"BottleCount":3,"Rows":[[0,1],[1,0]]},{"Id":2,"BottleCount":3,"Rows":[[0,1],[1,0]]}])");
  std::ofstream(dir.Path() + "/SpecialLevel.json") << "[null]";
  TestWorldOptions o;
  o.start = true;
  o.tablesDir = dir.Path();
  o.storedRecord = R"({"CurrentLevel":2})";
  TestWorld w(o);
  ASSERT_TRUE(w.engine().Panels().IsOpen("ErrorPanel"));
  EXPECT_NE(w.Find("ErrorPanel/Plate/Message")->text->text.find("\"SpecialLevel\""), std::string::npos);
  w.Tap("ErrorPanel/Plate/TryAgainBtn");  // still broken: the screen stays
  w.Advance(0.1f);
  EXPECT_TRUE(w.engine().Panels().IsOpen("ErrorPanel"));
  std::ofstream(dir.Path() + "/SpecialLevel.json") << "[]";
  w.Tap("ErrorPanel/Plate/TryAgainBtn");
  w.Advance(0.1f);
  EXPECT_FALSE(w.engine().Panels().IsOpen("ErrorPanel"));
  EXPECT_TRUE(w.engine().Panels().IsOpen("HomePanel"));
}

// A table the first screen does not need is read once its first frame is out: broken, the
// error screen then takes the place of every screen (the board and its guide), and Try again
// goes on to the first screen once it is mended.
TEST(StartUp, ABrokenLaterTableReplacesTheFirstScreenOnceItsFrameIsOut) {
  LevelTableDir dir(R"([{"Id":1,"BottleCount":3,"Rows":[[0,1],[1,0]]}])");
  std::ofstream(dir.Path() + "/Daily.json") << "[{";
  TestWorldOptions o;
  o.start = true;
  o.firstFrame = false;
  o.tablesDir = dir.Path();
  TestWorld w(o);
  ASSERT_TRUE(w.engine().Panels().IsOpen("GamePanel")) << "the first board, before the later tables";
  w.world().FirstFrameShown();
  w.engine().Panels().Flush();
  const auto panels = w.engine().Panels().List();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].name, "ErrorPanel");
  EXPECT_NE(w.Find("ErrorPanel/Plate/Message")->text->text.find("\"Daily\""), std::string::npos);
  std::ofstream(dir.Path() + "/Daily.json") << "[]";
  w.Tap("ErrorPanel/Plate/TryAgainBtn");
  w.Advance(0.1f);
  EXPECT_FALSE(w.engine().Panels().IsOpen("ErrorPanel"));
  EXPECT_TRUE(w.engine().Panels().IsOpen("GamePanel"));
}

// Chosen skins the table does not hold would draw white squares, no tubes or a white
// background: each goes back to its kind's default, and the owned skins stay as stored.
TEST(StartUp, UnknownChosenSkinsFallBackToTheirKindsDefaultAndTheOwnedListStays) {
  TestWorldOptions o;
  o.start = true;
  o.storedRecord =
      R"({"CurrentLevel":12,"ThemeId":1002,"BallId":3999,"TubeId":2999,"BGId":4999,"CollectionDataIds":[1001,3001,2001,4001,1002,3999]})";
  TestWorld w(o);
  const PlayerData& p = w.world().Model().Data();
  EXPECT_EQ(p.ThemeId, 1002) << "a skin the table holds stays";
  EXPECT_EQ(p.BallId, 3001);
  EXPECT_EQ(p.TubeId, 2001);
  EXPECT_EQ(p.BGId, 4001);
  EXPECT_EQ(p.CollectionDataIds, (std::vector<int>{1001, 3001, 2001, 4001, 1002, 3999}));
}

TEST(StartUp, DebugModeNeedsTheMarkerAppInstalledAsAUserApp) {
  for (bool system : {true, false}) {
    ScriptedHost host;
    // Flags of 0 stand for a user-installed app; with the system flag set, the same package name
    // does not count. The other package is listed both times and must make no difference.
    host.SetPackages({{"com.example.other", 0}, {"com.dravon.matchtestmode", system ? host.FlagSystem() : 0}});
    TestWorldOptions o;
    o.start = true;
    o.host = &host;
    o.storedRecord = R"({"CurrentLevel":12})";
    TestWorld w(o);
    EXPECT_EQ(w.world().Start_().isDebug, !system);
    // Compares two booleans: logging is switched off exactly when the marker is a system app,
    // which is when debug mode is off.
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
    EXPECT_EQ(w.Find("TestPanel/Test") != nullptr && w.Find("TestPanel/Test")->ActiveInHierarchy(), debug);
    // A missing button and a hidden one both count as not shown; the null test comes first so that
    // an absent node is not dereferenced.
    EXPECT_EQ(w.Find("TestPanel/JumpLevel") != nullptr && w.Find("TestPanel/JumpLevel")->ActiveInHierarchy(), debug);
  }
}

// Going to the background reports "level_out" with the level and then saves the record, so
// progress made since the last save survives the app being killed there.
TEST(StartUp, PauseReportsLevelOutThenSavesAndQuitSaves) {
  TestWorldOptions o;
  o.start = true;
  TestWorld w(o);
  // Drains the events of start-up, so the single event counted below is the one from OnPause.
  w.world().Report().TakeEvents();
  // Changed directly in the model, with no save, so finding 42 in the store shows that OnPause
  // wrote it; 7 does the same for OnQuit.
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
