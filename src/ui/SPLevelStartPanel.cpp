/*
 * Offers a special level with two ways on: play starts it, skip reports the refusal and starts the
 * next normal level. Both end in StartNormal when there is no special level to play, and both
 * share done_, so one opening leads to one start.
 */
#include "ui/SPLevelStartPanel.h"

#include <string>
#include <vector>

#include "bridge/EventParamType.h"
#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/GameFireBaseReport.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "ui/HomePanel.h"

namespace Vesmora {

// The context is captured by reference and must outlive the registration.
void SPLevelStartPanel::Register(PanelManager& panels, GameContext& ctx) {
  panels.Register(kName, kName, [&ctx] { return std::make_unique<SPLevelStartPanel>(ctx); });
}

void SPLevelStartPanel::OnOpen(std::shared_ptr<PanelData> data) {
  auto record = std::dynamic_pointer_cast<SPLevelStartPanelData>(data);
  // 0 stands for no special level, and PlayClick then goes straight to StartNormal.
  spId_ = record ? record->SPId : 0;
  if (!record) ctx_.engine.GetLog().Error("SPLevelStartPanel opened without a special level; play starts the next level");
  OnClick(Ref("PlayBtn"), [this] { PlayClick(); });
  OnClick(Ref("SkipBtn"), [this] { SkipClick(); });
}

void SPLevelStartPanel::PlayClick() {
  // A second press, or a press on the other button, would start another level or report a skip
  // after play.
  if (done_) return;
  done_ = true;
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  // A special level missing from its table falls back to the next normal level.
  if (spId_ == 0 || !ctx_.manager.StartLevel(true, spId_)) StartNormal();
  Close();
}

void SPLevelStartPanel::SkipClick() {
  if (done_) return;
  done_ = true;
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  ctx_.report.ReportEvent(FireBaseAnalyticConst::SPLevelSkip, {FireBaseAnalyticConst::level},
                          std::vector<std::string>{std::to_string(spId_)}, {EventParamType::Int});
  StartNormal();
  Close();
}

// Id 0 asks for the normal level. If that fails too, the home screen opens, so the player is not
// left with nothing once this panel closes.
void SPLevelStartPanel::StartNormal() {
  if (!ctx_.manager.StartLevel(true, 0)) ctx_.engine.Panels().Open(HomePanel::kName, Layer::Common);
}

}  // namespace Vesmora
