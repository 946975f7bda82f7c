#include "bridge/RewardAd.h"
#include "meta/RewardDialog.h"

#include <algorithm>
#include <cmath>

#include "bridge/AndroidUnits.h"
#include "bridge/GameAdTagConst.h"
#include "core/GameContext.h"
#include "platform/PanelManager.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameConst.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"

namespace Vesmora {

namespace {
constexpr float kStarTurn = 3.5f;      // seconds per turn of the star background
constexpr float kStarPulse = 0.8f;     // each way
const Vec3 kStarPulseScale{0.7f, 0.7f, 1.f};

// Reads the pointer once a frame for as long as the dialog lives.
class MultipleReader final : public Component {
 public:
  explicit MultipleReader(RewardDialog& dialog) : dialog_(dialog) {}
  void Update(float) override { dialog_.ReadPointer(); }

 private:
  RewardDialog& dialog_;
};

}  // namespace

void RewardDialog::Register(PanelManager& panels, GameContext& ctx) {
  panels.Register(kName, kName, [&ctx] { return std::make_unique<RewardDialog>(ctx); });
}

int RewardDialog::MultipleAt(float x) {
  if (std::isnan(x)) return 2;
  const float a = x < 0 ? -x : x;
  // Symmetric zones; on the left the boundary belongs to the inner zone, on the right to the
  // outer one, so that every point has one multiplier.
  auto inner = [&](float edge) { return x < 0 ? a <= edge : a < edge; };
  if (inner(57)) return 5;
  if (inner(162)) return 4;
  if (inner(260)) return 3;
  return 2;
}

void RewardDialog::OnOpen(std::shared_ptr<PanelData>) {
  StarBg = Ref("StarBg");
  StarCount = Ref("StarCount");
  Triabgle = Ref("Triabgle");
  Mutiple = Ref("Mutiple");
  Reward = Ref("Reward");
  Receive = Ref("Receive");
  RewardMutiple = 1;
  ctx_.engine.Events().Subscribe(Life(), Id(GameEvent::RewardAd),
                                 [this](int id, const EventArgs& args) { GetWatchAdReward(id, args); });
  OnClick(Receive, [this] { ReceiveClick(); });
  OnClick(Reward, [this] { AdReward(); });
  Scheduler& scheduler = ctx_.engine.GetScheduler();
  if (StarBg) {
    scheduler.Play(tween::RotateForever(*StarBg, -360.f, kStarTurn));
    scheduler.Play(tween::YoyoScale(*StarBg, kStarPulseScale, kStarPulse));
  }
  // The amount is the base reward; the multiplier only shows on the ad button.
  if (StarCount && StarCount->text) StarCount->text->text = std::to_string(RewardMutiple * GameConst::WinCoinCount);
  UpdateMutipleText();
}

void RewardDialog::UpdateMutipleText() {
  // On a child of the pointer: it runs after the pointer's own animation has moved it this
  // frame, so the text always names the zone the pointer is drawn over.
  Node& host = Triabgle ? *Triabgle : Root();
  Node* reader = host.Find("MultipleReader");
  if (!reader) reader = host.CreateChild("MultipleReader");
  reader->size = Vec2{0, 0};
  if (!reader->GetComponent<MultipleReader>()) reader->AddComponent<MultipleReader>(*this);
}

void RewardDialog::ReadPointer() {
  const float x = Triabgle ? Triabgle->position.x : NAN;
  RewardMutiple = MultipleAt(x);
  if (Mutiple && Mutiple->text) Mutiple->text->text = "Claim x" + std::to_string(RewardMutiple);
}

void RewardDialog::GetReward(int count) { Claim(ctx_, count); }

void RewardDialog::Claim(GameContext& ctx, int coins) {
  ctx.model.Grant([&](PlayerData& player) {
    ctx.engine.Events().Send(Id(GameEvent::AddCoin), {coins});
    player.CoinRewardsOwed = std::max(0, player.CoinRewardsOwed - 1);
  });
}

void RewardDialog::ReceiveClick() {
  if (paid_) return;
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  paid_ = true;
  GetReward(GameConst::WinCoinCount);
  Close();
}

void RewardDialog::AdReward() {
  if (paid_) return;
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  ReadPointer();  // the multiplier where the pointer stands at the tap
  adAsked_ = true;
  if (!ctx_.bridge.ShowAD(GameAdTagConst::multiCoin, GameAdTagConst::TypeReward)) {
    adAsked_ = false;
    return;
  }
  if (paid_) return;  // the result came at once (no host): already paid and closing
  ShowButtons(false);
  if (Triabgle && Triabgle->loop) Triabgle->loop->speed = 0;
}

void RewardDialog::GetWatchAdReward(int eventId, const EventArgs& args) {
  const std::optional<RewardAd> ad = RewardAd::Read(eventId, args);
  if (!ad || ad->placement != GameAdTagConst::multiCoin || paid_ || !adAsked_) return;
  if (!ctx_.bridge.TakeReward(GameAdTagConst::multiCoin)) return;
  ShowButtons(true);
  paid_ = true;
  GetReward(ad->watched ? RewardMutiple * GameConst::WinCoinCount : GameConst::WinCoinCount);
  Close();
}

void RewardDialog::OnApplicationPause() { ShowButtons(true); }

void RewardDialog::ShowButtons(bool shown) {
  for (Node* b : {Reward, Receive})
    if (b) b->SetActive(shown);
}

}  // namespace Vesmora
