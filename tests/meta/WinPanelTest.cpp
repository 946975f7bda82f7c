// The level-won screen as a player meets it: the coin slider and its bonus dialog every eighth
// win, the next skin, coins counting up, and Continue on to the next level or the special offer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "bridge/AndroidUnits.h"
#include "bridge/GameFireBaseReport.h"
#include "content/LevelData.h"
#include "core/GamePanel.h"
#include "platform/HostChannel.h"
#include "platform/EventBus.h"
#include "platform/Panel.h"
#include "bridge/ScriptedHost.h"
#include "state/GameEvents.h"
#include "bridge/ADCoinPanel.h"
#include "meta/CollectionGetPanel.h"
#include "meta/CollectionPanel.h"
#include "ui/HomePanel.h"
#include "meta/MovePanel.h"
#include "meta/RewardDialog.h"
#include "ui/SPLevelStartPanel.h"
#include "ui/SettingDialog.h"
#include "meta/WinPanel.h"
#include "support/WinFlow.h"

namespace Vesmora {
namespace {

const std::string kWin = "WinPanel/";
const std::string kBonus = "RewardDialog/BG/";

class WonScreen : public WinFlow {
 protected:
  // Puts the bonus dialog's pointer at x and holds it there (the frame reader picks it up).
  void HoldPointer(float x) {
    Node* pointer = W().Find(kBonus + "Bar/Triabgle");
    ASSERT_NE(pointer, nullptr);
    pointer->loop->speed = 0;
    pointer->position.x = x;
    Advance(1.f / 60.f);
  }
  std::vector<AdCall> Ads() { return W().world().Bridge().TakeAdCalls(); }
  std::vector<AnalyticsEvent> Events(const std::string& name) {
    std::vector<AnalyticsEvent> out;
    for (auto& e : W().world().Report().TakeEvents())
      if (e.name == name) out.push_back(e);
    return out;
  }
};

// The eighth win fills the slider: the screen hides, the bonus dialog opens and the slider is
// taken back before any claim; each claim pays through the coin handler, which saves at once,
// and brings the won screen back with coins flying in.
TEST_F(WonScreen, EighthWinPaysTheBonusOfEachClaimAndSavesIt) {
  struct Case {
    const char* name;
    bool host;          // a host whose multiCoin ad shows; else none (every ad counts as watched)
    const char* claim;  // the button tapped
    float pointer;
    int multiplier;              // under the pointer
    std::optional<bool> result;  // the ad's result, delivered by the host
    int paid;
  };
  for (const Case& c : {Case{"plain claim", false, "Receive", 0, 5, {}, 50},
                        Case{"ad at x4, no host", false, "Reward", 57, 4, {}, 200},
                        Case{"ad at x5, shown and watched", true, "Reward", -57, 5, true, 250},
                        Case{"ad at x3, shown but failed", true, "Reward", -260, 3, false, 50}}) {
    SCOPED_TRACE(c.name);
    ScriptedHost host;
    host.SetAdAnswer("admob_multiCoin", true);
    Fresh(WithHost(c.host ? &host : nullptr));
    WinLevel(21, 7);
    Advance(0.75f);
    EXPECT_EQ(Text(kWin + "Center/Slider/SliderText"), "7/8");
    EXPECT_FALSE(Open(RewardDialog::kName));
    Advance(0.1f);
    ASSERT_TRUE(Open(RewardDialog::kName));
    EXPECT_FALSE(Visible(WinPanel::kName));
    EXPECT_EQ(Text(kWin + "Center/Slider/SliderText"), "8/8");
    EXPECT_EQ(P().WinCoinSlider, 0) << "taken back before the claim";
    EXPECT_EQ(Text(kBonus + "Amount/StarCount"), "50");
    HoldPointer(c.pointer);
    EXPECT_EQ(Text(kBonus + "Reward/Mutiple"), "Claim x" + std::to_string(c.multiplier));
    Ads();
    TapOn(kBonus + c.claim);
    if (c.result) {
      // The ad is on screen: both buttons hide and the pointer stays where it stopped.
      EXPECT_FALSE(Shown(kBonus + "Reward"));
      EXPECT_FALSE(Shown(kBonus + "Receive"));
      Advance(0.5f);
      EXPECT_EQ(W().Find(kBonus + "Bar/Triabgle")->position.x, c.pointer);
      EXPECT_EQ(P().Coin, 0);
      W().engine().Host().Deliver("getAdDisplayedResult", std::string("admob_multiCoin_") + (*c.result ? "true" : "false"));
    }
    EXPECT_EQ(P().Coin, c.paid);
    EXPECT_EQ(Saved().Coin, c.paid) << "saved with the claim";
    EXPECT_EQ(Saved().WinCoinSlider, 0);
    Advance(1.f / 60.f);
    EXPECT_FALSE(Open(RewardDialog::kName));
    EXPECT_TRUE(Visible(WinPanel::kName));
    EXPECT_TRUE(Open(MovePanel::kName));
    EXPECT_EQ(Text(kWin + "Center/GetCoin/CoinText"), "+" + std::to_string(c.paid));
    const std::vector<AdCall> ads = Ads();
    if (std::string(c.claim) == "Reward") {
      ASSERT_EQ(ads.size(), 1u);
      EXPECT_EQ(ads[0].placement, "admob_multiCoin");
      EXPECT_EQ(ads[0].type, "1");
    } else {
      EXPECT_TRUE(ads.empty());
    }
    EXPECT_FALSE(Shown(kWin + "Bottom/Continue"));
    Advance(2.5f);
    EXPECT_EQ(Text(kWin + "Top/CoinBtn/CoinCount"), std::to_string(c.paid));
    TapOn(kWin + "Bottom/Continue");
    Advance(0.1f);
    EXPECT_FALSE(Open(WinPanel::kName));
    EXPECT_FALSE(W().world().Manager().gamePause) << "a fresh board to play";
  }
}

TEST_F(WonScreen, AnAdThatCannotShowChangesNothingAndAPauseBringsTheButtonsBack) {
  ScriptedHost host;  // no ad for any placement yet
  Fresh(WithHost(&host));
  WinLevel(21, 7);
  Advance(0.9f);
  ASSERT_TRUE(Open(RewardDialog::kName));
  TapOn(kBonus + "Reward");
  EXPECT_TRUE(Shown(kBonus + "Reward"));
  EXPECT_TRUE(Shown(kBonus + "Receive"));
  EXPECT_EQ(P().Coin, 0);
  host.SetAdAnswer("admob_multiCoin", true);
  HoldPointer(100);  // x4, frozen by the ad from here on
  TapOn(kBonus + "Reward");
  EXPECT_FALSE(Shown(kBonus + "Receive"));
  W().world().OnPause();
  W().world().OnResume();
  EXPECT_TRUE(Shown(kBonus + "Reward"));
  EXPECT_TRUE(Shown(kBonus + "Receive"));
  // The player gives up on the ad and takes the plain 50; a late result pays nothing more.
  TapOn(kBonus + "Receive");
  W().engine().Host().Deliver("getAdDisplayedResult", "admob_multiCoin_true");
  EXPECT_EQ(P().Coin, 50);
  EXPECT_EQ(Saved().Coin, 50);
}

TEST_F(WonScreen, TheDimmedAreaTakesTapsAndNeverClosesAScreen) {
  WinLevel(21, 7);
  Node& canvas = W().engine().Canvas();
  const Vec2 tube = CenterOf(*W().Find("GamePanel/Center/AreaCenter/0"));
  const Vec2 corner{-500, 900};
  for (const char* panel : {WinPanel::kName, RewardDialog::kName}) {
    if (std::string(panel) == RewardDialog::kName) Advance(1.f);
    ASSERT_TRUE(Visible(panel)) << panel;
    for (Vec2 at : {tube, corner}) {
      Node* hit = Tap(canvas, at);
      ASSERT_NE(hit, nullptr) << panel;
      EXPECT_EQ(hit->Name(), "Backdrop") << panel;
      Advance(0.1f);
      EXPECT_TRUE(Visible(panel)) << panel;
    }
  }
  EXPECT_EQ(P().Coin, 0);
}

// Coins that arrive while the screen is open (the coins-by-ad dialog pays this way) count up
// in tenths from 1 s, or jump at 2.5 s when the gain is 9 or less.
TEST_F(WonScreen, CoinsArrivingCountUpOrJumpWhenFew) {
  struct Case {
    int gain;
    std::vector<std::pair<float, int>> shown;  // seconds after the coins arrive, counter
  };
  for (const Case& c : {Case{50, {{0.95f, 120}, {1.15f, 125}, {1.25f, 130}, {1.55f, 145}, {2.05f, 170}, {2.6f, 170}}},
                        Case{9, {{1.5f, 120}, {2.4f, 120}, {2.6f, 129}}}}) {
    SCOPED_TRACE(c.gain);
    Fresh();
    P().Coin = 120;
    WinLevel(21, 0);
    Advance(1.f);
    ASSERT_TRUE(Shown(kWin + "Bottom/Continue"));
    W().engine().Events().Send(Id(GameEvent::AddCoin), {c.gain});
    EXPECT_EQ(Text(kWin + "Center/GetCoin/CoinText"), "+" + std::to_string(c.gain));
    float at = 0;
    for (auto [t, value] : c.shown) {
      Advance(t - at);
      at = t;
      EXPECT_EQ(Text(kWin + "Top/CoinBtn/CoinCount"), std::to_string(value)) << "at " << t << " s";
    }
    EXPECT_EQ(Saved().Coin, 120 + c.gain);
  }
}

TEST_F(WonScreen, CoinsSpentOnlySetTheCounter) {
  P().Coin = 120;
  WinLevel(21, 7);
  Advance(0.9f);
  ASSERT_FALSE(Visible(WinPanel::kName));  // behind the bonus dialog
  W().engine().Events().Send(Id(GameEvent::AddCoin), {-20});
  EXPECT_EQ(Text(kWin + "Top/CoinBtn/CoinCount"), "100");
  EXPECT_FALSE(Visible(WinPanel::kName));
  EXPECT_FALSE(Open(MovePanel::kName));
}

// A stand-in for the skin dialog: remembers the skin it offers and, when it closes, brings
// the won screen back as the real dialog does.
class SkinDialogStandIn final : public Panel {
 public:
  explicit SkinDialogStandIn(int& offered) : offered_(offered) {}
  void OnOpen(std::shared_ptr<PanelData> data) override {
    auto record = std::dynamic_pointer_cast<CollectionGetPanelData>(data);
    offered_ = record ? record->collectionId : -2;
  }
  void OnClose() override { Manager().Open(WinPanel::kName, Layer::Common); }

