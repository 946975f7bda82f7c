// The shop, the coins-by-ad offer and the ad-removal offer, reached from the home screen by
// taps, off Android and with a scripted host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/AndroidHandle.h"
#include "bridge/AndroidUnits.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/EventBus.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "bridge/ScriptedHost.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "state/GameStart.h"
#include "bridge/ADCoinPanel.h"
#include "ui/AppraisalPanel.h"
#include "ui/HomePanel.h"
#include "bridge/NoADSPanel.h"
#include "ui/SettingDialog.h"
#include "bridge/ShopPanel.h"
#include "ui/Toast.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

class Shop : public ::testing::Test {
 protected:
  explicit Shop(NativeHost* host = nullptr, int height = 1920) : w(Options(host, height)) {
    Player().CurrentLevel = 12;
    w.engine().Panels().Open(HomePanel::kName, Layer::Common);
    w.Advance(0.1f);
  }
  static TestWorldOptions Options(NativeHost* host, int height) {
    TestWorldOptions o;
    o.start = true;
    o.host = host;
    o.screenHeight = height;
    o.storedRecord = R"({"CurrentLevel":12})";
    return o;
  }
  PanelManager& Panels() { return w.engine().Panels(); }
  PlayerData& Player() { return w.world().Model().Data(); }
  std::string CoinText() { return w.Find("ShopPanel/BG/CoinBar/CoinCount")->text->text; }
  void OpenShop() {
    ASSERT_NE(w.Tap("HomePanel/Bottom/ShopBtn"), nullptr);
    ASSERT_TRUE(Panels().IsOpen(ShopPanel::kName));
  }
  TestWorld w;
};

TEST_F(Shop, TooFewCoinsSendToTheAdOfferAndChangeNothing) {
  Player().Coin = 499;
  OpenShop();
  EXPECT_EQ(CoinText(), "499");
  const PlayerData before = Player();
  w.Tap("ShopPanel/BG/Tube/CoinBtn1");
  EXPECT_TRUE(Panels().IsOpen(ADCoinPanel::kName));
  EXPECT_FALSE(Panels().IsOpen(Toast::kName));
  EXPECT_EQ(Player(), before);
}

// The undo pack adds 5, and 2147483645 + 5 would pass the int limit by 3, so the count must stop
// at 2147483647. The tubes start at the limit and stay there, yet the purchase still costs its 500
// coins: 5000 - 2 * 500 = 4000.
TEST_F(Shop, BoostersBoughtStopAtTheIntLimit) {
  Player().Coin = 5000;
  Player().UndosLeft = 2147483645;
  Player().BottleAddLeft = 2147483647;
  OpenShop();
  w.Tap("ShopPanel/BG/Undo/CoinBtn2");
  // Lets the first purchase's toast close; while it is open it would catch the next tap.
  w.Advance(3.f);
  w.Tap("ShopPanel/BG/Tube/CoinBtn1");
  EXPECT_EQ(Player().Coin, 4000) << "both were bought";
  EXPECT_EQ(Player().UndosLeft, 2147483647);
  EXPECT_EQ(Player().BottleAddLeft, 2147483647);
}

