// The flying coins: when each coin launches and lands, its sound, the pool that reuses coins,
// a new instance every opening, and the panel's own end.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "meta/MovePanel.h"
#include "meta/MoveStarPool.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

// Runs flights in a test world and checks them against the clock. The fixture puts a start and an
// end node under one stage, opens the panel with them, then steps 60 frames a second and records
// when each coin sound plays. Coins appear as active children of the stage, so launches and
// landings can be counted there. The last test works the pool alone, on a bare node without an
// engine.
class FlyingCoins : public ::testing::Test {
 protected:
  FlyingCoins() {
    stage = w.engine().Canvas().CreateChild("Stage");
    from = stage->CreateChild("From");
    from->position = Vec3{-200, -300, 0};
    to = stage->CreateChild("To");
    to->position = Vec3{300, 800, 0};
  }
  // The body runs before the members are destroyed, so the world is still alive when the stage
  // goes.
  ~FlyingCoins() override { stage->Destroy(); }
  MovePanel* Fly(int count) {
    auto data = std::make_shared<MovePanelData>();
    data->StartObj = from;
    data->EndObj = to;
    data->flyCount = count;
    return w.engine().Panels().Open<MovePanel>(MovePanel::kName, Layer::PopUI, data);
  }
  int OpenFlights() {
    int n = 0;
    for (const PanelInfo& p : w.engine().Panels().List()) n += p.name == MovePanel::kName;
    return n;
  }
  int Flying() {
    int n = 0;
    // rfind from position 0 matches only at the start of the name, which leaves out From and To.
    for (auto& c : stage->Children()) n += c->ActiveSelf() && c->Name().rfind("Coin", 0) == 0;
    return n;
  }
  // Steps frame by frame for `seconds`, noting the time of every coin sound.
  std::vector<float> Landings(float seconds) {
    std::vector<float> at;
    // Rounded, because truncating a float product just under a whole number would drop a frame.
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int f = 1; f <= frames; ++f) {
      w.engine().Step(1.f / 60.f);
      for (const std::string& s : w.engine().GetAudio().TakePlayed())
        if (s == "getCoin") at.push_back(static_cast<float>(f) / 60.f);
    }
    return at;
  }
  TestWorld w;
  Node* stage = nullptr;
  Node* from = nullptr;
  Node* to = nullptr;
};

TEST_F(FlyingCoins, EightCoinsLaunchAPartAndLandOnePerSoundThenThePanelCloses) {
  MovePanel* panel = Fly(8);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Flying(), 1) << "the first coin leaves at once";
  // Launches fall at 0, 0.15 ... 1.05 s, so by 1.1 s the eighth is out and the first landing, at
  // 1.75 s, is still ahead.
  const std::vector<float> first = Landings(1.1f);
  EXPECT_EQ(Flying(), 8) << "one more every 0.15 s";
  EXPECT_TRUE(first.empty());
  // Times restart at zero with each call, hence the 1.1 added back below; the last landing, at 2.1
  // s, falls inside this window.
  const std::vector<float> landed = Landings(1.2f);
  ASSERT_EQ(landed.size(), 8u);
  for (size_t i = 0; i < landed.size(); ++i)
    EXPECT_NEAR(landed[i] + 1.1f, 1.75f + 0.05f * static_cast<float>(i), 1.5f / 60.f) << "coin " << i;
  Landings(0.3f);
  EXPECT_EQ(Flying(), 0) << "landed coins go back to the pool";
  EXPECT_EQ(panel->Pool()->Made(), 8u);
  EXPECT_EQ(panel->Pool()->Idle(), 8u);
  Landings(3.5f);  // 6.1 s
  EXPECT_EQ(OpenFlights(), 1);
  Landings(0.15f);
  EXPECT_EQ(OpenFlights(), 0);
  w.engine().Step(1.f / 60.f);
  // The two left are From and To.
  EXPECT_EQ(stage->ChildCount(), 2u) << "the pool takes its coins with it";
}

TEST_F(FlyingCoins, EachOpeningIsANewFlightOfItsOwn) {
  MovePanel* a = Fly(8);
  Landings(0.3f);
  MovePanel* b = Fly(3);
  ASSERT_NE(a, b);
  EXPECT_EQ(OpenFlights(), 2);
  // The older flight is 2.8 s old by the end, past its last landing at 2.1 s, so 8 + 3 sounds are
  // heard.
  EXPECT_EQ(Landings(2.5f).size(), 11u);
  EXPECT_EQ(a->Pool()->Made(), 8u);
  EXPECT_EQ(b->Pool()->Made(), 3u);
}

TEST_F(FlyingCoins, NoCoinsOrAnEndThatGoesOnlyEndTheFlight) {
  Fly(0);
  // Both closing times fit 5 s plus 0.15 s a coin: 5.0 s for none, 6.2 s for eight.
  EXPECT_TRUE(Landings(4.9f).empty());
  EXPECT_EQ(OpenFlights(), 1);
  Landings(0.2f);
  EXPECT_EQ(OpenFlights(), 0);
  // The end object's screen closes mid-flight: the panel stops launching and closes.
  Fly(8);
  // Three coins are out by now (0, 0.15 and 0.3 s); the fourth would be due at 0.45 s.
  Landings(0.4f);
  to->Destroy();
  to = nullptr;
  EXPECT_TRUE(Landings(0.3f).empty());
  EXPECT_EQ(OpenFlights(), 0);
}

TEST(MoveStarPool, ReusesIdleCoinsAndCopiesOnlyWhenNoneIsLeft) {
  Node root("Pool");
  Node* tmpl = root.CreateChild("MoveCoin");
  auto* pool = root.AddComponent<MoveStarPool>();
  pool->Init();
  EXPECT_FALSE(tmpl->ActiveSelf());
  Node* a = pool->GetMoveObj();
  Node* b = pool->GetMoveObj();
  ASSERT_TRUE(a && b && a != b);
  EXPECT_TRUE(a->ActiveSelf());
  // Changed on purpose, so that the reset on return shows.
  a->scale = Vec3{1.3f, 1.3f, 1};
  a->position = Vec3{5, 6, 0};
  pool->ReturnMoveStar(*a);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->position.x, 0);
  EXPECT_EQ(a->scale.x, 1);
  EXPECT_EQ(pool->GetMoveObj(), a);
  EXPECT_EQ(pool->Made(), 2u);
  // The only idle coin was just handed out again and b is still in use, so this call has to make a
  // third.
  EXPECT_NE(pool->GetMoveObj(), b);
  EXPECT_EQ(pool->Made(), 3u);
}

}  // namespace
}  // namespace Vesmora