 private:
  int& offered_;
};

// Winning level 12 reaches the skin unlocked at 12: offered at the end of the coin step, or,
// when that step filled the slider, 2.5 s after the bonus coins arrive.
TEST_F(WonScreen, AWinThatReachesASkinOffersItAfterTheSliderOrAfterTheBonus) {
  for (int slider : {0, 7}) {
    SCOPED_TRACE(slider);
    Fresh();
    int offered = -1;
    Panels().Register(CollectionGetPanel::kName, CollectionGetPanel::kName,
                      [&offered] { return std::make_unique<SkinDialogStandIn>(offered); });
    WinLevel(12, slider);
    const std::string skin = kWin + "Center/CSlider/CSliderText";
    EXPECT_EQ(Text(skin), "11/12");
    Advance(0.85f);
    EXPECT_EQ(Text(skin), "12/12");
    if (slider == 7) {
      EXPECT_FALSE(Open(CollectionGetPanel::kName)) << "the bonus comes first";
      TapOn(kBonus + "Receive");
      Advance(2.4f);
      EXPECT_FALSE(Open(CollectionGetPanel::kName));
      Advance(0.15f);
    }
    ASSERT_TRUE(Open(CollectionGetPanel::kName));
    EXPECT_EQ(offered, 1002);
    EXPECT_FALSE(Visible(WinPanel::kName));
    Panels().Close(CollectionGetPanel::kName);
    Advance(0.1f);
    ASSERT_TRUE(Visible(WinPanel::kName));
    EXPECT_EQ(Panels().Find(WinPanel::kName)->GetLayer(), Layer::Common);
    TapOn(kWin + "Bottom/Continue");
    Advance(0.1f);
    EXPECT_EQ(P().CurrentLevel, 13);
    EXPECT_FALSE(W().world().Manager().gamePause);
  }
}

// The coin counter opens the coins-by-ad dialog; its coins fly into the counter, and a skin
// already reached is offered again once they have arrived.
TEST_F(WonScreen, CoinsByAdFromTheCounterFlyInAndOfferAReachedSkinAgain) {
  int offered = -1;
  Panels().Register(CollectionGetPanel::kName, CollectionGetPanel::kName,
                    [&offered] { return std::make_unique<SkinDialogStandIn>(offered); });
  P().Coin = 120;
  WinLevel(12, 0);
  Advance(1.f);
  ASSERT_TRUE(Open(CollectionGetPanel::kName));
  Panels().Close(CollectionGetPanel::kName);
  Advance(0.1f);
  offered = -1;
  TapOn(kWin + "Top/CoinBtn");
  ASSERT_TRUE(Open(ADCoinPanel::kName));
  TapOn("ADCoinPanel/BG/Button");  // no host: the ad counts as watched
  Advance(0.1f);
  EXPECT_FALSE(Open(ADCoinPanel::kName));
  EXPECT_TRUE(Open(MovePanel::kName));
  EXPECT_EQ(Text(kWin + "Center/GetCoin/CoinText"), "+200");
  EXPECT_EQ(Saved().Coin, 320);
  Advance(2.5f);
  EXPECT_EQ(Text(kWin + "Top/CoinBtn/CoinCount"), "320");
  EXPECT_EQ(offered, 1002);
}

TEST_F(WonScreen, WithoutTheSkinDialogTheScreenStaysAndGoesOn) {
  WinLevel(14, 0);  // the next skin is still levels away
  Advance(1.f);
  EXPECT_TRUE(Visible(WinPanel::kName));
  TapOn(kWin + "Bottom/Continue");
  Advance(0.1f);
  EXPECT_FALSE(Open(WinPanel::kName));
  EXPECT_EQ(Text("GamePanel/Top/LevelBg/LevelText"), "LEVEL 15");
}

// Continue asks for the interstitial and goes on: after every fifth normal level to the
// special offer while the special table reaches that far, otherwise to the next level.
TEST_F(WonScreen, ContinueGoesOnToTheNextLevelOrTheSpecialOffer) {
  const std::filesystem::path shortTables = std::filesystem::path(::testing::TempDir()) / "specials-to-5";
  std::filesystem::create_directories(shortTables);
  std::ofstream(shortTables / "SpecialLevel.json")
      << R"([{"Id":5,"BottleCount":3,"BottleHeight":5,"LevelType":0,"Rows":[[0,1],[1,0],[0,1],[1,0],[0,1]]}])";
  struct Case {
    const char* name;
    int level, height;
    bool shortSpecials;
    int offered;  // SPId of the offer, 0 for none
    int next;     // the level on the board after Continue (without an offer)
  };
  for (const Case& c : {Case{"tenth level", 10, 4, false, 10, 0},
                        Case{"tenth level, specials only to 5", 10, 4, true, 0, 11},
                        Case{"eleventh level", 11, 4, false, 0, 12},
                        Case{"a special board", 11, 5, false, 0, 11}}) {
    SCOPED_TRACE(c.name);
    Fresh(WithTables(c.shortSpecials ? shortTables.string() : ""));
    WinLevel(c.level, 0, c.height);
    EXPECT_EQ(Shown(kWin + "Center/CSlider"), c.height == 4);
    Advance(1.f);
    Ads();
    TapOn(kWin + "Bottom/Continue");
    Advance(0.1f);
    const std::vector<AdCall> ads = Ads();
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].placement, "admob_levelWin");
    EXPECT_EQ(ads[0].type, "2");
    EXPECT_FALSE(Open(WinPanel::kName));
    EXPECT_EQ(Open(SPLevelStartPanel::kName), c.offered != 0);
    if (c.offered) {
      EXPECT_TRUE(W().world().Manager().gamePause) << "the solved board waits under the offer";
      continue;
    }
    EXPECT_FALSE(W().world().Manager().gamePause);
    EXPECT_EQ(W().world().Manager().LevelHeight, 4);
    EXPECT_EQ(Text("GamePanel/Top/LevelBg/LevelText"), "LEVEL " + std::to_string(c.next));
  }
}

