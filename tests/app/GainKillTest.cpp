// What a win earns, and a skin chosen, survive the game being killed (SIGKILL: no pause, no
// quit, no save of its own) at once after it: the real binary is played through its console on
// one-move boards of a tables folder of the test's own, and a fresh run on the same data
// folder reads the record back.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "GameProcess.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace Vesmora::testing {
namespace {

using nlohmann::json;

// Tube 0 holds three balls of colour 0, tube 1 one: one move wins. Rows list the top layer first.
std::string OneMoveBoard(int id, int height) {
  json rows = json::array();
  for (int i = 0; i < height - 2; ++i) rows.push_back({0});
  rows.push_back({0, 0});
  return json{{"Id", id}, {"BottleCount", 2}, {"BottleHeight", height}, {"LevelType", 0}, {"Rows", rows}}.dump();
}

class GainKill : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Collection", "Daily", "ChallengeReward", "ActivityReward"}) {
      std::ifstream in(std::string(VESMORA_ASSET_DIR) + "/tables/" + name + ".json", std::ios::binary);
      std::ofstream(tables_.Path() + "/" + name + ".json", std::ios::binary) << in.rdbuf();
    }
    std::string levels = "[";
    for (int id = 1; id <= 60; ++id) levels += (id > 1 ? "," : "") + OneMoveBoard(id, 4);
    std::ofstream(tables_.Path() + "/Level.json") << levels << "]";
    std::ofstream(tables_.Path() + "/SpecialLevel.json") << "[" << OneMoveBoard(10, 6) << "]";
    // The update check meets a closed loopback port, never the outside.
    std::ofstream(data_.Path() + "/settings.json") << R"({"updateUrl":"http://127.0.0.1:1"})";
  }
  void Seed(const json& record) {
    Log log;
    log.SetEcho(false);
    auto prefs = OpenSqlitePrefs(data_.Path() + "/prefs.sqlite3", log);
    ASSERT_TRUE(prefs->Set("PlayerData", record.dump()));
  }
  std::unique_ptr<GameProcess> Start() {
    return std::make_unique<GameProcess>(std::vector<std::string>{"--headless", "--console", "--data-dir", data_.Path(),
                                                                  "--tables", tables_.Path(), "--settings",
                                                                  data_.Path() + "/settings.json"});
  }
  json Stored() { return Start()->Send("player")["player"]; }
  static bool PanelOpen(GameProcess& game, const std::string& name) {
    const json answer = game.Send("panels");
    for (const json& p : answer["panels"])
      if (p["name"] == name) return true;
    return false;
  }
  // From the home screen, onto the level and through its one move.
  static void PlayAndWin(GameProcess& game) {
    ASSERT_EQ(game.Send("tap HomePanel/Center/LevelBtn")["hit"], "HomePanel/Center/LevelBtn") << game.Stderr();
    game.Send("advance 0.5");
    Win(game);
  }
  static void Win(GameProcess& game) {
    ASSERT_EQ(game.Send("tap GamePanel/Center/AreaCenter/1")["hit"], "GamePanel/Center/AreaCenter/1");
    ASSERT_EQ(game.Send("tap GamePanel/Center/AreaCenter/0")["hit"], "GamePanel/Center/AreaCenter/0");
    game.Send("advance 0.5");  // the balls land and the level is won; the won screen is not open yet
  }
  ScratchDir data_, tables_;
};

TEST_F(GainKill, TheCoinSliderStepOfAWonLevelSurvivesAKillBeforeItsAnimation) {
  Seed({{"CurrentLevel", 12}, {"GuideId", 1}, {"WinCoinSlider", 3}});
  {
    auto game = Start();
    PlayAndWin(*game);
  }
  const json player = Stored();
  EXPECT_EQ(player["CurrentLevel"], 13);
  EXPECT_EQ(player["WinCoinSlider"], 4);
}

