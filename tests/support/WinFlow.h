#pragma once
// A headless game that wins levels the way a player does: a one-move board, two taps on its
// tubes, then the won screen's own buttons. Shared by the tests of the screens between levels.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "bridge/NativeHost.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Prefs.h"
#include "state/GameModel.h"
#include "meta/WinPanel.h"
#include "state/PlayerData.h"
#include "state/PlayerDataJson.h"
#include "support/BoardFixtures.h"
#include "support/TestWorld.h"

namespace Vesmora {

class WinFlow : public ::testing::Test {
 protected:
  WinFlow() { Fresh(); }
  // A new game; with a host the start-up runs too, so that the host's callbacks are received.
  void Fresh(TestWorldOptions options = {}) {
    world_.reset();
    if (options.host) options.start = true;
    world_ = std::make_unique<TestWorld>(options);
  }
  TestWorld& W() { return *world_; }
  static TestWorldOptions WithHost(NativeHost* host) {
    TestWorldOptions o;
    o.host = host;
    return o;
  }
  static TestWorldOptions WithTables(const std::string& dir) {
    TestWorldOptions o;
    o.tablesDir = dir;
    return o;
  }
  PlayerData& P() { return W().world().Model().Data(); }
  PanelManager& Panels() { return W().engine().Panels(); }
  bool Open(const char* name) { return Panels().IsOpen(name); }
  bool Visible(const char* name) {
    Panel* p = Panels().Find(name);
    return p && p->IsVisible();
  }
  bool Shown(const std::string& path) {
    Node* n = W().Find(path);
    return n && n->ActiveInHierarchy();
  }
  std::string Text(const std::string& path) {
    Node* n = W().Find(path);
    return n && n->text ? n->text->text : std::string("<none>");
  }
  void Advance(float seconds) { W().Advance(seconds); }
  // Taps a node that must take the tap itself (not a cover over it, not nothing).
  void TapOn(const std::string& path) {
    Node* target = W().Find(path);
    ASSERT_NE(target, nullptr) << path;
    ASSERT_TRUE(target->ActiveInHierarchy()) << path << " is hidden";
    Node* hit = W().Tap(path);
    ASSERT_EQ(hit, target) << "the tap on " << path << " went to " << (hit ? hit->Path() : "nothing");
  }
  // The record as the preference store holds it now.
  PlayerData Saved() {
    auto text = W().engine().GetPrefs().Get("PlayerData");
    return text ? ReadPlayerData(*text).data : PlayerData{};
  }
  std::vector<std::string> Sounds() { return W().engine().GetAudio().TakePlayed(); }

  // Plays level `level` (tubes of `height`) on a one-move board with the coin slider at
  // `slider`, wins it by two taps and waits until the won screen opens.
  void WinLevel(int level, int slider, int height = 4) {
    P().CurrentLevel = level;
    P().GuideId = 1;
    P().WinCoinSlider = slider;
    std::vector<int> full(static_cast<size_t>(height - 1), 0);
    W().PlayBoard(RowsOf({full, {0}}), 2, height);
    Advance(0.5f);
    TapOn("GamePanel/Center/AreaCenter/1");
    TapOn("GamePanel/Center/AreaCenter/0");
    for (int i = 0; i < 300 && !Open(WinPanel::kName); ++i) W().engine().Step(1.f / 60.f);
    ASSERT_TRUE(Open(WinPanel::kName)) << "the won screen did not open";
    Sounds();
  }

 private:
  std::unique_ptr<TestWorld> world_;
};

}  // namespace Vesmora