// A board missing from its table never leaves the player on the solved board: a missing
// special level plays the next normal one, a missing normal level opens the home screen.
TEST_F(WonScreen, AMissingNextBoardFallsBackToAScreenThatPlays) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "gappy-tables";
  std::filesystem::create_directories(dir / "specials");
  std::filesystem::create_directories(dir / "levels");
  const std::string board = R"("BottleCount":3,"BottleHeight":4,"LevelType":0,"Rows":[[0,1],[1,0],[0,1],[1,0]]})";
  std::ofstream(dir / "specials" / "SpecialLevel.json")
      << R"([{"Id":5,"BottleCount":3,"BottleHeight":5,"LevelType":0,"Rows":[[0,1],[1,0],[0,1],[1,0],[0,1]]},)"
      << R"({"Id":15,"BottleCount":3,"BottleHeight":5,"LevelType":0,"Rows":[[0,1],[1,0],[0,1],[1,0],[0,1]]}])";
  std::ofstream(dir / "levels" / "Level.json") << "[{\"Id\":1," << board << ",{\"Id\":2," << board << ",{\"Id\":4," << board << "]";

  Fresh(WithTables((dir / "specials").string()));
  WinLevel(10, 0);
  Advance(1.f);
  TapOn(kWin + "Bottom/Continue");
  Advance(0.1f);
  ASSERT_TRUE(Open(SPLevelStartPanel::kName));
  TapOn("SPLevelStartPanel/BG/PlayBtn");
  Advance(0.1f);
  EXPECT_FALSE(W().world().Manager().gamePause);
  EXPECT_EQ(W().world().Manager().LevelHeight, 4);
  EXPECT_EQ(Text("GamePanel/Top/LevelBg/LevelText"), "LEVEL 11");

  Fresh(WithTables((dir / "levels").string()));
  WinLevel(2, 0);
  Advance(1.f);
  TapOn(kWin + "Bottom/Continue");
  Advance(0.1f);
  EXPECT_FALSE(Open(WinPanel::kName));
  EXPECT_TRUE(Visible(HomePanel::kName));
}

