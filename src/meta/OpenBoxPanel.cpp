/*
 * Pays out a daily box as its dialog opens. OnOpen takes the reward id from its record, starts the
 * light and the burst, shows the picture that belongs to the id, and then calls SetReward, which
 * looks up the amounts and adds them to the player. SetReward keeps no note of having paid, so
 * each call pays again.
 */
#include "meta/OpenBoxPanel.h"

#include <string>

#include "core/GameContext.h"
#include "platform/PanelManager.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "state/Saturating.h"

namespace Vesmora {

void OpenBoxPanel::Register(PanelManager& panels, GameContext& ctx) {
  panels.Register(kName, kName, [&ctx] { return std::make_unique<OpenBoxPanel>(ctx); });
}

BoxRewardSet OpenBoxPanel::RewardSet(int rewardId) {
  // The values stand in the order coins, tubes, undos: id 7 gives 200 coins, 1 tube and 5 undos.
  switch (rewardId) {
    case 5: return {150, 0, 0};
    case 6: return {150, 1, 0};
    case 7: return {200, 1, 5};
    case 8: return {300, 2, 10};
    default: return {};
  }
}

void OpenBoxPanel::OnOpen(std::shared_ptr<PanelData> data) {
  auto* record = dynamic_cast<OpenBoxPanelData*>(data.get());
  // A missing record gives id 0, which has no set, so SetReward logs an error and pays nothing.
  rewardId_ = record ? record->rewardId : 0;
  if (Node* light = Ref("BoxLight")) ctx_.engine.GetScheduler().Play(tween::RotateForever(*light, -360.f, kSecondsPerTurn));
  if (Node* glow = Ref("glow01"); glow && glow->particles) glow->particles->Play();
  if (Node* visuals = Ref("rewardsObj")) {
    for (size_t i = 0; i < visuals->ChildCount(); ++i) {
      Node* v = visuals->Child(i);
      // The pictures are matched by node name: id 6 shows the child named "6" and hides its
      // siblings.
      v->SetActive(v->Name() == std::to_string(rewardId_));
    }
  }
  SetReward();
  OnClick(Ref("Continue"), [this] { Close(); });
}

void OpenBoxPanel::SetReward() {
  const BoxRewardSet set = RewardSet(rewardId_);
  if (set.coins == 0 && set.tubes == 0 && set.undos == 0) {
    ctx_.engine.GetLog().Error("OpenBoxPanel: no reward set " + std::to_string(rewardId_));
    return;
  }
  // One grant; opened from a box's claim it is part of the claim's write.
  ctx_.model.Grant([&](PlayerData& player) {
    ctx_.engine.Events().Send(Id(GameEvent::AddCoin), {set.coins});
    player.BottleAddLeft = SaturatingAdd(player.BottleAddLeft, set.tubes);
    player.UndosLeft = SaturatingAdd(player.UndosLeft, set.undos);
  });
}

}  // namespace Vesmora
