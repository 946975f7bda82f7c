/*
 * Shows the update prompt in its optional or forced form, chosen once on opening from the data
 * record.
 */
#include "ui/GameUpdatePanel.h"

#include "platform/PanelManager.h"
#include "platform/Node.h"

namespace Vesmora {

void GameUpdatePanel::Register(PanelManager& panels) {
  panels.Register(kName, kName, [] { return std::make_unique<GameUpdatePanel>(); });
}

void GameUpdatePanel::OnOpen(std::shared_ptr<PanelData> data) {
  auto record = std::dynamic_pointer_cast<GameUpdatePanelData>(data);
  // Opened without a record, or with one of another type, the prompt is the optional one.
  const bool showClose = !record || record->isShowClose;
  SetShown(Ref("CloseButton"), showClose);
  if (!showClose) SetText(Ref("Desc"), kForcedText);
  OnClick(Ref("CloseButton"), [this] { Close(); });
  OnClick(Ref("Button"), [this] { Close(); });
}

}  // namespace Vesmora
