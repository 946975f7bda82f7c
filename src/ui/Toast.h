#pragma once
// A short message (ToastData::msg) shown for 1.5 seconds; then it asks for the "admob_buyprop"
// interstitial, whose result nothing waits for, and closes. It takes no taps: what lies below
// stays usable, and a screen that must not act twice asks whether a toast is open.

#include <string>

#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;
class Scheduler;
class AndroidUnits;

struct ToastData final : PanelData {
  std::string msg;
  // A notice about the saved game: it stays longer to be read, and no advertisement follows it.
  bool notice = false;
};

class Toast final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "Toast";
  static void Register(PanelManager& panels, Scheduler& scheduler, AndroidUnits& bridge);

  static constexpr float kSeconds = 1.5f;
  static constexpr float kNoticeSeconds = 4.f;

  Toast(Scheduler& scheduler, AndroidUnits& bridge) : scheduler_(scheduler), bridge_(bridge) {}
  void OnOpen(std::shared_ptr<PanelData> data) override;

 private:
  Scheduler& scheduler_;
  AndroidUnits& bridge_;
};

}  // namespace Vesmora
