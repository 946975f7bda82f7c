// The first level's guide overlay, played as a new player plays it: through taps on the real
// tubes, with the mask refusing every tap outside its hole.
#include <gtest/gtest.h>

#include <memory>

#include "core/BottleController.h"
#include "core/GameManager.h"
#include "core/GamePanel.h"
#include "core/GuideController.h"
#include "core/GuideUIPanel.h"
#include "platform/Engine.h"
#include "platform/HoleMask.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Prefs.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

// Tubes are named by their index and level 1 has a single row, so kTube + "1" is the path of the
// second tube.
const std::string kTube = "GamePanel/Center/AreaCenter/";

GuideUIPanel* Guide(TestWorld& w) { return w.engine().Panels().Find<GuideUIPanel>(GuideUIPanel::kName); }

// False covers a missing node as well as one that is inactive itself or through a parent.
bool Shown(TestWorld& w, const std::string& path) {
  Node* n = w.Find(path);
  return n && n->ActiveInHierarchy();
}

const char* Selected(TestWorld& w) {
  GameManager& m = w.world().Manager();
  BottleController* b = m.TubeAt(m.FirstBottle);
  return b ? b->GetNode().Name().c_str() : "none";
}

TEST(Guide, ANewPlayerIsLedThroughTheFirstMoveAndOnlyTheLitTubeTakesTaps) {
  TestWorldOptions o;
  o.start = true;
  TestWorld w(o);
  w.Advance(0.2f);
  EXPECT_EQ(Guide(w), nullptr) << "the overlay waits 0.3 s after the board is built";
  w.Advance(0.2f);
  ASSERT_NE(Guide(w), nullptr);
  EXPECT_EQ(Guide(w)->GuideId(), 0);
  EXPECT_TRUE(Shown(w, "GuideUIPanel/GuideTexts/Step0"));
  EXPECT_FALSE(Shown(w, "GuideUIPanel/GuideTexts/Step1"));
  EXPECT_TRUE(Shown(w, "GuideUIPanel/Finger"));

  // Step 0: only tube 0 can be tapped.
  for (const char* other : {"1", "2", "4"}) {
    // Tap returns the node that took the tap, so getting the mask back means the tube was never
    // reached.
    EXPECT_EQ(w.Tap(kTube + other), w.Find("GuideUIPanel/Mask")) << other;
    EXPECT_STREQ(Selected(w), "none");
  }
  EXPECT_EQ(w.Tap(kTube + "0"), w.Find(kTube + "0"));
  EXPECT_STREQ(Selected(w), "0");
  ASSERT_NE(Guide(w), nullptr);
  EXPECT_EQ(Guide(w)->GuideId(), 1);
  EXPECT_TRUE(Shown(w, "GuideUIPanel/GuideTexts/Step1"));
  EXPECT_FALSE(Shown(w, "GuideUIPanel/GuideTexts/Step0"));
  // The finger follows the hole to tube 1.
  const Vec2 tube1 = CenterOf(*w.Find(kTube + "1"));
  EXPECT_NEAR(w.Find("GuideUIPanel/Finger")->position.x, tube1.x + 50, 0.5f);

  // Step 1: tube 0 is now outside the hole.
  w.Advance(0.5f);
  // A second tap on a selected tube would unselect it. The selection staying at "0" therefore
  // shows that the mask stopped the tap.
  EXPECT_EQ(w.Tap(kTube + "0"), w.Find("GuideUIPanel/Mask"));
  EXPECT_STREQ(Selected(w), "0");
  EXPECT_EQ(w.Tap(kTube + "1"), w.Find(kTube + "1"));
  EXPECT_STREQ(Selected(w), "none");
  EXPECT_EQ(w.Colours(1), (std::vector<int>{0, 0, 0, 0}));

  // Step 2: the last text stays, nothing is darkened or blocked.
  ASSERT_NE(Guide(w), nullptr);
  EXPECT_EQ(Guide(w)->GuideId(), 2);
  EXPECT_TRUE(Shown(w, "GuideUIPanel/GuideTexts/Step2"));
  EXPECT_FALSE(Shown(w, "GuideUIPanel/Mask"));
  EXPECT_FALSE(Shown(w, "GuideUIPanel/Finger"));
  w.Advance(0.5f);
  // The taps work in pairs, 2 to 0 and then 3 to 2, and these two moves finish the board. The
  // waits let the balls land.
  for (const char* tap : {"2", "0", "3", "2"}) {
    EXPECT_EQ(w.Tap(kTube + tap), w.Find(kTube + tap)) << tap;
    w.Advance(0.5f);
  }
  w.Advance(1.5f);

  // The win ends the tutorial for good.
  EXPECT_EQ(Guide(w), nullptr);
  EXPECT_EQ(w.world().Model().Data().GuideId, 1);
  w.Advance(3.0f);  // the won screen's slider, then its Continue
  ASSERT_EQ(w.Tap("WinPanel/Bottom/Continue"), w.Find("WinPanel/Bottom/Continue"));
  w.Advance(1.0f);
  EXPECT_EQ(w.world().Model().Data().CurrentLevel, 2);
  EXPECT_EQ(Guide(w), nullptr);
}