// With a host, Continue waits for the interstitial's result, and a failed one goes on as well.
TEST_F(WonScreen, ContinueWaitsForTheInterstitialAndGoesOnEvenWhenItFails) {
  ScriptedHost host;
  host.SetAdAnswer("admob_levelWin", true);
  Fresh(WithHost(&host));
  WinLevel(21, 0);
  Advance(1.f);
  TapOn(kWin + "Bottom/Continue");
  Advance(0.5f);
  EXPECT_TRUE(Open(WinPanel::kName)) << "waiting for the ad";
  W().engine().Host().Deliver("getAdDisplayedResult", "admob_dailyLevelWin_true");
  EXPECT_TRUE(Open(WinPanel::kName)) << "another placement's result is not ours";
  W().engine().Host().Deliver("getAdDisplayedResult", "admob_levelWin_false");
  Advance(0.1f);
  EXPECT_FALSE(Open(WinPanel::kName));
  EXPECT_EQ(Text("GamePanel/Top/LevelBg/LevelText"), "LEVEL 22");
}

// Once Continue is pressed the screen only waits for its interstitial: coins taken by ad just
// before bring no skin dialog, and the next level starts with no second won screen.
TEST_F(WonScreen, AfterContinueNoDialogOpensAndTheNextLevelFollowsOnce) {
  ScriptedHost host;
  host.SetAdAnswer("admob_levelWin", true);
  host.SetAdAnswer("admob_getCoin", true);
  Fresh(WithHost(&host));
  WinLevel(12, 0);  // reaches the skin 1002
  Advance(1.f);
  ASSERT_TRUE(Open(CollectionGetPanel::kName));
  TapOn("CollectionGetPanel/BG/CloseBtn");
  Advance(0.1f);
  ASSERT_TRUE(Visible(WinPanel::kName));
  TapOn(kWin + "Top/CoinBtn");
  TapOn("ADCoinPanel/BG/Button");
  W().engine().Host().Deliver("getAdDisplayedResult", "admob_getCoin_true");
  Advance(0.1f);
  TapOn(kWin + "Bottom/Continue");  // the interstitial shows; its result is still to come
  Advance(3.f);
  EXPECT_FALSE(Open(CollectionGetPanel::kName)) << "no skin dialog after Continue";
  W().engine().Host().Deliver("getAdDisplayedResult", "admob_levelWin_true");
  Advance(0.5f);
  EXPECT_FALSE(Open(WinPanel::kName));
  EXPECT_FALSE(Open(CollectionGetPanel::kName));
  EXPECT_EQ(Text("GamePanel/Top/LevelBg/LevelText"), "LEVEL 13");
  EXPECT_EQ(P().WinCoinSlider, 1) << "one win, counted once";
  EXPECT_FALSE(W().world().Manager().gamePause);
}