TEST_F(Shop, ExactlyThePriceBuysAndADoubleTapBuysOnce) {
  struct Case {
    const char* button;
    int tubes, undos;
    const char* toast;
  };
  for (Case c : {Case{"ShopPanel/BG/Undo/CoinBtn2", 0, 5, "Success! You have got 5 undos. "},
                 Case{"ShopPanel/BG/Tube/CoinBtn1", 1, 0, "Success! You have got 1 tube. "}}) {
    Player().Coin = 500;
    const int tubes = Player().BottleAddLeft, undos = Player().UndosLeft;
    OpenShop();
    w.engine().GetAudio().TakePlayed();
    w.world().Bridge().TakeAdCalls();
    w.Tap(c.button);
    w.Tap(c.button);  // falls on the open toast
    EXPECT_EQ(Player().Coin, 0) << c.button;
    EXPECT_EQ(Player().BottleAddLeft, tubes + c.tubes) << c.button;
    EXPECT_EQ(Player().UndosLeft, undos + c.undos) << c.button;
    EXPECT_EQ(CoinText(), "0");
    EXPECT_FALSE(Panels().IsOpen(ADCoinPanel::kName));
    ASSERT_TRUE(Panels().IsOpen(Toast::kName));
    EXPECT_EQ(w.Find("Toast/BG/Text")->text->text, c.toast);
    EXPECT_TRUE(w.engine().GetAudio().TakePlayed().empty());  // the buy buttons play no click
    // The stored record holds both the spent coins and the booster.
    GameModel fresh(w.engine().Events(), w.engine().GetPrefs(), w.engine().GetLog(), w.engine().GetClock());
    fresh.LoadData();
    EXPECT_EQ(fresh.Data().Coin, 0);
    EXPECT_EQ(fresh.Data().UndosLeft, undos + c.undos);
    EXPECT_EQ(fresh.Data().BottleAddLeft, tubes + c.tubes);
    w.Advance(1.6f);
    EXPECT_FALSE(Panels().IsOpen(Toast::kName));
    EXPECT_EQ(w.world().Bridge().TakeAdCalls(), (std::vector<AdCall>{{"admob_buyprop", "2", true}}));
    w.Tap("ShopPanel/BG/CloseBtn");
    w.Advance(0.1f);
    EXPECT_FALSE(Panels().IsOpen(ShopPanel::kName));
  }
}

TEST_F(Shop, OffAndroidTheWatchButtonPaysAtOnce) {
  w.Tap("HomePanel/Bottom/ShopBtn");
  w.Tap("ShopPanel/BG/CoinBar/CoinBtn");
  const int before = Player().Coin;
  w.Tap("ADCoinPanel/BG/Button");
  w.Advance(0.1f);
  EXPECT_EQ(Player().Coin, before + 200);
  EXPECT_FALSE(Panels().IsOpen(ADCoinPanel::kName));
  EXPECT_NE(w.engine().GetPrefs().Get("PlayerData")->find("\"Coin\":" + std::to_string(before + 200)), std::string::npos);
}

TEST_F(Shop, AdRemovalOffAndroidCompletesAtOnceAndHidesTheHomeButton) {
  w.Tap("HomePanel/Bottom/NoADSBtn");
  ASSERT_TRUE(Panels().IsOpen(NoADSPanel::kName));
  w.Tap("NoADSPanel/BG/Button");
  w.Advance(0.1f);
  EXPECT_TRUE(Player().NoADS);
  EXPECT_FALSE(Panels().IsOpen(NoADSPanel::kName));
  EXPECT_FALSE(w.Find("HomePanel/Bottom/NoADSBtn")->ActiveSelf());
}

// The host comes first, so it outlives the world that holds it from start-up on.
struct WithHost {
  ScriptedHost host;
};

// Bases are built in the order listed, so WithHost must come first: Shop's constructor already
// starts the world with `&host`. The height of 2400, against the default 1920, gives the long
// phone that the scaling test needs.
class HostShop : public WithHost, public Shop {
 protected:
  HostShop() : Shop(&host, 2400) {}
};

TEST_F(HostShop, AdRemovalWaitsForTheStoreAndOnlyItsProductCloses) {
  host.TakeCalls();
  w.Tap("HomePanel/Bottom/NoADSBtn");
  ASSERT_TRUE(Panels().IsOpen(NoADSPanel::kName));
  w.Tap("NoADSPanel/BG/Button");
  bool asked = false;
  for (const HostCall& c : host.TakeCalls()) {
    if (c.method == "appPurchase") asked = c.args == std::vector<std::string>{"remove_ad", "inapp"};
  }
  EXPECT_TRUE(asked);
  EXPECT_FALSE(Player().NoADS);  // nothing until the store answers
  w.world().Handle().purchaseResult("coins_pack");
  w.Advance(0.1f);
  EXPECT_TRUE(Panels().IsOpen(NoADSPanel::kName));
  w.world().Handle().purchaseResult("remove_ad");
  w.Advance(0.1f);
  EXPECT_TRUE(Player().NoADS);
  EXPECT_FALSE(Panels().IsOpen(NoADSPanel::kName));
  EXPECT_FALSE(w.Find("HomePanel/Bottom/NoADSBtn")->ActiveSelf());
  // From now on interstitials are skipped: the toast's asks the host for nothing.
  host.TakeCalls();
  w.world().Bridge().ShowAD("admob_buyprop", "2");
  for (const HostCall& c : host.TakeCalls()) EXPECT_NE(c.method, "showInterstitialOrRewardAd");
}

