/*
 * Runs the bar and the closing timer side by side for the same kSeconds, and requests the
 * advertisement from OnClose.
 */
#include "ui/QuickBreakPanel.h"

#include "bridge/AndroidUnits.h"
#include "bridge/GameAdTagConst.h"
#include "platform/PanelManager.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"

namespace Vesmora {

void QuickBreakPanel::Register(PanelManager& panels, Scheduler& scheduler, AndroidUnits& bridge) {
  panels.Register(kName, kName, [&scheduler, &bridge] { return std::make_unique<QuickBreakPanel>(scheduler, bridge); });
}

void QuickBreakPanel::OnOpen(std::shared_ptr<PanelData>) {
  if (Node* slider = Ref("Slider")) {
    // The node may lack a slider part, so one is created before its value is set.
    if (!slider->slider) slider->slider.emplace();
    slider->slider->value = 0;
    scheduler_.Play(tween::SliderFill(*slider, 1.0f, kSeconds));
  }
  // Stands outside the slider test, so the screen closes even without a bar.
  scheduler_.Delay(Life(), kSeconds, [this] { Close(); });
}

void QuickBreakPanel::OnClose() { bridge_.ShowAD(GameAdTagConst::CutBackground, GameAdTagConst::TypeInterstitial); }

}  // namespace Vesmora