// Between the winning move and the won screen nothing but the board's animation acts: the
// game screen's buttons take their taps and do nothing.
TEST_F(WonScreen, TapsOnTheGameScreenBeforeTheWonScreenDoNothing) {
  P().CurrentLevel = 21;
  P().GuideId = 1;
  W().PlayBoard(RowsOf({{0, 0, 0}, {0}}), 2);
  Advance(0.5f);
  TapOn("GamePanel/Center/AreaCenter/1");
  TapOn("GamePanel/Center/AreaCenter/0");
  for (int i = 0; i < 120 && !W().world().Manager().boardWon; ++i) W().engine().Step(1.f / 60.f);
  ASSERT_TRUE(W().world().Manager().boardWon);
  ASSERT_FALSE(Open(WinPanel::kName));
  W().world().Report().TakeEvents();
  for (const char* button : {"Top/SettingBtn", "Top/ArtBtn", "Bottom/ReplayBtn", "Bottom/UndoBtn", "Bottom/AddBtn",
                             "Bottom/HintBtn", "Top/BackBtn"})
    W().Tap(std::string("GamePanel/") + button);
  EXPECT_FALSE(Open(SettingDialog::kName));
  EXPECT_FALSE(Open(CollectionPanel::kName));
  EXPECT_FALSE(Open(HomePanel::kName));
  EXPECT_TRUE(Events("level_quit").empty());
  Advance(1.f);
  EXPECT_TRUE(Visible(WinPanel::kName));
  EXPECT_FALSE(Open(HomePanel::kName));
}

