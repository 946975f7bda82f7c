/*
 * Wires the rating dialog: a star press stores the choice and redraws the row, and the rate button
 * then either closes the dialog or asks the bridge for a review. The review's answer comes back as
 * an event, which OnOpen subscribes to before a review can be requested.
 */
#include "ui/AppraisalPanel.h"

#include <string>

#include "bridge/AndroidUnits.h"
#include "core/GameContext.h"
#include "platform/PanelManager.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "state/GameStart.h"
#include "bridge/FitPlate.h"

namespace Vesmora {

void AppraisalPanel::Register(PanelManager& panels, const ScreenContext& ctx) {
  panels.Register(kName, kName, [ctx] { return std::make_unique<AppraisalPanel>(ctx); });
}

void AppraisalPanel::OnOpen(std::shared_ptr<PanelData>) {
  FitPlate(Ref("BG"), ctx_.game.start.gEnumDeviceType);
  for (int k = 1; k <= kStars; ++k) OnClick(Ref("star" + std::to_string(k)), [this, k] { StarClick(k); });
  OnClick(Ref("Button"), [this] { RateClick(); });
  OnClick(Ref("CloseButton"), [this] { Close(); });
  ctx_.game.engine.Events().Subscribe(Life(), Id(GameEvent::ReviewResult), [this](int, const EventArgs& args) {
    // Runs before the get, so an empty or non-text answer is ignored. With any answer but "1" the
    // dialog stays open.
    if (args.empty() || !std::holds_alternative<std::string>(args[0]) || std::get<std::string>(args[0]) != "1") return;
    ctx_.game.model.Data().OpenAppraisal = true;
    ctx_.game.model.SaveData();
    Close();
  });
}

void AppraisalPanel::StarClick(int k) {
  star = k;
  Node* stars = Ref("Stars");
  if (!stars) return;
  // Child indexes start at 0: k = 3 shows children 0, 1 and 2 and hides the rest.
  for (size_t i = 0; i < stars->ChildCount(); ++i) stars->Child(i)->SetActive(static_cast<int>(i) < k);
}

void AppraisalPanel::RateClick() {
  ctx_.game.audio.PlaySound(AudioConst::ButtonClick);
  if (star <= 3) {
    Close();
    return;
  }
  ctx_.game.bridge.OpenReviewDialog();
}

}  // namespace Vesmora
