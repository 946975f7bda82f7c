#pragma once
// What the player sees instead of a blank screen when the game cannot be played: the content
// is broken or the stored record names a level that cannot be built. A centred plate with a
// title, a plain sentence (the technical reason goes to standard error, not here) and a way
// out: Try again and Quit, each shown when the game gave it an action.

#include <functional>
#include <memory>
#include <string>

#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;

struct ErrorPanelData final : PanelData {
  std::string msg;              // said to the player
  std::function<void()> retry;  // Try again
  std::function<void()> quit;   // Quit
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