// A normal level is a normal level whatever its tubes: won with tubes of 8, it moves the player
// on like any other (only the special table's levels do not).
TEST_F(WonScreen, ANormalLevelOfTallTubesMovesThePlayerOn) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "tall-normal-level";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Level.json") << R"([{"Id":1,"BottleCount":2,"Rows":[[0],[0],[0,0]]},)"
                                    << R"({"Id":2,"BottleCount":2,"BottleHeight":8,"Rows":[[0],[0],[0],[0],[0],[0],[0,0]]},)"
                                    << R"({"Id":3,"BottleCount":2,"Rows":[[0],[0],[0,0]]}])";
  Fresh(WithTables(dir.string()));
  P().CurrentLevel = 2;
  P().GuideId = 1;
  ASSERT_TRUE(W().world().Manager().StartLevel(true, 0));
  Advance(0.5f);
  TapOn("GamePanel/Center/AreaCenter/1");
  TapOn("GamePanel/Center/AreaCenter/0");
  Advance(1.5f);
  ASSERT_TRUE(Open(WinPanel::kName));
  EXPECT_EQ(P().CurrentLevel, 3);
  EXPECT_EQ(Saved().CurrentLevel, 3);
  Advance(3.f);
  TapOn(kWin + "Bottom/Continue");
  Advance(0.5f);
  EXPECT_EQ(Text("GamePanel/Top/LevelBg/LevelText"), "LEVEL 3");
}

}  // namespace
}  // namespace Vesmora
