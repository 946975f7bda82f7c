#pragma once
// The home screen between levels: the player's level and the way on to it, the daily
// calendar, skins, shop, ad removal and settings. Each normal opening runs the update check;
// opened with HomePanelData::isDaily it goes straight to the calendar instead.

#include <optional>

#include "platform/Panel.h"
#include "ui/ScreenContext.h"
#include "ui/UpdateCheck.h"

namespace Vesmora {

class PanelManager;

struct HomePanelData final : PanelData {
  bool isDaily = false;
  int dailyCollect = -1;
};

class HomePanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "HomePanel";
  static void Register(PanelManager& panels, const ScreenContext& ctx);

  explicit HomePanel(ScreenContext ctx) : ctx_(ctx) {}
  void OnOpen(std::shared_ptr<PanelData> data) override;

  // The day just won in the daily challenge, for the calendar's animation (it resets it to 0).
  int dailyCollect = -1;

 private:
  void LevelClick();
  void DailyClick();
  void OpenDialog(const char* name);
  void FitShowcase();

  ScreenContext ctx_;
  std::optional<UpdateCheck> update_;
};

}  // namespace Vesmora
