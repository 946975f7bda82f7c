#pragma once
// The update prompt: optional (with a close button, its own text) or forced (no close
// button, the "not available" text). Its button only closes it: there is no store page.

#include "platform/Panel.h"

namespace Vesmora {

class GameUpdatePanel final : public Panel {
 public:
  static constexpr const char* kForcedText = "The current version is not available.Please get the lastest version.";
  void OnOpen(std::shared_ptr<PanelData> data) override;
};

}  // namespace Vesmora