// The store may answer after the player closed the offer: the home screen's button goes at
// once all the same, so the ads cannot be bought twice.
TEST_F(HostShop, APurchaseAnsweredAfterTheOfferClosedHidesTheButtonAtOnce) {
  w.Tap("HomePanel/Bottom/NoADSBtn");
  w.Tap("NoADSPanel/BG/Button");
  w.Tap("NoADSPanel/BG/CloseButton");
  w.Advance(0.1f);
  ASSERT_FALSE(Panels().IsOpen(NoADSPanel::kName));
  w.world().Handle().purchaseResult("remove_ad");
  EXPECT_TRUE(Player().NoADS);
  EXPECT_FALSE(w.Find("HomePanel/Bottom/NoADSBtn")->ActiveSelf());
}

TEST_F(HostShop, LongPhonesDrawTheSmallDialogsSmaller) {
  for (const char* name : {SettingDialog::kName, AppraisalPanel::kName, ADCoinPanel::kName,
                           NoADSPanel::kName}) {
    Panels().Open(name, Layer::PopUI);
    EXPECT_FLOAT_EQ(w.Find(std::string(name) + "/BG")->scale.x, 0.85f) << name;
    Panels().Close(name);
    w.Advance(0.1f);
  }
}

TEST_F(HostShop, AnAdThatCannotBeShownLeavesTheCoinOfferOpenWithoutReward) {
  w.Tap("HomePanel/Bottom/ShopBtn");
  w.Tap("ShopPanel/BG/CoinBar/CoinBtn");
  const int before = Player().Coin;
  host.SetAdAnswer("admob_getCoin", false);
  w.Tap("ADCoinPanel/BG/Button");
  w.Advance(0.1f);
  EXPECT_TRUE(Panels().IsOpen(ADCoinPanel::kName));
  EXPECT_EQ(Player().Coin, before);
  host.SetAdAnswer("admob_getCoin", true);
  w.Tap("ADCoinPanel/BG/Button");
  w.world().Handle().getAdDisplayedResult("admob_getCoin_true");
  w.Advance(0.1f);
  EXPECT_EQ(Player().Coin, before + 200);
  EXPECT_FALSE(Panels().IsOpen(ADCoinPanel::kName));
}

// The coins are paid on the ad's result whatever its flag, once for each ad shown: a result of
// another placement, or the same result again, pays nothing.
TEST_F(HostShop, CoinsByAdPayOnTheAdResultWhateverItsFlagAndOnceAnAd) {
  w.Tap("HomePanel/Bottom/ShopBtn");
  w.Tap("ShopPanel/BG/CoinBar/CoinBtn");
  ASSERT_TRUE(Panels().IsOpen(ADCoinPanel::kName));
  const int before = Player().Coin;
  host.SetAdAnswer("admob_getCoin", true);
  w.Tap("ADCoinPanel/BG/Button");
  w.world().Handle().getAdDisplayedResult("admob_getUndo_true");
  EXPECT_EQ(Player().Coin, before);
  w.world().Handle().getAdDisplayedResult("admob_getCoin_false");
  w.Advance(0.1f);
  EXPECT_EQ(Player().Coin, before + 200);
  EXPECT_EQ(CoinText(), std::to_string(before + 200));  // the shop below hears the new balance
  EXPECT_FALSE(Panels().IsOpen(ADCoinPanel::kName));
  // The coin offer again, and the host repeats the old result before any new ad.
  w.Tap("ShopPanel/BG/CoinBar/CoinBtn");
  w.world().Handle().getAdDisplayedResult("admob_getCoin_true");
  w.Advance(0.1f);
  EXPECT_EQ(Player().Coin, before + 200);
  EXPECT_TRUE(Panels().IsOpen(ADCoinPanel::kName));
}

}  // namespace
}  // namespace Vesmora
