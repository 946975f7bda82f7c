#pragma once
// The update prompt: optional (with a close button, its own text) or forced (no close
// button, the "not available" text). Its button only closes it: there is no store page.

#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;

struct GameUpdatePanelData final : PanelData {
  bool isShowClose = true;
};

class GameUpdatePanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "GameUpdatePanel";
  static void Register(PanelManager& panels);

  static constexpr const char* kForcedText = "The current version is not available.Please get the lastest version.";
  void OnOpen(std::shared_ptr<PanelData> data) override;
};

}  // namespace Vesmora
