// The automation console driven as a script drives it: the real binary, headless, through
// pipes, one command a line and one JSON answer a line.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "GameProcess.h"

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

TEST_F(ConsoleEndToEnd, FirstScreenButtonPlaysItsSoundAndPunchesBack) {
  auto game = Start();
  json panels = game->Send("panels");
  ASSERT_EQ(panels["ok"], true) << game->Stderr();
  EXPECT_EQ(panels["panels"],
            json::parse(R"([{"name":"FirstScreen","layer":"Common","visible":true}])"));
  EXPECT_EQ(game->Send("find Button")["paths"], json::array({"FirstScreen/Button"}));
  json title = game->Send("node FirstScreen/Title")["node"];
  EXPECT_EQ(title["text"], "Vesmora Puzzle");
  EXPECT_EQ(title["sprite"], nullptr);
  EXPECT_EQ(title["visible"], true);
  EXPECT_EQ(game->Send("node FirstScreen/Button")["node"]["children"], json::array({"Label"}));
  EXPECT_EQ(game->Send("node FirstScreen/Balls/Ball1")["node"]["sprite"], "gameballs_1/ball1");

  EXPECT_EQ(game->Send("tap FirstScreen/Button"), json::parse(R"({"ok":true,"hit":"FirstScreen/Button"})"));
  EXPECT_EQ(game->Send("sounds")["sounds"], json::array({"button"}));
  EXPECT_EQ(game->Send("sounds")["sounds"], json::array());  // cleared by the call
  EXPECT_EQ(game->Send("advance 0.07")["frames"], 4);  // between two swings of the punch
  const double mid = game->Send("node FirstScreen/Button")["node"]["scale"][0];
  EXPECT_GT(std::abs(mid - 1.0), 0.01);
  game->Send("advance 0.55");
  EXPECT_EQ(game->Send("node FirstScreen/Button")["node"]["scale"], json::array({1.0, 1.0, 1.0}));
  EXPECT_EQ(game->DrainOutput(), "");  // nothing but answers on standard output
}

TEST_F(ConsoleEndToEnd, BadCommandsAnswerOkFalseAndTheConsoleGoesOn) {
  auto game = Start();
  for (const char* line : {"nosuch", "advance", "advance soon", "advance -1", "node No/Such",
                           "tap", "tap No/Such", "tapxy 1", "type FirstScreen/Title hi",
                           "host ad admob_x maybe", "host fly", "clock set yesterday", "pause x"}) {
    json j = game->Send(line);
    EXPECT_EQ(j["ok"], false) << line;
    EXPECT_TRUE(j["error"].is_string() && !j["error"].get<std::string>().empty()) << line;
  }
  EXPECT_EQ(game->Send("panels")["ok"], true);
}

TEST_F(ConsoleEndToEnd, LogsRecordEveryLineAndFlagTheOnesTheLevelDropped) {
  std::ofstream(data_.Path() + "/settings.json") << R"({"calendarUrl":"http://x","bogusKey":1})";
  for (bool debug : {false, true}) {
    std::vector<std::string> extra = {"--settings", data_.Path() + "/settings.json"};
    if (debug) extra.push_back("--debug");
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

TEST_F(ConsoleEndToEnd, ScriptedHostIsScriptedAndSwitched) {
  auto game = Start({"--host"});
  EXPECT_EQ(game->Send("host calls")["calls"], json::array());
  for (const char* line : {"host userid U-1 x", "host speed 3_1", "host ad admob_levelWin true",
                           "callback GoBackGroundGap 12", "pause 2", "host off", "host on"})
    EXPECT_EQ(game->Send(line)["ok"], true) << line;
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

TEST_F(ConsoleEndToEnd, ScreenshotWritesThePictureOfTheFirstScreen) {
  auto game = Start({"--screen", "540x960"});
  const std::string file = data_.Path() + "/shot.png";
  ASSERT_EQ(game->Send("screenshot " + file)["ok"], true) << game->Stderr();
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(shot->w, 540);
  auto at = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
    return std::vector<int>{p[0], p[1], p[2]};
  };
  // The background's colour in a corner; the button's (at y -360 on the canvas, 520 wide)
  // beside its label.
  EXPECT_EQ(at(10, 950), (std::vector<int>{31, 41, 82}));
  EXPECT_EQ(at(150, 660), (std::vector<int>{250, 158, 51}));
  SDL_FreeSurface(shot);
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
