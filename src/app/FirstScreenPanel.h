#pragma once
// The screen shown until the game's own screens are wired in: a background, a title and a
// button that answers a click with the "button" sound and a punch of its scale.

#include "platform/Panel.h"
#include "platform/Scheduler.h"

namespace Vesmora {

class Audio;

class FirstScreenPanel final : public Panel {
 public:
  static constexpr const char* kName = "FirstScreen";

  FirstScreenPanel(Audio& audio, Scheduler& scheduler) : audio_(audio), scheduler_(scheduler) {}
  void OnOpen(std::shared_ptr<PanelData> data) override;

 private:
  void OnButton();
  Audio& audio_;
  Scheduler& scheduler_;
  Node* button_ = nullptr;
  TweenHandle punch_;
};

}  // namespace Vesmora
