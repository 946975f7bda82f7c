/*
 * Flies coins from one node to another. OnOpen checks both nodes and turns the start into the
 * local space of the end node's parent, AddStar schedules the launches and the closing, and Launch
 * plays one pooled coin's burst, rest, flight and landing as a single sequence. The landing's
 * punch gives the coin back to the pool when it completes, so later launches can use it again.
 */
#include "meta/MovePanel.h"

#include <algorithm>

#include "core/GameContext.h"
#include "meta/MoveStarPool.h"
#include "platform/PanelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"

namespace Vesmora {

namespace {
// The burst's offset: a whole number of units sideways and down from the start.
constexpr int kBurstXMin = -20, kBurstXEnd = 20;    // -20 .. 19
constexpr int kBurstYMin = -99, kBurstYEnd = -49;   // -99 .. -50
const Vec3 kPunchScale{1.2f, 1.2f, 1.2f};
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;
constexpr int kPathResolution = 10;
}  // namespace

void MovePanel::Register(PanelManager& panels, GameContext& ctx) {
  panels.Register(kName, kName, [&ctx] { return std::make_unique<MovePanel>(ctx); });
}

void MovePanel::OnOpen(std::shared_ptr<PanelData> data) {
  auto record = std::dynamic_pointer_cast<MovePanelData>(data);
  if (Node* parent = Ref("MoveStarParent")) {
    pool_ = parent->AddComponent<MoveStarPool>();
    pool_->Init();
  }
  Scheduler& scheduler = ctx_.engine.GetScheduler();
  // A negative count becomes 0. Without a record the 8 does not last: there are no nodes either,
  // so the branch below sets it to 0.
  flyCount_ = record ? std::max(record->flyCount, 0) : 8;
  Node* startObj = record ? record->StartObj : nullptr;
  end_ = record ? record->EndObj : nullptr;
  if (!startObj || !end_ || !end_->Parent() || startObj->IsDestroyed() || end_->IsDestroyed() || !pool_) {
    // Nothing to fly between: the panel only waits out its time and goes.
    if (record && flyCount_ > 0) ctx_.engine.GetLog().Warning("MovePanel: no start or end object, no coins fly");
    end_ = nullptr;
    flyCount_ = 0;
    scheduler.Delay(Life(), kCloseAfter, [this] { Close(); });
    return;
  }
  // The raw pointer end_ does not tell when its node is gone, so Launch tests this watch before
  // each use of it.
  endAlive_ = end_->Life().Watch();
  AddStar(end_->Parent()->WorldToLocal(startObj->WorldPosition()));
}

bool MovePanel::EndAlive() const { return end_ && !endAlive_.expired(); }

void MovePanel::AddStar(Vec3 starPos) {
  start_ = starPos;
  Scheduler& scheduler = ctx_.engine.GetScheduler();
  if (flyCount_ > 0) {
    Launch(0);
    if (flyCount_ > 1) {
      // Coin 0 has already left, so the shared counter starts at 1; with 8 coins the 7 repeats
      // launch indexes 1 to 7.
      auto next = std::make_shared<int>(1);
      scheduler.Repeat(Life(), kLaunchGap, [this, next] { Launch((*next)++); }, flyCount_ - 1);
    }
  }
  // With 8 coins the panel closes after 0.15 * 8 + 5 = 6.2 s. The last coin leaves at 1.05 s and
  // needs 0.15 + 0.1 + 0.8 + 0.2 = 1.25 s, so it is back in the pool well before that.
  scheduler.Delay(Life(), kLaunchGap * static_cast<float>(flyCount_) + kCloseAfter, [this] { Close(); });
}

void MovePanel::Launch(int index) {
  if (!EndAlive()) {
    Close();
    return;
  }
  Node* coin = pool_->GetMoveObj();
  if (!coin) {
    ctx_.engine.GetLog().Error("MovePanel: the pool has no coin template");
    Close();
    return;
  }
  Node& parent = *end_->Parent();
  // The parent changes first because start_ is a point in this parent's space.
  coin->SetParent(parent, true);
  coin->position = start_;
  Random& random = ctx_.engine.GetRandom();
  const float dx = static_cast<float>(random.Range(kBurstXMin, kBurstXEnd));
  const float dy = static_cast<float>(random.Range(kBurstYMin, kBurstYEnd));
  TweenPtr burst = tween::MoveLocal(*coin, Vec3{start_.x + dx, start_.y + dy, 0}, kBurst);
  burst->SetEase(Ease::OutBack);
  // Index 0 rests 0.8 s, index 3 rests 0.5 s, and from index 8 on there is no rest. Launches are
  // 0.15 s apart and each rest is 0.1 s shorter, so the first coins land only 0.05 s apart.
  const float pause = std::max(kFirstPause - 0.1f * static_cast<float>(index), 0.f);
  // Both points are turned into world space at launch, so a later move of the end node does not
  // change this coin's path.
  std::vector<Vec3> path = {parent.LocalToWorld(start_), parent.LocalToWorld(end_->position)};
  TweenPtr flight = tween::MovePath(*coin, std::move(path), kFlight, PathType::CatmullRom, kPathResolution);
  MoveStarPool* pool = pool_;
  Scheduler& scheduler = ctx_.engine.GetScheduler();
  AudioManager& audio = ctx_.audio;
  TweenPtr land = tween::Callback(coin->Life(), [coin, pool, &scheduler, &audio] {
    audio.PlaySound(AudioConst::Coin);
    TweenPtr punch = tween::PunchScale(*coin, kPunchScale, kPunch, kPunchVibrato, kPunchElasticity);
    punch->OnComplete([coin, pool] { pool->ReturnMoveStar(*coin); });
    scheduler.Play(punch);
  });
  scheduler.Play(tween::Sequence(coin->Life(), {burst, tween::Interval(coin->Life(), pause), flight, land}));
}

}  // namespace Vesmora
