// Keys pressed as a player presses them, through the console's `key` and the game's own key
// path: Escape closes dialogs as their close buttons do, the board takes undo and tube keys,
// Space goes on from the won screen.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "GameProcess.h"
#include "support/LoopbackServer.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace Vesmora::testing {
namespace {

using nlohmann::json;

class KeysConsole : public ::testing::Test {
 protected:
  void Store(const std::string& record) {
    Log log;
    log.SetEcho(false);
    OpenSqlitePrefs(data_.Path() + "/prefs.sqlite3", log)->Set("PlayerData", record);
  }
  // Servers that answer nothing: the update check fails at once, the calendar has no date.
  std::unique_ptr<GameProcess> Start(const std::string& settings = R"({"updateUrl":"http://127.0.0.1:1",
      "calendarUrl":"http://127.0.0.1:1"})") {
    std::ofstream(data_.Path() + "/settings.json") << settings;
    return std::make_unique<GameProcess>(std::vector<std::string>{
        "--headless", "--console", "--data-dir", data_.Path(), "--settings", data_.Path() + "/settings.json"});
  }
  // The update service answers in real time, not in the game's frames.
  static void AwaitPrompt(GameProcess& game) {
    for (int i = 0; i < 500 && Top(game) != "GameUpdatePanel"; ++i) {
      game.Send("advance 0.02");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Escape does nothing; Back leaves the app, saving as a pause does (the analytics' "level_out").
  static void ExpectEscapeStaysAndBackLeaves(GameProcess& game) {
    game.Send("events");
    EXPECT_EQ(game.Send("key Escape")["hit"], nullptr);
    EXPECT_EQ(game.Send("events")["events"], json::array());
    EXPECT_EQ(game.Send("key Back")["hit"], nullptr);
    const json events = game.Send("events")["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "level_out");
  }
  static json Panels(GameProcess& game) { return game.Send("panels")["panels"]; }
  static std::string Top(GameProcess& game) { return Panels(game).back()["name"]; }
  ScratchDir data_;
};

// Every dialog with a close button: Escape presses that button, and leaves the panels and the
// player record exactly as pressing it does.
TEST_F(KeysConsole, EscapeClosesEveryDialogAsItsCloseButtonDoes) {
  // An update prompt last shown long ago and a service that cannot be reached: the optional
  // prompt, with its close button, opens over the home screen.
  Store(R"({"CurrentLevel":12,"GuideId":1,"OpenUpdateTimeStr":"1/1/2020"})");
  auto game = Start();
  AwaitPrompt(*game);
  ASSERT_EQ(Top(*game), "GameUpdatePanel") << game->Stderr();
  const json before = game->Send("player")["player"];
  EXPECT_EQ(game->Send("key Escape")["hit"], "GameUpdatePanel/BG/CloseButton");
  game->Send("advance 0.2");
  EXPECT_EQ(Top(*game), "HomePanel");
  EXPECT_EQ(game->Send("player")["player"], before);

  struct Case {
    std::vector<const char*> open;  // taps that open the dialog, from the home screen
    const char* dialog;
    const char* close;
  };
  const Case cases[] = {
      {{"HomePanel/Top/SettingBtn"}, "SettingDialog", "SettingDialog/BG/BtnClose"},
      {{"HomePanel/Top/SettingBtn", "SettingDialog/BG/Buttons/RateUs"}, "AppraisalPanel", "AppraisalPanel/BG/CloseButton"},
      {{"HomePanel/Bottom/ShopBtn"}, "ShopPanel", "ShopPanel/BG/CloseBtn"},
      {{"HomePanel/Bottom/ArtBtn", "CollectionPanel/CoinBtn"}, "ADCoinPanel", "ADCoinPanel/BG/CloseButton"},
      {{"HomePanel/Bottom/NoADSBtn"}, "NoADSPanel", "NoADSPanel/BG/CloseButton"},
      {{"HomePanel/Bottom/ArtBtn"}, "CollectionPanel", "CollectionPanel/BG/Center/Tab/CloseBtn"},
      {{"HomePanel/Bottom/DailyBtn"}, "ChallengesPanel", "ChallengesPanel/Plate/BackBtn"},
  };
  // Back out to the home screen (the skins stay under the coins dialog).
  auto home = [&] {
    while (Top(*game) != "HomePanel") {
      ASSERT_NE(game->Send("key Escape")["hit"], nullptr) << Panels(*game).dump();
      game->Send("advance 0.3");
    }
  };
  for (const Case& c : cases) {
    auto open = [&] {
      for (const char* path : c.open) {
        EXPECT_EQ(game->Send(std::string("tap ") + path)["hit"], path) << c.dialog;
        game->Send("advance 0.3");
      }
      ASSERT_EQ(Top(*game), c.dialog);
    };
    open();
    const json paths = game->Send(std::string("find ") + std::string(c.close).substr(std::string(c.close).rfind('/') + 1));
    ASSERT_NE(std::find(paths["paths"].begin(), paths["paths"].end(), c.close), paths["paths"].end())
        << c.dialog << " " << paths.dump();
    EXPECT_EQ(game->Send(std::string("tap ") + c.close)["hit"], c.close);
    game->Send("advance 0.3");
    const json panelsByButton = Panels(*game);
    const json recordByButton = game->Send("player")["player"];
    home();

    open();
    EXPECT_EQ(game->Send("key Escape")["hit"], c.close) << c.dialog;
    game->Send("advance 0.3");
    EXPECT_EQ(Panels(*game), panelsByButton) << c.dialog;
    EXPECT_EQ(game->Send("player")["player"], recordByButton) << c.dialog;
    home();
  }
  // The home screen itself.
  ExpectEscapeStaysAndBackLeaves(*game);
}

// A forced update must be answered: Escape leaves it open; its own button still closes it.
TEST_F(KeysConsole, EscapeLeavesAForcedUpdateOpen) {
  LoopbackServer service;
  service.Server().Get(R"(/api/v1/update/.*)", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"product_id":"x","version":"1.5.0","min_version":"1.5.0","show_interval":"2"})",
                    "application/json");
  });
  service.Start();
  Store(R"({"CurrentLevel":12,"GuideId":1})");
  auto game = Start(R"({"updateUrl":")" + service.Url() + R"(","appVersion":"1.5.0","calendarUrl":"http://127.0.0.1:1"})");
  AwaitPrompt(*game);
  ASSERT_EQ(Top(*game), "GameUpdatePanel") << game->Stderr();
  EXPECT_EQ(game->Send("node GameUpdatePanel/BG/CloseButton")["node"]["visible"], false);
  for (const char* key : {"Escape", "Back"}) {
    EXPECT_EQ(game->Send(std::string("key ") + key)["hit"], nullptr) << key;
    game->Send("advance 0.3");
    EXPECT_EQ(Top(*game), "GameUpdatePanel") << key;
  }
  EXPECT_EQ(game->Send("key Enter")["hit"], "GameUpdatePanel/BG/Button");
  game->Send("advance 0.3");
  EXPECT_EQ(Top(*game), "HomePanel");
}

