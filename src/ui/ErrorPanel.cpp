#include "ui/ErrorPanel.h"

#include "platform/PanelManager.h"
#include "platform/Node.h"

namespace Vesmora {

void ErrorPanel::Register(PanelManager& panels) {
  panels.Register(kName, kName, [] { return std::make_unique<ErrorPanel>(); });
}

void ErrorPanel::OnOpen(std::shared_ptr<PanelData> data) {
  auto error = std::dynamic_pointer_cast<ErrorPanelData>(data);
  SetText(Ref("Title"), kTitle);
  // The message breaks at blanks to the width of its box (its template says so), and shrinks
  // when a long one would run out of it.
  SetText(Ref("Message"), error ? error->msg : std::string());
  auto bind = [this](const char* name, std::function<void()> action) {
    Node* button = Ref(name);
    if (!button) return;
    button->SetActive(static_cast<bool>(action));
    if (action) OnClick(button, std::move(action));
  };
  bind("TryAgainBtn", error ? error->retry : nullptr);
  bind("QuitBtn", error ? error->quit : nullptr);
}

}  // namespace Vesmora
