// The automation console driven as a script drives it: the real binary, headless, through
// pipes, one command a line and one JSON answer a line.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <set>

#include "GameProcess.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace Vesmora::testing {
namespace {

using nlohmann::json;

class ConsoleEndToEnd : public ::testing::Test {
 protected:
  std::unique_ptr<GameProcess> Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--console", "--data-dir", data_.Path()};
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<GameProcess>(args);
  }
  ScratchDir data_;
};

// A new data folder starts in level 1; three moves through the real taps win it, the won
// screen's Continue starts level 2, and the record and the analytics say so.
TEST_F(ConsoleEndToEnd, ANewPlayerWinsLevelOneByTapsAndGoesOn) {
  auto game = Start();
  json panels = game->Send("panels");
  ASSERT_EQ(panels["ok"], true) << game->Stderr();
  EXPECT_EQ(panels["panels"], json::parse(R"([{"name":"GamePanel","layer":"Common","visible":true}])"));
  json board = game->Send("board")["board"];
  ASSERT_EQ(board["tubes"].size(), 5u) << board.dump();
  EXPECT_EQ(board["selected"], nullptr);
  EXPECT_EQ(game->Send("node GamePanel/Top/LevelBg/LevelText")["node"]["text"], "LEVEL 1");

  const std::string tube = "GamePanel/Center/AreaCenter/";
  // The guide overlay opens over the first board and lets only its tube through.
  game->Send("advance 0.5");
  EXPECT_EQ(game->Send("panels")["panels"].size(), 2u);
  EXPECT_EQ(game->Send("tap " + tube + "2")["hit"], "GuideUIPanel/Mask");
  EXPECT_EQ(game->Send("tap " + tube + "0"), json::parse(R"({"ok":true,"hit":")" + tube + R"(0"})"));
  EXPECT_EQ(game->Send("sounds")["sounds"], json::array({"ballup"}));
  EXPECT_EQ(game->Send("board")["board"]["selected"], "0");
  for (const char* move : {"1", "2", "0", "3", "2"}) {
    EXPECT_EQ(game->Send("tap " + tube + move)["ok"], true);
    if (std::string(move) != "2" || game->Send("board")["board"]["selected"].is_null()) game->Send("advance 0.5");
  }
  game->Send("advance 1.5");
  board = game->Send("board")["board"];
  for (const json& t : board["tubes"])
    EXPECT_TRUE(t["done"] == true || t["balls"].empty()) << board.dump();
  EXPECT_EQ(game->Send("panels")["panels"].size(), 2u);
  game->Send("advance 1");  // the coin slider's step, then Continue shows
  EXPECT_EQ(game->Send("tap WinPanel/Bottom/Continue")["hit"], "WinPanel/Bottom/Continue");
  game->Send("advance 0.3");
  json player = game->Send("player")["player"];
  EXPECT_EQ(player["CurrentLevel"], 2);
  EXPECT_EQ(player["GuideId"], 1);
  std::vector<std::string> names;
  const json events = game->Send("events")["events"];
  for (const json& e : events) names.push_back(e["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"level_start", "level_complete", "level_start"}));
  EXPECT_EQ(game->Send("node GamePanel/Top/LevelBg/LevelText")["node"]["text"], "LEVEL 2");
  EXPECT_EQ(game->DrainOutput(), "");  // nothing but answers on standard output
}

TEST_F(ConsoleEndToEnd, BadCommandsAnswerOkFalseAndTheConsoleGoesOn) {
  auto game = Start();
  for (const char* line : {"nosuch", "advance", "advance soon", "advance -1", "node No/Such",
                           "tap", "tap No/Such", "tapxy 1", "type GamePanel/Top/LevelBg hi",
                           "host ad admob_x maybe", "host fly", "clock set yesterday", "pause x"}) {
    json j = game->Send(line);
    EXPECT_EQ(j["ok"], false) << line;
    EXPECT_TRUE(j["error"].is_string() && !j["error"].get<std::string>().empty()) << line;
  }
  EXPECT_EQ(game->Send("panels")["ok"], true);
}

TEST_F(ConsoleEndToEnd, LogsRecordEveryLineAndFlagTheOnesTheLevelDropped) {
  std::ofstream(data_.Path() + "/settings.json") << R"({"calendarUrl":"http://x","bogusKey":1})";
  std::ofstream(data_.Path() + "/debug.json") << R"({"bogusKey":1,"debug":true})";
  for (int mode : {0, 1, 2}) {  // no debug, --debug, the settings' debug switch
    const bool debug = mode > 0;
    std::vector<std::string> extra = {"--settings", data_.Path() + (mode == 2 ? "/debug.json" : "/settings.json")};
    if (mode == 1) extra.push_back("--debug");
    auto game = Start(extra);
    json logs = game->Send("logs")["logs"];
    json warning;
    for (const json& l : logs)
      if (l["text"].get<std::string>().find("bogusKey") != std::string::npos) warning = l;
    ASSERT_TRUE(warning.is_object()) << logs.dump() << game->Stderr();
    EXPECT_EQ(warning["level"], "warning");
    // Outside debug mode the facility drops everything; the console still records it.
    EXPECT_EQ(warning.contains("dropped"), !debug) << warning.dump();
    EXPECT_EQ(game->Stderr().find("bogusKey") != std::string::npos, debug);
    EXPECT_EQ(game->Send("logs")["logs"], json::array());
  }
}

// With the host present from the start, start-up asks it for the package list and to drop the
// splash; a long background stay after the first 8 seconds brings the break screen, whose end
// asks the host for the cut-background interstitial.
TEST_F(ConsoleEndToEnd, ScriptedHostSeesStartUpAndTheBreakScreen) {
  auto game = Start({"--host"});
  std::vector<std::string> methods;
  const json calls = game->Send("host calls")["calls"];
  for (const json& c : calls) methods.push_back(c["method"]);
  EXPECT_EQ(methods, (std::vector<std::string>{"getInstalledPackages", "removeSplash", "orrinCallReport"}));
  for (const char* line : {"host userid U-1 x", "host speed 3_1", "host ad admob_levelWin true",
                           "callback GoBackGroundGap 12", "pause 2", "host off", "host on"})
    EXPECT_EQ(game->Send(line)["ok"], true) << line;
  game->Send("host calls");
  game->Send("pause 61");  // within the first 8 seconds: nothing opens
  EXPECT_EQ(game->Send("panels")["panels"].size(), 1u);
  game->Send("advance 9");
  game->Send("pause 61");
  // The first level's guide overlay is open by now, under the break screen.
  const json panels = game->Send("panels")["panels"];
  ASSERT_EQ(panels.size(), 3u) << panels.dump();
  EXPECT_EQ(panels[2]["name"], "QuickBreakPanel");
  game->Send("advance 1.1");
  EXPECT_EQ(game->Send("panels")["panels"].size(), 2u);
  bool asked = false;
  const json after = game->Send("host calls")["calls"];
  for (const json& c : after)
    asked |= c["method"] == "showInterstitialOrRewardAd" && c["args"][0] == "admob_cutBackground";
  EXPECT_TRUE(asked) << after.dump();
}

TEST_F(ConsoleEndToEnd, ClockIsSetWithItsOffsetAndMovesWithFramesAndPauses) {
  auto game = Start();
  EXPECT_EQ(game->Send("clock set 2026-12-22T23:56:19+01:00"),
            json::parse(R"({"ok":true,"now":"2026-12-22T23:56:19+01:00","offset":"+01:00"})"));
  // Half a second past the boundary: the calendar sums float frame times at 1.8e9 s.
  game->Send("advance 1.5");
  EXPECT_EQ(game->Send("clock")["now"], "2026-12-22T23:56:20+01:00");
  game->Send("pause 3600");
  EXPECT_EQ(game->Send("clock")["now"], "2026-12-23T00:56:20+01:00");
  // Without an offset the local zone stays.
  EXPECT_EQ(game->Send("clock set 2027-03-01T08:00")["now"], "2027-03-01T08:00:00+01:00");
  EXPECT_EQ(game->Send("clock set 2027-03-01T08:00Z")["offset"], "+00:00");
}

// A 20:9 phone: the canvas is as tall as the screen, the top bar keeps to its top edge and
// the picture has no black bars above or below.
TEST_F(ConsoleEndToEnd, ALongPhoneIsFilledToItsEdges) {
  auto game = Start({"--screen", "1080x2400"});
  game->Send("advance 0.2");
  EXPECT_EQ(game->Send("node GamePanel/ColorBg")["node"]["size"], json::parse("[1080.0, 2400.0]"));
  EXPECT_EQ(game->Send("node GamePanel/Top")["node"]["position"][1], 1060.0);
  const std::string file = data_.Path() + "/long.png";
  ASSERT_EQ(game->Send("screenshot " + file)["ok"], true) << game->Stderr();
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(rgba->h, 2400);
  for (int y : {4, 2395}) {
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + 540 * 4;
    EXPECT_GT(p[0] + p[1] + p[2], 30) << "row " << y << " is a black bar";
  }
  SDL_FreeSurface(rgba);
}

TEST_F(ConsoleEndToEnd, ScreenshotsShowTheBoardAndItsChanges) {
  auto game = Start({"--screen", "540x960"});
  auto shot = [&](const std::string& name) {
    const std::string file = data_.Path() + "/" + name;
    EXPECT_EQ(game->Send("screenshot " + file)["ok"], true) << game->Stderr();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<Uint8> px;
    for (int y = 0; y < rgba->h; ++y) {
      const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
      px.insert(px.end(), row, row + rgba->w * 4);
    }
    EXPECT_EQ(rgba->w, 540);
    SDL_FreeSurface(rgba);
    return px;
  };
  game->Send("advance 0.2");
  const std::vector<Uint8> before = shot("before.png");
  game->Send("tap GamePanel/Center/AreaCenter/0");
  game->Send("advance 0.3");
  const std::vector<Uint8> after = shot("after.png");
  ASSERT_EQ(before.size(), after.size());
  // The board is drawn (many colours) and the lifted ball shows in the picture.
  std::set<std::uint32_t> colours;
  size_t changed = 0;
  for (size_t i = 0; i + 3 < before.size(); i += 4) {
    colours.insert(before[i] << 16 | before[i + 1] << 8 | before[i + 2]);
    if (std::abs(before[i] - after[i]) + std::abs(before[i + 1] - after[i + 1]) > 40) ++changed;
  }
  EXPECT_GT(colours.size(), 500u);
  EXPECT_GT(changed, 1000u);
  EXPECT_EQ(game->Send("screenshot /nonexistent-dir/shot.png")["ok"], false);
}

TEST_F(ConsoleEndToEnd, QuitAndEndOfInputBothExitCleanly) {
  {
    auto game = Start();
    EXPECT_EQ(game->Send("quit"), json::parse(R"({"ok":true})"));
    EXPECT_EQ(game->Wait(), 0) << game->Stderr();
  }
  {
    auto game = Start();
    game->Send("advance 0.05");
    game->CloseInput();
    EXPECT_EQ(game->Wait(), 0) << game->Stderr();
  }
}

TEST(GameBinary, WithoutADisplaySaysSoInOneLineAndNamesHeadless) {
  ScratchDir data;
  GameProcess game({"--data-dir", data.Path()}, {"SDL_VIDEODRIVER=no-such-driver"});
  EXPECT_EQ(game.Wait(), 1);
  const std::string err = game.Stderr();
  EXPECT_EQ(err.rfind("vesmora: no display could be opened (", 0), 0u) << err;
  EXPECT_NE(err.find("use --headless"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(GameBinary, ADriverThatShowsNothingIsNoDisplay) {
  // No display server at all: SDL would fall back to drawing into memory. Without a runtime
  // folder (no login session) the Wayland library would add a line of its own: still one line.
  for (const char* driver : {"SDL_VIDEODRIVER", "SDL_VIDEODRIVER=offscreen", "SDL_VIDEODRIVER=dummy"})
  for (bool session : {true, false}) {
    ScratchDir data;
    const std::string runtime = session ? "XDG_RUNTIME_DIR=" + data.Path() : std::string("XDG_RUNTIME_DIR");
    GameProcess game({"--data-dir", data.Path()}, {"DISPLAY", "WAYLAND_DISPLAY", driver, runtime});
    EXPECT_EQ(game.Wait(), 1) << driver;
    const std::string err = game.Stderr();
    EXPECT_EQ(err.rfind("vesmora: no display could be opened (", 0), 0u) << driver << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

// A system shutting the game down sends SIGTERM: the game saves as a quit does.
TEST_F(ConsoleEndToEnd, StopSignalSavesAsQuitting) {
  {
    Log log;
    log.SetEcho(false);
    OpenSqlitePrefs(data_.Path() + "/prefs.sqlite3", log)->Set("PlayerData", R"({"CurrentLevel":12,"GuideId":1})");
  }
  auto game = Start();
  EXPECT_EQ(game->Send("tap HomePanel/Center/LevelBtn")["hit"], "HomePanel/Center/LevelBtn");
  game->Send("advance 0.3");
  EXPECT_EQ(game->Send("tap GamePanel/Bottom/AddBtn")["hit"], "GamePanel/Bottom/AddBtn");
  EXPECT_EQ(game->Send("player")["player"]["BottleAddLeft"], 1);
  game->Signal(SIGTERM);
  EXPECT_EQ(game->Wait(), 0) << game->Stderr();
  Log log;
  log.SetEcho(false);
  const auto stored = OpenSqlitePrefs(data_.Path() + "/prefs.sqlite3", log)->Get("PlayerData");
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->find("\"BottleAddLeft\":1"), std::string::npos) << *stored;
}

TEST(GameBinary, ATablesFolderMissingATableIsAnErrorNamingIt) {
  ScratchDir tables;
  for (const char* name : {"Level", "SpecialLevel", "Collection", "Daily", "ChallengeReward"}) {
    std::ifstream in(std::string(VESMORA_ASSET_DIR) + "/tables/" + name + ".json", std::ios::binary);
    std::ofstream(tables.Path() + "/" + name + ".json", std::ios::binary) << in.rdbuf();
  }
  GameProcess game({"--headless", "--exit-after-first-frame", "--data-dir", ":memory:", "--tables", tables.Path()});
  EXPECT_EQ(game.Wait(), 2);
  EXPECT_NE(game.Stderr().find("ActivityReward.json is missing"), std::string::npos) << game.Stderr();

  // All six there, but the Level table broken: the reason reaches standard error outside debug mode.
  std::ofstream(tables.Path() + "/ActivityReward.json") << "[]";
  std::ofstream(tables.Path() + "/Level.json") << R"([{"Id":1,"BottleCount":3,"Rows":[[0,99]]}])";
  GameProcess broken({"--headless", "--exit-after-first-frame", "--data-dir", ":memory:", "--tables", tables.Path()});
  EXPECT_EQ(broken.Wait(), 0);
  EXPECT_NE(broken.Stderr().find("Table Level: record 0 (from 0), Id 1"), std::string::npos) << broken.Stderr();
}

// The error screen's way out: Quit ends the game as closing the window would.
TEST(GameBinary, TheErrorScreensQuitEndsTheGame) {
  ScratchDir tables;
  for (const char* name : {"Level", "SpecialLevel", "Daily", "ChallengeReward", "ActivityReward"}) {
    std::ifstream in(std::string(VESMORA_ASSET_DIR) + "/tables/" + name + ".json", std::ios::binary);
    std::ofstream(tables.Path() + "/" + name + ".json", std::ios::binary) << in.rdbuf();
  }
  std::ofstream(tables.Path() + "/Collection.json") << "[{\"Id\":1}]";  // no skin of category 0
  GameProcess game({"--headless", "--console", "--data-dir", ":memory:", "--tables", tables.Path()});
  ASSERT_EQ(game.Send("tap ErrorPanel/Plate/QuitBtn")["hit"], "ErrorPanel/Plate/QuitBtn") << game.Stderr();
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_NE(game.Stderr().find("Table Collection"), std::string::npos) << "the reason is on standard error";
}

TEST(GameBinary, CommandLineErrorsAndHelp) {
  const struct {
    std::vector<std::string> args;
    int code;
  } cases[] = {{{"--help"}, 0},
               {{"--no-such-option"}, 2},
               {{"--seed"}, 2},
               {{"--screen", "10by20"}, 2},
               {{"--headless", "--exit-after-first-frame", "--data-dir", ":memory:"}, 0}};
  for (const auto& c : cases) {
    GameProcess game(c.args);
    EXPECT_EQ(game.Wait(), c.code) << c.args[0] << game.Stderr();
  }
}

}  // namespace
}  // namespace Vesmora::testing