// On the board: Escape opens the settings (and closes them again), the digit keys pick tubes
// in board order as taps do, and Z takes the last move back.
TEST_F(KeysConsole, BoardKeysMoveUndoAndOpenTheSettings) {
  Store(R"({"CurrentLevel":12,"GuideId":1})");
  auto game = Start();
  game->Send("advance 0.5");
  ASSERT_EQ(game->Send("tap HomePanel/Center/LevelBtn")["ok"], true);
  game->Send("advance 2");
  ASSERT_EQ(Top(*game), "GamePanel");

  EXPECT_EQ(game->Send("key Escape")["hit"], "GamePanel/Top/SettingBtn");
  game->Send("advance 0.3");
  EXPECT_EQ(Top(*game), "SettingDialog");
  EXPECT_EQ(game->Send("node SettingDialog/BG/Buttons/HomeBtn")["node"]["visible"], true);  // opened from the level
  EXPECT_EQ(game->Send("key Back")["hit"], "SettingDialog/BG/BtnClose");
  game->Send("advance 0.3");
  EXPECT_EQ(Top(*game), "GamePanel");

  auto colours = [&](int tube) {
    std::vector<int> out;
    const json board = game->Send("board");
    for (const json& b : board["board"]["tubes"][tube]["balls"]) out.push_back(b["color"]);
    return out;
  };
  // Level 12 deals 0,0,0,2 | 1,1,1,2 | 3,1,0,2 | 3,2,3,3 | empty | empty (bottom to top).
  ASSERT_EQ(colours(0), (std::vector<int>{0, 0, 0, 2}));
  ASSERT_EQ(colours(2), (std::vector<int>{3, 1, 0, 2}));
  const std::string tube = "GamePanel/Center/AreaCenter/";
  // Two moves make room, then 1 and 3 move a ball from the first tube onto the third.
  for (auto [from, to] : {std::pair{"3", "5"}, std::pair{"1", "5"}}) {
    EXPECT_EQ(game->Send(std::string("key ") + from)["hit"], tube + std::to_string(std::stoi(from) - 1));
    EXPECT_EQ(game->Send(std::string("key ") + to)["hit"], tube + std::to_string(std::stoi(to) - 1));
    game->Send("advance 1");
  }
  EXPECT_EQ(game->Send("key 1")["hit"], tube + "0");
  EXPECT_EQ(game->Send("board")["board"]["selected"], "0");
  EXPECT_EQ(game->Send("key 3")["hit"], tube + "2");
  game->Send("advance 1");
  EXPECT_EQ(colours(0), (std::vector<int>{0, 0}));
  EXPECT_EQ(colours(2), (std::vector<int>{3, 1, 0, 0}));
  EXPECT_EQ(game->Send("board")["board"]["selected"], nullptr);

  const int undos = game->Send("player")["player"]["UndosLeft"];
  EXPECT_EQ(game->Send("key Z")["hit"], "GamePanel/Bottom/UndoBtn");
  EXPECT_EQ(colours(0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(colours(2), (std::vector<int>{3, 1, 0}));
  EXPECT_EQ(game->Send("key Ctrl+Z")["hit"], "GamePanel/Bottom/UndoBtn");
  EXPECT_EQ(colours(0), (std::vector<int>{0, 0, 0, 2}));
  EXPECT_EQ(game->Send("player")["player"]["UndosLeft"], undos - 2);
  // A key past the board's tubes picks nothing.
  EXPECT_EQ(game->Send("key 9")["hit"], nullptr);
  EXPECT_EQ(game->Send("key Q")["hit"], nullptr);
}

// A stored level the tables cannot play shows the error screen: a dead end, which the phone's
// back leaves as it leaves the home screen.
TEST_F(KeysConsole, BackLeavesTheErrorScreen) {
  ScratchDir tables;
  for (const char* name : {"SpecialLevel", "Collection", "Daily", "ChallengeReward", "ActivityReward"}) {
    std::ifstream in(std::string(VESMORA_ASSET_DIR) + "/tables/" + name + ".json", std::ios::binary);
    std::ofstream(tables.Path() + "/" + name + ".json", std::ios::binary) << in.rdbuf();
  }
  // Ten levels: level 12 wraps to record 202, which this table lacks.
  std::ifstream in(std::string(VESMORA_ASSET_DIR) + "/tables/Level.json");
  const json levels = json::parse(in);
  std::ofstream(tables.Path() + "/Level.json") << json(std::vector<json>(levels.begin(), levels.begin() + 10)).dump();
  Store(R"({"CurrentLevel":12,"GuideId":1})");
  auto game = std::make_unique<GameProcess>(std::vector<std::string>{
      "--headless", "--console", "--data-dir", data_.Path(), "--tables", tables.Path()});
  game->Send("advance 0.2");
  ASSERT_EQ(Top(*game), "ErrorPanel") << game->Stderr();
  ExpectEscapeStaysAndBackLeaves(*game);
}

}  // namespace
}  // namespace Vesmora::testing
