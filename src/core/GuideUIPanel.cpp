/*
 * Walks a new player through the first moves by opening one overlay for each step. OnOpen cuts the
 * mask's hole around the tube it is given, or hides the mask if there is none, and shows the text
 * that belongs to the step. Progress is driven from outside: the manager's tutorial hook passes
 * tube taps to OnTubeTapped, which closes the current step and opens the next with fresh data.
 */
#include "core/GuideUIPanel.h"

#include "core/BottleController.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/GuideController.h"
#include "platform/Engine.h"
#include "platform/HoleMask.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"

namespace Vesmora {

namespace {
constexpr float kTextGap = 60;  // between the tubes' bottom and the step text
}  // namespace

void GuideUIPanel::Register(PanelManager& panels, GameContext& ctx) {
  panels.Register(kName, kName, [&ctx] { return std::make_unique<GuideUIPanel>(ctx); });
  // Every tap on a tube passes the guide first, open or not.
  ctx.manager.tutorialHook = [&ctx](BottleController& tube) { OnTubeTapped(ctx, tube); };
}

GuideUIPanel::GuideUIPanel(GameContext& ctx) : ctx_(ctx) {}

// Gives 0 before the panel has opened, the same as the first step.
int GuideUIPanel::GuideId() const { return data_ ? data_->guideId : 0; }

void GuideUIPanel::OnOpen(std::shared_ptr<PanelData> data) {
  data_ = std::dynamic_pointer_cast<GuideUIPanelData>(data);
  if (!data_) data_ = std::make_shared<GuideUIPanelData>();
  canvas = &Root();
  while (canvas->Parent()) canvas = canvas->Parent();
  MaskNode = Ref("Mask");
  Finger = Ref("Finger");
  GuideTexts = Ref("GuideTexts");
  desc = Ref("desc");
  if (MaskNode) {
    mask_ = MaskNode->AddComponent<GuideController>(std::make_shared<HoleMaterial>(HoleShape::Rect),
                                                    std::make_shared<HoleMaterial>(HoleShape::Circle),
                                                    ctx_.engine.GetLog());
    mask_->Bind();
  }
  if (data_->guideBtn && mask_) {
    if (Finger) Finger->SetActive(false);  // the shape shows it beside the hole
    mask_->Guide(*canvas, *data_->guideBtn, GuideType::Rect);
  } else {
    if (Finger) Finger->SetActive(false);
    if (MaskNode) MaskNode->SetActive(false);
  }
  PlaceTexts();
  if (GuideTexts) {
    // The texts are picked by position, so their order under GuideTexts must match the step
    // numbers.
    for (size_t i = 0; i < GuideTexts->ChildCount(); ++i)
      GuideTexts->Child(i)->SetActive(static_cast<int>(i) == data_->guideId);
  }
}

void GuideUIPanel::PlaceTexts() {
  // Under the board's tubes, where neither the finger nor a lifted ball covers the words.
  Node* tube = data_->guideBtn;
  if (!tube) {
    const std::vector<BottleController*>& tubes = ctx_.manager.Tubes();
    if (!tubes.empty()) tube = &tubes.front()->GetNode();
  }
  if (!tube || !GuideTexts || !canvas) return;
  // Works in canvas space and converts back at the end, since tube and panel may have different
  // parents. With the tube's bottom at -300 and a text 100 high, the text's centre lands at -300 -
  // 60 - 50 = -410.
  const float bottom = canvas->WorldToLocal(tube->LocalToWorld({0, -tube->size.y / 2, 0})).y;
  const float half = GuideTexts->size.y / 2;
  GuideTexts->position.y = Root().WorldToLocal(canvas->LocalToWorld({0, bottom - kTextGap - half, 0})).y;
}

void GuideUIPanel::OnTubeTapped(GameContext& ctx, BottleController& tube) {
  PanelManager& panels = ctx.engine.Panels();
  auto* guide = panels.Find<GuideUIPanel>(GuideUIPanel::kName);
  const std::string& name = tube.GetNode().Name();
  if (guide && guide->GuideId() == 0 && name == "0") {
    const std::vector<BottleController*>& tubes = ctx.manager.Tubes();
    // With no second tube to point at, step 0 stays open.
    if (tubes.size() < 2) {
      ctx.engine.GetLog().Warning("The guide needs a board of two tubes or more");
      return;
    }
    panels.Close(GuideUIPanel::kName);
    auto next = std::make_shared<GuideUIPanelData>();
    next->guideBtn = &tubes[1]->GetNode();
    next->guideId = 1;
    panels.Open(GuideUIPanel::kName, Layer::PopUI, next);
  }
  // Looked up again because the block above may have closed the panel this pointed to. One tap
  // cannot skip a step, as the two blocks ask for different tube names.
  guide = panels.Find<GuideUIPanel>(GuideUIPanel::kName);
  if (guide && guide->GuideId() == 1 && name == "1") {
    panels.Close(GuideUIPanel::kName);
    auto last = std::make_shared<GuideUIPanelData>();
    // No target is set, so OnOpen hides the mask and the last text leaves the board free to tap.
    last->guideId = 2;
    panels.Open(GuideUIPanel::kName, Layer::PopUI, last);
  }
}

}  // namespace Vesmora
