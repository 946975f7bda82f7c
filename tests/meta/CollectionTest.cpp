// The skin screens played through taps: the unlock rules per cell, choosing, the purchase
// and the advertisement that unlock a skin, the skin dialog of the won screen, the grid's
// scrolling, and the chosen skins surviving a restart or a kill.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bridge/GameFireBaseReport.h"
#include "core/BallController.h"
#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/PointerInput.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/ScrollGrid.h"
#include "state/GameModel.h"
#include "bridge/ADCoinPanel.h"
#include "meta/CollectionGetPanel.h"
#include "meta/CollectionPanel.h"
#include "meta/WinPanel.h"
#include "state/PlayerData.h"
#include "state/PlayerDataJson.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

// Plays the skin screens on a headless game: a test sets the player's level and coins, starts a
// board, opens the skin screen from it, taps a tab and then cells of that tab. Results are read
// from the nodes on show, the player record and the reported events. Ids tell the tab by their
// thousands: 1 themes, 2 tubes, 3 balls, 4 backgrounds. A tab is tapped and frames run before its
// cells are used. The two dialog tests open CollectionGetPanel directly, and the restart tests
// build a second game from what the first one stored.
const std::string kGrid = "CollectionPanel/BG/Center/ScrollView/Content/";
const std::string kTabs = "CollectionPanel/BG/Center/Tab/";

// The game as started on a device (a new player's first board), so every screen and the
// level controller listen as they do in play.
TestWorldOptions Started() {
  TestWorldOptions o;
  o.start = true;
  return o;
}

// A player at `level` (the tutorial done) with `coins`, on the game screen.
void Playing(TestWorld& w, int level, int coins) {
  PlayerData& p = w.world().Model().Data();
  // CurrentLevel is the level being played, so an unlock level of 20 counts as reached from 21 on.
  p.CurrentLevel = level;
  p.GuideId = 1;
  p.Coin = coins;
  ASSERT_TRUE(w.world().Manager().StartLevel(true, 0));
  w.Advance(0.5f);
}

// Opens the skin screen through the game screen's art button.
void OpenSkins(TestWorld& w) {
  Node* hit = w.Tap("GamePanel/Top/ArtBtn");
  // Tap returns the node that took it, so this also proves that nothing lies over the button.
  ASSERT_EQ(hit, w.Find("GamePanel/Top/ArtBtn")) << (hit ? hit->Path() : "nothing");
  w.Advance(0.1f);
  ASSERT_TRUE(w.engine().Panels().IsOpen(CollectionPanel::kName));
}

// A path that finds nothing reads as hidden, the same as a node that is off.
bool Shown(TestWorld& w, const std::string& path) {
  Node* n = w.Find(path);
  return n && n->ActiveInHierarchy();
}

// The fallback text keeps a missing label apart from an empty one, which some unlock cases expect.
std::string Text(TestWorld& w, const std::string& path) {
  Node* n = w.Find(path);
  return n && n->text ? n->text->text : "<none>";
}

