#include "app/FirstScreenPanel.h"

#include "platform/Audio.h"
#include "platform/Node.h"

namespace Vesmora {

void FirstScreenPanel::OnOpen(std::shared_ptr<PanelData>) {
  button_ = Ref("Button");
  if (!button_) return;
  if (!button_->button) button_->button.emplace();
  button_->button->onClick = [this] { OnButton(); };
}

void FirstScreenPanel::OnButton() {
  audio_.Play("button");
  // A punch measures from where the scale is when it starts: finish the last one first so
  // quick clicks do not leave the button grown.
  punch_.Kill(true);
  TweenPtr punch = tween::PunchScale(*button_, {0.15f, 0.15f, 0}, 0.3f, 6, 0.5f);
  punch_ = TweenHandle(punch);
  scheduler_.Play(std::move(punch));
}

}  // namespace Vesmora
