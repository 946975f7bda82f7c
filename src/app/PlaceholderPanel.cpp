/*
 * Fills a generic screen with the values given to the constructor. Opening it sets the title,
 * makes the backdrop close it, and either hides the action node or turns it into a renamed button.
 */
#include "app/PlaceholderPanel.h"

#include "platform/Node.h"

namespace Vesmora {

PlaceholderPanel::PlaceholderPanel(std::string title, std::string actionName, std::function<void()> action)
    : title_(std::move(title)), actionName_(std::move(actionName)), action_(std::move(action)) {}

// A node that is not found is skipped, and a button part is created where the node has none.
void PlaceholderPanel::OnOpen(std::shared_ptr<PanelData>) {
  if (Node* title = Ref("Title"); title && title->text) title->text->text = title_;
  if (Node* backdrop = Ref("Backdrop")) {
    if (!backdrop->button) backdrop->button.emplace();
    backdrop->button->onClick = [this] { Close(); };
  }
  Node* action = Ref("Action");
  if (!action) return;
  if (!action_) {
    action->SetActive(false);
    return;
  }
  action->SetName(actionName_);
  if (!action->button) action->button.emplace();
  action->button->onClick = [this] {
    // Copy first: the action may close this panel.
    auto run = action_;
    // Closing comes before the action, so a screen the action opens comes up after this one was
    // told to close.
    Close();
    run();
  };
}

}  // namespace Vesmora
