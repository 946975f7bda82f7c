#pragma once
// The break screen after a long stay in the background: a one-second pause with a filling bar,
// then it closes itself and asks for an interstitial (whose result nothing waits for).

#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;
class Scheduler;
class AndroidUnits;

class QuickBreakPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "QuickBreakPanel";
  static void Register(PanelManager& panels, Scheduler& scheduler, AndroidUnits& bridge);

  static constexpr float kSeconds = 1.0f;

  QuickBreakPanel(Scheduler& scheduler, AndroidUnits& bridge) : scheduler_(scheduler), bridge_(bridge) {}
  void OnOpen(std::shared_ptr<PanelData> data) override;
  void OnClose() override;

 private:
  Scheduler& scheduler_;
  AndroidUnits& bridge_;
};

}  // namespace Vesmora
