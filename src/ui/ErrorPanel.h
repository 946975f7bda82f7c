#pragma once
// What the player sees instead of a blank screen when the game cannot be played: the content
// is broken or the stored record names a level that cannot be built. A centred plate with a
// title and the reason; nothing to tap, since there is nothing the game could go on with.

#include <memory>
#include <string>

#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;

struct ErrorPanelData final : PanelData {
  std::string msg;
};

class ErrorPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "ErrorPanel";
  static void Register(PanelManager& panels);

  static constexpr const char* kTitle = "The game cannot start";
  void OnOpen(std::shared_ptr<PanelData> data) override;
};

}  // namespace Vesmora
