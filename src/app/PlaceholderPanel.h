#pragma once
// A plain stand-in for a screen that is not built yet: a title over a dimmed backdrop that a
// tap closes, and optionally one action button (the level-won screen's "Continue", the home
// screen's "LevelBtn") so that play goes on.

#include <functional>
#include <string>

#include "platform/Panel.h"

namespace Vesmora {

class PlaceholderPanel final : public Panel {
 public:
  // `action` empty: no action button.
  PlaceholderPanel(std::string title, std::string actionName, std::function<void()> action);
  void OnOpen(std::shared_ptr<PanelData> data) override;

 private:
  std::string title_;
  std::string actionName_;
  std::function<void()> action_;
};

}  // namespace Vesmora
