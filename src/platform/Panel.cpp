/*
 * Guards root and manager against null, since PanelManager sets both only after the factory has
 * built the panel.
 */
#include "platform/Panel.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"

namespace Vesmora {

bool Panel::IsVisible() const { return root_ && root_->ActiveInHierarchy(); }

void Panel::Close() {
  if (manager_) manager_->Close(*this);
}

void Panel::Hide() {
  if (root_) root_->SetActive(false);
}

void Panel::Show() {
  if (root_) root_->SetActive(true);
}

Node* Panel::Ref(std::string_view name) const {
  Node* found = root_ ? root_->FindDescendant(name) : nullptr;
  // Before a manager is set, a miss returns null without a log entry.
  if (!found && manager_)
    manager_->GetLog().Error("Panel " + name_ + ": missing reference '" + std::string(name) + "'");
  return found;
}

}  // namespace Vesmora
