#pragma once
// The settings dialog: sound and vibration switches (the player record flips them on their
// events), the player id and version, the rating dialog, the feedback mail, the terms and
// privacy pages, and, inside a level only (SettingDialogData::ShowHomeBtn), the way home.

#include "platform/Panel.h"
#include "ui/ScreenContext.h"

namespace Vesmora {

class PanelManager;

struct SettingDialogData final : PanelData {
  bool ShowHomeBtn = false;
};

class SettingDialog final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "SettingDialog";
  static void Register(PanelManager& panels, const ScreenContext& ctx);

  explicit SettingDialog(ScreenContext ctx) : ctx_(ctx) {}
  void OnOpen(std::shared_ptr<PanelData> data) override;

 private:
  void RefreshMarks();
  void VoiceClick();
  void VibrationClick();
  void FastMovesClick();
  void HomeClick();
  void RateClick();
  void FeedbackClick();

  ScreenContext ctx_;
};

}  // namespace Vesmora
