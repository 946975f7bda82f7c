/*
 * Sets up the update prompt from its record and wires both buttons to close it.
 */
#include "ui/GameUpdatePanel.h"

#include "state/PanelRecords.h"
#include "ui/ViewParts.h"

namespace Vesmora {

void GameUpdatePanel::OnOpen(std::shared_ptr<PanelData> data) {
  auto record = std::dynamic_pointer_cast<GameUpdatePanelData>(data);
  // Without a record the prompt counts as optional and can be closed.
  const bool showClose = !record || record->isShowClose;
  view::SetShown(Ref("CloseButton"), showClose);
  if (!showClose) view::SetText(Ref("Desc"), kForcedText);
  view::OnClick(Ref("CloseButton"), [this] { Close(); });
  view::OnClick(Ref("Button"), [this] { Close(); });
}

}  // namespace Vesmora
