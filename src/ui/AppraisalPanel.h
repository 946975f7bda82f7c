#pragma once
// The rating dialog: one to five stars (five until one is pressed); four or five hand the
// player to the platform's in-app review, which answers through ReviewResult ("1": done).
// Three or fewer just close it.

#include "platform/Panel.h"
#include "ui/ScreenContext.h"

namespace Vesmora {

class PanelManager;

class AppraisalPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "AppraisalPanel";
  static void Register(PanelManager& panels, const ScreenContext& ctx);

  static constexpr int kStars = 5;

  explicit AppraisalPanel(ScreenContext ctx) : ctx_(ctx) {}
  void OnOpen(std::shared_ptr<PanelData> data) override;

  int star = kStars;

 private:
  void StarClick(int k);
  void RateClick();

  ScreenContext ctx_;
};

}  // namespace Vesmora
