// The console's drag and wheel commands on the skin screen's grid, in the real binary.
#include <gtest/gtest.h>

#include "GameProcess.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace Vesmora::testing {
namespace {

using nlohmann::json;

TEST(ListConsole, DragAndWheelScrollTheSkinGridAndAStillDragIsATap) {
  ScratchDir data;
  {
    Log log;
    log.SetEcho(false);
    OpenSqlitePrefs(data.Path() + "/prefs.sqlite3", log)
        ->Set("PlayerData", R"({"CurrentLevel":41,"GuideId":1})");
  }
  GameProcess game({"--headless", "--console", "--data-dir", data.Path()});
  ASSERT_EQ(game.Send("tap HomePanel/Center/LevelBtn")["hit"], "HomePanel/Center/LevelBtn") << game.Stderr();
  game.Send("advance 0.5");
  ASSERT_EQ(game.Send("tap GamePanel/Top/ArtBtn")["hit"], "GamePanel/Top/ArtBtn");
  game.Send("advance 0.3");
  const std::string grid = "CollectionPanel/BG/Center/ScrollView";
  auto offset = [&] { return game.Send("node " + grid + "/Content")["node"]["position"][1].get<double>(); };

  EXPECT_EQ(game.Send("drag " + grid + " 0 150"), json::parse(R"({"ok":true,"hit":null})"));
  EXPECT_DOUBLE_EQ(offset(), 150);
  EXPECT_EQ(game.Send("wheel " + grid + " 4"), json::parse(R"({"ok":true,"turned":true})"));
  game.Send("advance 1");
  EXPECT_DOUBLE_EQ(offset(), 0);
  EXPECT_EQ(game.Send("wheel GamePanel/Top/ArtBtn 1")["turned"], false) << "the screen covers it, no list there";

  // A drag that does not move taps the cell under it: the free theme reached at 12 is chosen.
  EXPECT_EQ(game.Send("drag " + grid + "/Content/Item_1002 0 0")["hit"], grid + "/Content/Item_1002");
  EXPECT_EQ(game.Send("player")["player"]["ThemeId"], 1002);
  EXPECT_EQ(game.Send("drag nowhere 0 0")["ok"], false);
}

}  // namespace
}  // namespace Vesmora::testing
