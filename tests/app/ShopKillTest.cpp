// Boosters bought in the shop survive the app being killed right after the purchase: the
// real binary buys through its console and is killed with SIGKILL, and a fresh run on the
// same data folder reads the record back.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "GameProcess.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace Vesmora::testing {
namespace {

using nlohmann::json;

class ShopKill : public ::testing::Test {
 protected:
  void Seed(int coins) {
    Log log;
    log.SetEcho(false);
    auto prefs = OpenSqlitePrefs(data_.Path() + "/prefs.sqlite3", log);
    json record = {{"CurrentLevel", 5}, {"Coin", coins}, {"UndosLeft", 5}, {"BottleAddLeft", 2}};
    ASSERT_TRUE(prefs->Set("PlayerData", record.dump()));
    // The update check meets a closed loopback port, never the outside.
    std::ofstream(data_.Path() + "/settings.json") << R"({"updateUrl":"http://127.0.0.1:1"})";
  }
  std::unique_ptr<GameProcess> Start() {
    return std::make_unique<GameProcess>(std::vector<std::string>{
        "--headless", "--console", "--data-dir", data_.Path(), "--settings", data_.Path() + "/settings.json"});
  }
  json StoredPlayer() {
    auto game = Start();
    return game->Send("player")["player"];
  }
  ScratchDir data_;
};

TEST_F(ShopKill, FiveHundredCoinsBuyUndosThatAKillRightAfterDoesNotLose) {
  Seed(500);
  {
    auto game = Start();
    game->Send("advance 0.1");
    ASSERT_EQ(game->Send("tap HomePanel/Bottom/ShopBtn")["ok"], true) << game->Stderr();
    ASSERT_EQ(game->Send("tap ShopPanel/BG/Undo/CoinBtn2")["ok"], true);
    EXPECT_EQ(game->Send("node Toast/BG/Text")["node"]["text"], "Success! You have got 5 undos. ");
  }  // killed with SIGKILL: no pause, no quit, no save of its own
  const json player = StoredPlayer();
  EXPECT_EQ(player["Coin"], 0);
  EXPECT_EQ(player["UndosLeft"], 10);
}

TEST_F(ShopKill, FourHundredNinetyNineCoinsBuyNothing) {
  Seed(499);
  {
    auto game = Start();
    game->Send("advance 0.1");
    game->Send("tap HomePanel/Bottom/ShopBtn");
    game->Send("tap ShopPanel/BG/Tube/CoinBtn1");
    bool offer = false;
    const json panels = game->Send("panels")["panels"];
    for (const json& p : panels) offer = offer || p["name"] == "ADCoinPanel";
    EXPECT_TRUE(offer);
  }
  const json player = StoredPlayer();
  EXPECT_EQ(player["Coin"], 499);
  EXPECT_EQ(player["BottleAddLeft"], 2);
}

}  // namespace
}  // namespace Vesmora
