// A player out of undos taps the undo button; the Java host shows the rewarded ad and, from
// its own thread, reports it watched; on the next frame the game pays the five undos.

#include <algorithm>

#include "JavaVm.h"
#include "JniFixture.h"
#include "core/GamePanel.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

using Testing::Script;
using Testing::TakeJavaCalls;

Node* TapNamed(TestWorld& w, const std::string& panel, const std::string& name) {
  Node* root = w.Find(panel);
  Node* node = root ? root->FindDescendant(name) : nullptr;
  if (!node) return nullptr;
  return Tap(w.engine().Canvas(), CenterOf(*node));
}

TEST(JniAdScenario, TheHostAnswersTheUndoAdAndTheGamePaysIt) {
  Script("reset", "");
  Script("adsShown", "admob_getUndo");
  Script("answerAds", "true");
  Log hostLog;
  hostLog.SetEcho(false);
  JniHost jni(Testing::Vm(), hostLog, TestHostOptions());
  TestWorldOptions o;
  o.start = true;
  o.storedRecord = R"({"CurrentLevel":12,"GuideId":1})";
  o.host = &jni;
  TestWorld w(o);
  jni.InstallIn(w.engine().Host());
  ASSERT_TRUE(jni.StartReceiving());
  w.Advance(0.5f);
  const std::vector<std::string> startUp = TakeJavaCalls();
  EXPECT_NE(std::find(startUp.begin(), startUp.end(), "showBanner(Activity main, String admob_banner)"),
            startUp.end());

  ASSERT_NE(TapNamed(w, "HomePanel", "LevelBtn"), nullptr);
  w.Advance(1.f);
  ASSERT_NE(w.Screen(), nullptr);
  PlayerData& player = w.world().Model().Data();
  player.UndosLeft = 0;
  TakeJavaCalls();

  Node* hit = TapNamed(w, "GamePanel", "UndoBtn");
  ASSERT_NE(hit, nullptr);
  const std::vector<std::string> calls = TakeJavaCalls();  // the button's vibration, then the ad
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "showInterstitialOrRewardAd(Activity main, String admob_getUndo)");
  EXPECT_EQ(player.UndosLeft, 0) << "the answer waits for the next frame";
  w.Advance(1.f / 60.f);
  EXPECT_EQ(player.UndosLeft, 5);
  w.Advance(0.5f);
  EXPECT_EQ(player.UndosLeft, 5) << "paid once";
  EXPECT_EQ(Testing::TakeVmOutput().find("WARNING"), std::string::npos);
}

}  // namespace
}  // namespace Vesmora