TEST_F(GainKill, AWonSpecialLevelKeepsItsSliderStep) {
  Seed({{"CurrentLevel", 10}, {"GuideId", 1}, {"WinCoinSlider", 2}});
  {
    auto game = Start();
    PlayAndWin(*game);
    game->Send("advance 3");
    ASSERT_EQ(game->Send("tap WinPanel/Bottom/Continue")["hit"], "WinPanel/Bottom/Continue");
    game->Send("advance 0.3");
    ASSERT_EQ(game->Send("tap SPLevelStartPanel/BG/PlayBtn")["hit"], "SPLevelStartPanel/BG/PlayBtn");
    game->Send("advance 0.5");
    ASSERT_EQ(game->Send("board")["board"]["tubes"][0]["capacity"], 6) << "the special board";
    Win(*game);
  }
  const json player = Stored();
  EXPECT_EQ(player["CurrentLevel"], 11) << "a special level does not move the level on";
  EXPECT_EQ(player["WinCoinSlider"], 4);
}

// A kill or a quit with the reward dialog open: the reward is still owed, and the dialog asks
// again at the next start until it is claimed.
TEST_F(GainKill, TheEighthWinsRewardIsOwedUntilClaimedAcrossAKillAndAQuit) {
  Seed({{"CurrentLevel", 12}, {"GuideId", 1}, {"WinCoinSlider", 7}, {"Coin", 5}});
  {
    auto game = Start();
    PlayAndWin(*game);
    game->Send("advance 1.5");
    ASSERT_TRUE(PanelOpen(*game, "RewardDialog"));
  }  // killed with the dialog open
  {
    auto game = Start();
    game->Send("advance 0.2");
    EXPECT_TRUE(PanelOpen(*game, "RewardDialog")) << "the dialog asks again";
    const json player = game->Send("player")["player"];
    EXPECT_EQ(player["CurrentLevel"], 13);
    EXPECT_EQ(player["WinCoinSlider"], 0);
    EXPECT_EQ(player["CoinRewardsOwed"], 1);
    EXPECT_EQ(player["Coin"], 5);
    EXPECT_EQ(game->Send("quit")["ok"], true);
    EXPECT_EQ(game->Wait(), 0) << game->Stderr();
  }
  {
    auto game = Start();
    game->Send("advance 0.2");
    ASSERT_TRUE(PanelOpen(*game, "RewardDialog")) << "a quit does not lose it either";
    ASSERT_EQ(game->Send("tap RewardDialog/BG/Receive")["hit"], "RewardDialog/BG/Receive");
  }  // killed right after the claim
  auto game = Start();
  game->Send("advance 0.2");
  EXPECT_FALSE(PanelOpen(*game, "RewardDialog")) << "claimed once, asked no more";
  const json player = game->Send("player")["player"];
  EXPECT_EQ(player["Coin"], 55);
  EXPECT_EQ(player["CoinRewardsOwed"], 0);
}

TEST_F(GainKill, ASkinChosenSurvivesAKill) {
  Seed({{"CurrentLevel", 41}, {"GuideId", 1}, {"CollectionDataIds", {1001, 3001, 2001, 4001, 1002}}});
  {
    auto game = Start();
    game->Send("tap HomePanel/Center/LevelBtn");
    game->Send("advance 0.5");
    ASSERT_EQ(game->Send("tap GamePanel/Top/ArtBtn")["hit"], "GamePanel/Top/ArtBtn");
    game->Send("advance 0.2");
    const std::string cell = "CollectionPanel/BG/Center/ScrollView/Content/Item_1002";
    ASSERT_EQ(game->Send("tap " + cell)["hit"], cell) << game->Stderr();
    EXPECT_EQ(game->Send("player")["player"]["ThemeId"], 1002);
  }
  EXPECT_EQ(Stored()["ThemeId"], 1002);
}

}  // namespace
}  // namespace Vesmora::testing
