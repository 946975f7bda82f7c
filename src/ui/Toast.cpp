#include "ui/Toast.h"

#include "bridge/AndroidUnits.h"
#include "bridge/GameAdTagConst.h"
#include "platform/PanelManager.h"
#include "platform/Scheduler.h"
#include "platform/Node.h"

namespace Vesmora {

void Toast::Register(PanelManager& panels, Scheduler& scheduler, AndroidUnits& bridge) {
  panels.Register(kName, kName, [&scheduler, &bridge] { return std::make_unique<Toast>(scheduler, bridge); });
}

void Toast::OnOpen(std::shared_ptr<PanelData> data) {
  auto record = std::dynamic_pointer_cast<ToastData>(data);
  SetText(Ref("Text"), record ? record->msg : std::string());
  const bool notice = record && record->notice;
  // A notice stays in front of the dialogs that open after it (the won screen, the first
  // level's guide), which would hide or dim it.
  if (notice) StayInFront();
  scheduler_.Delay(Life(), notice ? kNoticeSeconds : kSeconds, [this, notice] {
    if (!notice) bridge_.ShowAD(GameAdTagConst::buyProp, GameAdTagConst::TypeInterstitial);
    Close();
  });
}

}  // namespace Vesmora
