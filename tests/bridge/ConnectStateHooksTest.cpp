/*
 * Checks the wiring that ConnectStateHooks sets up between the game state and the bridge: a pause
 * becomes an analytics event, a bought ad removal hides the banner, and a shake reaches both
 * device and host. Tests act on the model, the bus or the sounds and look for the effect on the
 * other side.
 */
#include "bridge/ConnectStateHooks.h"

#include "BridgeFixture.h"
#include "platform/SilentAudio.h"
#include "platform/Clock.h"
#include "platform/Prefs.h"
#include "state/AudioManager.h"
#include "state/GameModel.h"
#include "state/PlayerDataJson.h"

namespace Vesmora {
namespace {

class ConnectStateHooksTest : public BridgeFixture {
 protected:
  // The base fixture is complete by now, so units and report can be handed over.
  ConnectStateHooksTest() {
    model.LoadData();
    ConnectStateHooks(model, sounds, units, report);
  }
  // The model keeps a reference to these preferences, so they must be declared before it; the
  // in-memory database gives each test an empty store.
  std::unique_ptr<Prefs> prefs = OpenSqlitePrefs(":memory:", log);
  Clock clock;
  GameModel model{bus, *prefs, log, clock};
  SilentAudio audio;
  AudioManager sounds{audio, model};
};

TEST_F(ConnectStateHooksTest, PauseReportsLevelOutAsAnIntTextBeforeSaving) {
  model.Data().CurrentLevel = 31;
  model.OnAppPause();
  EXPECT_EQ(report.TakeEvents(), (std::vector<AnalyticsEvent>{{"level_out", {"level"}, {"31"}, {"1"}}}));
  EXPECT_EQ(ReadPlayerData(*prefs->Get(GameModel::kPrefKey)).data.CurrentLevel, 31);
}

TEST_F(ConnectStateHooksTest, RemovingAdsHidesTheBannerAndShakeVibrates) {
  OnAndroid();
  bus.Send(Id(GameEvent::BuyProductSuccessed), {EventArg("remove_ad")});
  EXPECT_TRUE(model.Data().NoADS);
  EXPECT_EQ(HostCalls("hiddenBanner"), std::vector<std::string>{"admob_banner"});

  sounds.Shake();
  EXPECT_EQ(device.TakeVibrations(), 1);
  EXPECT_EQ(HostCalls("StartShortVibrate").size(), 1u);
}

}  // namespace
}  // namespace Vesmora