TEST(Guide, QuittingDuringTheTutorialStartsItAgainAtStepZero) {
  TestWorldOptions o;
  o.start = true;
  TestWorld w(o);
  w.Advance(0.5f);
  w.Tap(kTube + "0");
  ASSERT_EQ(Guide(w)->GuideId(), 1);
  // Quitting writes the player record, which the second world then starts from. The overlay was at
  // step 1, but the stored GuideId changes only with the win, so the guide begins again at 0.
  w.world().OnQuit();
  TestWorldOptions again;
  again.start = true;
  again.storedRecord = *w.engine().GetPrefs().Get("PlayerData");
  TestWorld next(again);
  next.Advance(0.5f);
  ASSERT_NE(Guide(next), nullptr);
  EXPECT_EQ(Guide(next)->GuideId(), 0);
}

// A 130 x 530 target: the immediate hole is 50 wider, the animated one ends at the target's
// own half width; the finger sits 50 right of the centre.
TEST(Guide, TheHoleIsSizedFromTheTargetsCornersOnTheCanvas) {
  TestWorld w;
  Node* target = w.engine().Canvas().CreateChild("Target");
  target->position = {-200, 150, 0};
  target->size = {130, 530};
  target->button.emplace();
  auto data = std::make_shared<GuideUIPanelData>();
  data->guideBtn = target;
  w.engine().Panels().Open(GuideUIPanel::kName, Layer::PopUI, data);
  GuideController* mask = Guide(w)->Mask();
  ASSERT_NE(mask, nullptr);
  const HoleMaterial& m = *mask->rectMat;
  EXPECT_EQ(m.GetVector("_Center"), (Vec4{-200, 150, 0, 0}));
  EXPECT_FLOAT_EQ(m.GetFloat("_SliderX"), 115);
  EXPECT_FLOAT_EQ(m.GetFloat("_SliderY"), 265);
  Node* finger = w.Find("GuideUIPanel/Finger");
  EXPECT_FLOAT_EQ(finger->position.x, -150);
  EXPECT_FLOAT_EQ(finger->position.y, 150);
  // Taps: inside the target they fall through to it, outside the mask takes them.
  EXPECT_EQ(HitTest(w.engine().Canvas(), {-200 + 60, 150 + 260}), target);
  EXPECT_EQ(HitTest(w.engine().Canvas(), {-200 + 70, 150}), w.Find("GuideUIPanel/Mask"));

  mask->Guide(w.engine().Canvas(), *target, GuideType::Rect, 2.f, 1.f);
  EXPECT_FLOAT_EQ(m.GetFloat("_SliderX"), 130);
  w.Advance(0.5f);
  EXPECT_NEAR(m.GetFloat("_SliderX"), 97.5f, 1.2f);
  EXPECT_NEAR(m.GetFloat("_SliderY"), 397.5f, 5.f);
  w.Advance(0.6f);
  EXPECT_FLOAT_EQ(m.GetFloat("_SliderX"), 65);
  EXPECT_FLOAT_EQ(m.GetFloat("_SliderY"), 265);

  mask->Guide(w.engine().Canvas(), *target, GuideType::Circle);
  EXPECT_EQ(mask->mask->material, mask->circleMat);
  EXPECT_NEAR(mask->circleMat->GetFloat("_Slider"), std::sqrt(65.f * 65.f + 265.f * 265.f), 0.01f);
}

TEST(Guide, AMaskWithoutItsMaterialsSaysSoAndCutsNoHole) {
  TestWorld w;
  std::vector<std::string> errors;
  w.engine().GetLog().AddSink([&](const LogRecord& r) {
    if (r.kind == LogKind::Error) errors.push_back(r.text);
  });
  Node* node = w.engine().Canvas().CreateChild("Mask");
  // Only the rectangle material is missing; the circle one is given.
  auto* c = node->AddComponent<GuideController>(nullptr, std::make_shared<HoleMaterial>(HoleShape::Circle),
                                                w.engine().GetLog());
  c->Bind();
  EXPECT_EQ(errors, std::vector<std::string>{"材质未赋值"});
  Node* target = w.engine().Canvas().CreateChild("Target");
  c->Guide(w.engine().Canvas(), *target, GuideType::Circle);
  // A circle was asked for and its material exists, yet none is set: one missing material turns
  // off both shapes.
  EXPECT_EQ(c->mask->material, nullptr);
}

}  // namespace
}  // namespace Vesmora