bool Owns(TestWorld& w, int id) {
  const auto& ids = w.world().Model().Data().CollectionDataIds;
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string Cell(int id) { return kGrid + "Item_" + std::to_string(id); }

// Taking empties the report: a second call sees only what came since, and events of other names
// are dropped. The first value of collection_use is the skin's id.
std::vector<std::string> Events(TestWorld& w) {
  std::vector<std::string> out;
  for (const auto& e : w.world().Report().TakeEvents())
    if (e.name == "collection_use") out.push_back(e.values.at(0));
  return out;
}

TEST(Skins, ANewPlayerOwnsAndUsesTheFourDefaultsOneInEachTab) {
  TestWorld w(Started());
  Playing(w, 2, 0);
  OpenSkins(w);
  // Each default is its tab's first id, and the id after it stands for a skin still locked at
  // level 2.
  const std::pair<const char*, int> tabs[] = {{"Theme", 1001}, {"Tube", 2001}, {"Ball", 3001}, {"BGBtn", 4001}};
  for (auto [tab, id] : tabs) {
    w.Tap(kTabs + tab);
    w.Advance(0.1f);
    EXPECT_TRUE(Shown(w, kTabs + tab + "/Bg")) << tab;
    EXPECT_TRUE(Shown(w, Cell(id) + "/mSelect")) << tab;
    EXPECT_FALSE(Shown(w, Cell(id) + "/mLock")) << tab;
    EXPECT_FALSE(Shown(w, Cell(id + 1) + "/mSelect")) << tab;
    EXPECT_TRUE(Shown(w, Cell(id + 1) + "/mLock")) << tab;
    for (auto [other, unused] : tabs)
      if (std::string(other) != tab) {
        EXPECT_FALSE(Shown(w, kTabs + other + "/Bg")) << tab << " " << other;
      }
  }
  // Eight themes, then five tubes: the grid shows exactly the tab's records.
  w.Tap(kTabs + "Theme");
  w.Advance(0.1f);
  auto* grid = w.Find("CollectionPanel/BG/Center/ScrollView")->GetComponent<ScrollGrid>();
  EXPECT_EQ(grid->Count(), 8);
  w.Tap(kTabs + "Tube");
  w.Advance(0.1f);
  EXPECT_EQ(grid->Count(), 5);
  EXPECT_EQ(grid->Shown().size(), 5u);
}

// The table: 1002 free at 12, 3002 ad at 20, 4002 free at 40, 3003 300 coins at 70, 1004 500
// coins at 120.
TEST(Skins, EachCellShowsItsUnlockRuleOnceReachedAndTheLevelBefore) {
  struct Case {
    int level;
    const char* tab;
    int id;
    // The lock stays on in each case, even beside a price or an advertisement button: it goes with
    // owning the skin, not with reaching its level. Reaching it only clears the level text.
    bool lock, coin, ad;
    const char* lockText;
    const char* price;
  };
  const Case cases[] = {
      {12, "Theme", 1002, true, false, false, "Lv.12", ""},  // level 12 not won yet
      {20, "Ball", 3002, true, false, false, "Lv.20", ""},
      {21, "Ball", 3002, true, false, true, "", ""},
      {70, "Ball", 3003, true, false, false, "Lv.70", ""},
      {71, "Ball", 3003, true, true, false, "", "300"},
      {121, "Theme", 1004, true, true, false, "", "500"},
  };
  for (const Case& c : cases) {
    // A new game for each case, so that no skin gained at one level is owned at the next.
    TestWorld w(Started());
    Playing(w, c.level, 0);
    OpenSkins(w);
    w.Tap(kTabs + c.tab);
    w.Advance(0.1f);
    const std::string cell = Cell(c.id);
    SCOPED_TRACE(cell + " at level " + std::to_string(c.level));
    EXPECT_EQ(Shown(w, cell + "/mLock"), c.lock);
    EXPECT_EQ(Shown(w, cell + "/CoinButton"), c.coin);
    EXPECT_EQ(Shown(w, cell + "/ADButton"), c.ad);
    EXPECT_EQ(Text(w, cell + "/mLockLevel"), c.lockText);
    if (c.coin) {
      EXPECT_EQ(Text(w, cell + "/CoinButton/CoinNeed"), c.price);
    }
    EXPECT_FALSE(Owns(w, c.id));
  }
}

TEST(Skins, AFreeSkinReachedIsOwnedTheFirstTimeItsTabShowsWithoutATap) {
  TestWorld w(Started());
  // Level 41 is past both free rules used here, 12 for the theme and 40 for the background, so
  // what differs is whether the tab has been shown.
  Playing(w, 41, 0);
  OpenSkins(w);
  EXPECT_TRUE(Owns(w, 1002)) << "the theme tab opens first";
  EXPECT_FALSE(Owns(w, 4002)) << "its tab has not been shown yet";
  w.Advance(0.1f);
  EXPECT_FALSE(Shown(w, Cell(1002) + "/mLock")) << "the cells are drawn again as owned";
  EXPECT_FALSE(Shown(w, Cell(1002) + "/mSelect"));
  w.Tap(kTabs + "BGBtn");
  w.Advance(0.1f);
  EXPECT_TRUE(Owns(w, 4002));
  EXPECT_FALSE(Shown(w, Cell(4002) + "/mLock"));
  EXPECT_EQ(w.world().Model().Data().BGId, 4001) << "owned, not put to use";
}

TEST(Skins, ChoosingAnOwnedSkinPutsItOnTheBoardAtOnce) {
  TestWorld w(Started());
  Playing(w, 41, 0);
  OpenSkins(w);
  w.Advance(0.1f);
  Node* theme = w.Find("GamePanel/ThemeBG");
  // Under the default theme 1001 the theme picture is off; choosing 1002 turns it on with the
  // sprite numbered 2.
  EXPECT_FALSE(theme->ActiveInHierarchy());
  EXPECT_EQ(w.Tap(Cell(1002)), w.Find(Cell(1002)));
  PlayerData& p = w.world().Model().Data();
  // Read with no frame run since the tap: the choice reaches the record and the board within the
  // tap itself.
  EXPECT_EQ(p.ThemeId, 1002);
  EXPECT_TRUE(theme->ActiveInHierarchy());
  EXPECT_EQ(theme->image->sprite->key, "Theme/GameTheme_2");
  EXPECT_TRUE(Shown(w, Cell(1002) + "/mSelect"));
  EXPECT_FALSE(Shown(w, Cell(1001) + "/mSelect"));
  // In use already, or not owned: nothing changes.
  w.Tap(Cell(1002));
  w.Tap(Cell(1003));
  EXPECT_EQ(p.ThemeId, 1002);
  // Balls and tubes too.
  w.Tap(kTabs + "BGBtn");
  w.Advance(0.1f);
  w.Tap(Cell(4002));
  EXPECT_EQ(w.Find("GamePanel/BG")->image->sprite->key, "BG/GameBG_2");
}

TEST(Skins, AWatchedAdvertisementUnlocksTheSkinAndPutsItToUse) {
  TestWorld w(Started());
  Playing(w, 21, 0);
  OpenSkins(w);
  w.world().Report().TakeEvents();
  w.Tap(kTabs + "Ball");
  w.Advance(0.1f);
  // Off Android every advertisement counts as watched at once.
  EXPECT_EQ(w.Tap(Cell(3002) + "/ADButton"), w.Find(Cell(3002) + "/ADButton"));
  EXPECT_TRUE(Owns(w, 3002));
  EXPECT_EQ(w.world().Model().Data().BallId, 3002);
  EXPECT_EQ(Events(w), std::vector<std::string>{"3002"});
  EXPECT_TRUE(Shown(w, Cell(3002) + "/mSelect"));
  EXPECT_FALSE(Shown(w, Cell(3002) + "/ADButton"));
  const BottleController& tube = w.Tube(0);
  ASSERT_GT(tube.GetBallsAmount(), 0);
  // rfind from position 0 is a starts-with test: balls already on the board must have changed to
  // the second set's folder, with no new level started.
  EXPECT_EQ(tube.balls[0]->ballColor->image->sprite->key.rfind("gameballs_2/", 0), 0u)
      << tube.balls[0]->ballColor->image->sprite->key;
}

TEST(Skins, ExactlyThePriceBuysTheSkinAndOneCoinLessOpensTheCoinDialog) {
  // Both sides of the price: 300 coins leave 0 and the skin in use, 299 stay untouched and lead to
  // the coin dialog.
  for (int coins : {300, 299}) {
    TestWorld w(Started());
    Playing(w, 71, coins);
    OpenSkins(w);
    w.world().Report().TakeEvents();
    w.Tap(kTabs + "Ball");
    w.Advance(0.1f);
    w.Tap(Cell(3003) + "/CoinButton");
    const PlayerData& p = w.world().Model().Data();
    SCOPED_TRACE(coins);
    if (coins == 300) {
      EXPECT_EQ(p.Coin, 0);
      EXPECT_TRUE(Owns(w, 3003));
      EXPECT_EQ(p.BallId, 3003);
      EXPECT_EQ(Events(w), std::vector<std::string>{"3003"});
      EXPECT_EQ(Text(w, "CollectionPanel/CoinBtn/CoinCount"), "0");
      EXPECT_FALSE(w.engine().Panels().IsOpen(ADCoinPanel::kName));
    } else {
      EXPECT_EQ(p.Coin, 299);
      EXPECT_FALSE(Owns(w, 3003));
      EXPECT_EQ(p.BallId, 3001);
      EXPECT_TRUE(Events(w).empty());
      EXPECT_TRUE(w.engine().Panels().IsOpen(ADCoinPanel::kName));
    }
  }
}

// The coins are stored as they are taken; the skin must be stored with them, so a kill right
// after the tap (nothing else saved) leaves neither the coins nor the skin lost.
TEST(Skins, AKillRightAfterACoinPurchaseKeepsTheSkin) {
  // Outlives the first game, which is gone before the second starts from it.
  std::string stored;
  {
    TestWorld w(Started());
    Playing(w, 71, 450);
    OpenSkins(w);
    w.Tap(kTabs + "Ball");
    w.Advance(0.1f);
    w.Tap(Cell(3003) + "/CoinButton");
    // Taken straight after the tap, with no frame and no quit between, so a save made later cannot
    // help.
    stored = *w.engine().GetPrefs().Get("PlayerData");  // what a kill leaves behind
  }
  TestWorldOptions o = Started();
  o.storedRecord = stored;
  TestWorld after(o);
  const PlayerData& p = after.world().Model().Data();
  EXPECT_EQ(p.Coin, 150);
  EXPECT_TRUE(Owns(after, 3003));
  EXPECT_EQ(p.BallId, 3003);
}

TEST(Skins, AChosenSkinIsOnTheBoardAfterTheGameStartsAgain) {
  // The process id keeps test runs going side by side out of each other's directory; a leftover
  // under the same name is removed first.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vesmora_skins_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  TestWorldOptions o = Started();
  o.dataDir = dir.string();
  {
    TestWorld w(o);
    Playing(w, 41, 0);
    OpenSkins(w);
    w.Tap(Cell(1002));
    w.Tap(kTabs + "BGBtn");
    w.Advance(0.1f);
    w.Tap(Cell(4002));
    w.Tap("CollectionPanel/BG/Center/Tab/CloseBtn");
    w.Advance(0.1f);
    EXPECT_FALSE(w.engine().Panels().IsOpen(CollectionPanel::kName));
    // The quit comes while the world still stands, and the block ends before the next game opens
    // the same directory.
    w.world().OnQuit();
  }
  TestWorld again(o);
  again.Advance(0.5f);  // a returning player lands on the home screen
  ASSERT_NE(again.Tap("HomePanel/Center/LevelBtn"), nullptr);
  again.Advance(0.5f);
  ASSERT_NE(again.Screen(), nullptr);
  EXPECT_EQ(again.Find("GamePanel/ThemeBG")->image->sprite->key, "Theme/GameTheme_2");
  EXPECT_TRUE(again.Find("GamePanel/ThemeBG")->ActiveInHierarchy());
  EXPECT_EQ(again.Find("GamePanel/BG")->image->sprite->key, "BG/GameBG_2");
  std::filesystem::remove_all(dir);
}

TEST(Skins, TheGridScrollsByDragAndByWheelAndADragChoosesNothing) {
  TestWorld w(Started());
  Playing(w, 41, 0);
  OpenSkins(w);
  w.Advance(0.1f);
  Node& canvas = w.engine().Canvas();
  // The function passed in is what turns a press and release into a tap on the canvas; a drag must
  // end without choosing.
  PointerInput pointer(canvas, [&canvas](Vec2 p) { return Tap(canvas, p); });
  auto* grid = w.Find("CollectionPanel/BG/Center/ScrollView")->GetComponent<ScrollGrid>();
  ASSERT_GT(grid->MaxOffset(), 0) << "eight themes are more than one screenful";
  const float before = CenterOf(*w.Find(Cell(1002))).y;
  const Vec2 from = CenterOf(*w.Find(Cell(1002)));
  pointer.Press(from);
  // Ten moves of 20 units go up the canvas by 200, and the list must scroll by the same 200.
  for (int i = 1; i <= 10; ++i) pointer.Move(from + Vec2{0, 20.f * i});
  pointer.Release(from + Vec2{0, 200});
  EXPECT_FLOAT_EQ(grid->Offset(), 200) << "the list follows the finger";
  pointer.Press(from);
  // A drag of 2000 on top of the 200 runs past the end, so the offset is held at MaxOffset.
  pointer.Move(from + Vec2{0, 2000});
  pointer.Release(from + Vec2{0, 2000});
  EXPECT_FLOAT_EQ(grid->Offset(), grid->MaxOffset()) << "and stops at its last row";
  EXPECT_GT(CenterOf(*w.Find(Cell(1002))).y, before);
  // 1002 is owned at this level, so a drag taken for a tap on its cell would have put it to use.
  EXPECT_EQ(w.world().Model().Data().ThemeId, 1001) << "the drag began on a cell but chose nothing";
  // A positive wheel step scrolls back towards the top; the second of frames lets the movement
  // finish before the offset is read.
  EXPECT_TRUE(pointer.Wheel(CenterOf(*w.Find("CollectionPanel/BG/Center/ScrollView")), 3));
  w.Advance(1.0f);
  EXPECT_FLOAT_EQ(grid->Offset(), 0);
  EXPECT_FLOAT_EQ(CenterOf(*w.Find(Cell(1002))).y, before);
  // A still press and release on a cell is a tap.
  pointer.Press(CenterOf(*w.Find(Cell(1002))));
  pointer.Release(CenterOf(*w.Find(Cell(1002))));
  EXPECT_EQ(w.world().Model().Data().ThemeId, 1002);
}

TEST(Skins, TheSkinDialogGrantsAFreeSkinAtOnce) {
  TestWorld w(Started());
  // 13 is the first level at which 1002, free at 12, is reached.
  Playing(w, 13, 0);
  w.world().Report().TakeEvents();
  auto data = std::make_shared<CollectionGetPanelData>();
  data->collectionId = 1002;
  w.engine().Panels().Open(CollectionGetPanel::kName, Layer::PopUI, data);
  // Owned as soon as the dialog opens, before either button is tapped; the tap further down puts
  // it to use.
  EXPECT_TRUE(Owns(w, 1002));
  EXPECT_TRUE(Shown(w, "CollectionGetPanel/BG/NoADUseBtn"));
  EXPECT_TRUE(Shown(w, "CollectionGetPanel/BG/ADUseBtn"));
  EXPECT_EQ(w.Find("CollectionGetPanel/BG/CollectionIcon")->image->sprite->key, "ShowIcon/GameTheme_2");
  w.Advance(0.4f);
  EXPECT_NE(w.Find("CollectionGetPanel/BG/StarBg")->rotation.z, 0) << "the star turns";
  w.Tap("CollectionGetPanel/BG/NoADUseBtn");
  w.Advance(0.1f);
  EXPECT_EQ(w.world().Model().Data().ThemeId, 1002);
  EXPECT_EQ(Events(w), std::vector<std::string>{"1002"});
  EXPECT_FALSE(w.engine().Panels().IsOpen(CollectionGetPanel::kName));
  EXPECT_FALSE(w.engine().Panels().IsOpen(WinPanel::kName)) << "no won screen is made anew";
}

TEST(Skins, TheSkinDialogForAPricedSkinOffersOnlyTheAdvertisement) {
  for (bool watch : {false, true}) {
    // Skin 3003 costs 300 coins and the player has none, so ownership can come only from the
    // advertisement.
    TestWorld w(Started());
    Playing(w, 71, 0);
    auto data = std::make_shared<CollectionGetPanelData>();
    data->collectionId = 3003;
    w.engine().Panels().Open(CollectionGetPanel::kName, Layer::PopUI, data);
    EXPECT_FALSE(Shown(w, "CollectionGetPanel/BG/NoADUseBtn"));
    EXPECT_TRUE(Shown(w, "CollectionGetPanel/BG/ADUseBtn"));
    // Closing leaves the default ball skin 3001 in use; watching counts at once off Android,
    // grants 3003 and puts it to use.
    w.Tap(watch ? "CollectionGetPanel/BG/ADUseBtn" : "CollectionGetPanel/BG/CloseBtn");
    w.Advance(0.1f);
    SCOPED_TRACE(watch);
    EXPECT_EQ(Owns(w, 3003), watch);
    EXPECT_EQ(w.world().Model().Data().BallId, watch ? 3003 : 3001);
    EXPECT_FALSE(w.engine().Panels().IsOpen(CollectionGetPanel::kName));
    EXPECT_FALSE(w.engine().Panels().IsOpen(WinPanel::kName)) << "no won screen is made anew";
  }
}

}  // namespace
}  // namespace Vesmora
