/*
 * Finds a move for the current board and shows it with two marked tubes and an arrow, or points to
 * undo or add-tube when the board is lost. OnClick starts the search and a repeating timer; Poll
 * waits for the answer and passes it to ShowMove or ShowDead. The shown_ state runs from None
 * through Thinking to Move or Dead, and taps on the button count only in None. Clear returns to
 * None from any state and has to be called when the board changes.
 */
#include "bridge/RewardAd.h"
#include "core/HintController.h"

#include <cmath>
#include <limits>

#include "bridge/AndroidUnits.h"
#include "bridge/EventParamType.h"
#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/GameAdTagConst.h"
#include "bridge/GameFireBaseReport.h"
#include "core/BottleController.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"

namespace Vesmora {

namespace {

constexpr float kPollSeconds = 1.f / 30.f;
constexpr float kArrowLift = 90.f;       // above the tubes' lift points
constexpr float kArrowThickness = 18.f;
constexpr float kHeadSize = 64.f;
const Color kMarkColour{0.8f, 0.92f, 1.f, 0.26f};
const Color kArrowColour{1.f, 0.93f, 0.55f, 1.f};

}  // namespace

HintController::HintController(GameContext& ctx, bool background) : ctx_(ctx), search_(background) {
  ctx_.engine.Events().Subscribe(life_, Id(GameEvent::RewardAd), [this](int, const EventArgs& args) {
    const std::optional<RewardAd> ad = RewardAd::Read(args);
    // The reward is claimed before the watched flag is read, so an ad that was broken off is used
    // up as well and pays nothing.
    if (!ad || ad->placement != GameAdTagConst::getHint || !ctx_.bridge.TakeReward(GameAdTagConst::getHint)) return;
    if (ad->watched) OnAdReward();
  });
}

// Ends a search still under way when the screen closes.
HintController::~HintController() { search_.Cancel(); }

void HintController::Bind(Node* button, Node* countBg, Node* count, Node* ad, Node* notice, Node* undoBtn,
                          Node* addBtn, Node* layer) {
  button_ = button;
  countBg_ = countBg;
  count_ = count;
  ad_ = ad;
  notice_ = notice;
  undoBtn_ = undoBtn;
  addBtn_ = addBtn;
  layer_ = layer;
  if (notice_) notice_->SetActive(false);
  Refresh();
}

void HintController::Refresh() {
  const int left = ctx_.model.Data().HintsLeft;
  SetText(count_, std::to_string(left));
  if (countBg_) countBg_->SetActive(left > 0);
  if (ad_) ad_->SetActive(left <= 0);
}

// Starts a search but spends nothing yet: the hint is paid for in ShowMove, once there is a move
// to show. With none left it asks for a rewarded ad, and the player taps again after the reward.
void HintController::OnClick() {
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  if (!board_ || shown_ != Shown::None || ctx_.manager.boardWon) return;
  if (ctx_.model.Data().HintsLeft <= 0) {
    ctx_.bridge.ShowAD(GameAdTagConst::getHint, GameAdTagConst::TypeReward);
    return;
  }
  search_.Start(ctx_.manager.board.Board());
  shown_ = Shown::Thinking;
  if (button_) {
    TweenPtr pulse = tween::YoyoScale(*button_, Vec3{0.9f, 0.9f, 1}, 0.25f);
    ctx_.engine.GetScheduler().Play(pulse);
    thinking_ = TweenHandle(pulse);
  }
  poll_ = ctx_.engine.GetScheduler().Repeat(life_, kPollSeconds, [this] { Poll(); }, -1, 0);
}

void HintController::Poll() {
  if (!search_.Poll()) return;
  poll_.Kill();
  thinking_.Kill();
  if (button_) button_->scale = Vec3{1, 1, 1};
  // Set before the answer is handled, so that without an answer, or with a move ShowMove turns
  // down, the button works again.
  shown_ = Shown::None;
  switch (search_.GetAnswer()) {
    case HintSearch::Answer::Move: ShowMove(search_.GetMove().from, search_.GetMove().to); break;
    case HintSearch::Answer::Dead: ShowDead(); break;
    default:
      // Nothing settled within the budget (or nothing left to do): no hint, nothing spent.
      ctx_.engine.GetLog().Warning("Hint: no answer within the search budget");
      break;
  }
}

void HintController::Spend() {
  // Spent and stored before it shows: a kill must not give it back.
  ctx_.model.Grant([](PlayerData& p) { p.HintsLeft = std::max(0, p.HintsLeft - 1); });
  ctx_.report.ReportEvent(FireBaseAnalyticConst::UseHint, {FireBaseAnalyticConst::level},
                          std::vector<std::string>{std::to_string(ctx_.model.Data().CurrentLevel)},
                          {EventParamType::Int});
  Refresh();
}

void HintController::ShowMove(int from, int to) {
  const auto& tubes = *board_;
  // Tested before Spend, so an answer that does not fit the tubes on screen costs no hint.
  if (from < 0 || to < 0 || from >= static_cast<int>(tubes.size()) || to >= static_cast<int>(tubes.size())) return;
  BottleController& source = *tubes[static_cast<std::size_t>(from)];
  BottleController& target = *tubes[static_cast<std::size_t>(to)];
  // The move shown starts with a tap on its source: a ball lifted meanwhile would turn that
  // tap into another move.
  ctx_.manager.PutBackLifted();
  Spend();
  shown_ = Shown::Move;
  fromName_ = source.GetNode().Name();
  toName_ = target.GetNode().Name();
  Mark(source);
  Mark(target);
  DrawArrow(source, target);
}

// Saying the board is lost gives the player no move: it costs no hint.
void HintController::ShowDead() {
  ctx_.manager.PutBackLifted();
  shown_ = Shown::Dead;
  // With moves in the history undo can lead back to a board that may still be won; on an untouched
  // board only another tube can help.
  const bool canUndo = !ctx_.manager.board.History().empty();
  pointed_ = canUndo ? undoBtn_ : addBtn_;
  // Clear uses this watch to tell whether the node still exists before it resets the scale.
  if (pointed_) pointedAlive_ = pointed_->Life().Watch();
  if (notice_) {
    notice_->SetActive(true);
    SetText(notice_->FindDescendant("Text"),
            canUndo ? "No way to win from here: undo a move" : "No way to win from here: add a tube");
  }
  if (pointed_) {
    TweenPtr pulse = tween::YoyoScale(*pointed_, Vec3{1.2f, 1.2f, 1}, 0.35f);
    ctx_.engine.GetScheduler().Play(pulse);
    pointer_ = TweenHandle(pulse);
  }
}

void HintController::Mark(BottleController& tube) {
  Node& node = tube.GetNode();
  Node* mark = node.CreateChild("HintMark", 0);
  // Reaches 40 units beyond the tube's size in width and height, so the glow shows around its
  // edges.
  mark->size = Vec2{node.size.x + 40.f, node.size.y + 40.f};
  mark->image.emplace();
  mark->image->color = kMarkColour;
  mark->image->cornerRadius = 60.f;
  mark->loop.emplace();
  mark->loop->kind = LoopKind::Pulse;
  mark->loop->amount = 0.04f;
  mark->loop->period = 0.9f;
  // The mark is a child of the tube and may be destroyed with it, so the watch is kept beside the
  // raw pointer.
  made_.push_back({mark, mark->Life().Watch()});
}

// Builds the arrow flat along the x axis, then turns it about its midpoint. For ends at (-200,
// 100) and (100, 500) in the layer's space, the differences are 300 and 400, the length is 500,
// the angle about 53 degrees and the midpoint (-50, 300).
void HintController::DrawArrow(BottleController& from, BottleController& to) {
  if (!layer_) return;
  const Vec3 a = from.SelectWorld() + Vec3{0, kArrowLift, 0};
  const Vec3 b = to.SelectWorld() + Vec3{0, kArrowLift, 0};
  const Vec3 la = layer_->WorldToLocal(a), lb = layer_->WorldToLocal(b);
  const float dx = lb.x - la.x, dy = lb.y - la.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  const float degrees = std::atan2(dy, dx) * 180.f / 3.14159265f;
  Node* arrow = layer_->CreateChild("HintArrow");
  arrow->position = Vec3{(la.x + lb.x) / 2, (la.y + lb.y) / 2, 0};
  arrow->rotation = Vec3{0, 0, degrees};
  arrow->size = Vec2{length, kHeadSize};
  Node* shaft = arrow->CreateChild("Shaft");
  // The shaft stops short of the tip and runs a little under the head. At length 500 it is 461.6
  // long and ends at 211.6, while the head covers 186 to 250. The lower bound of 0 keeps the width
  // from going negative when the ends are closer than 38.4.
  shaft->size = Vec2{std::max(0.f, length - kHeadSize * 0.6f), kArrowThickness};
  shaft->position = Vec3{-kHeadSize * 0.3f, 0, 0};
  shaft->image.emplace();
  shaft->image->color = kArrowColour;
  shaft->image->cornerRadius = kArrowThickness / 2;
  Node* head = arrow->CreateChild("Head");
  head->size = Vec2{kHeadSize, kHeadSize};
  head->position = Vec3{length / 2 - kHeadSize / 2, 0, 0};
  head->image.emplace();
  ResourceLoader loader(ctx_.engine.GetResources());
  head->image->sprite = loader.LoadSprite("hint_head", "ui");
  head->image->color = Color{1, 1, 1, 1};
  made_.push_back({arrow, arrow->Life().Watch()});
}

void HintController::OnAdReward() {
  ctx_.model.Grant([](PlayerData& p) {
    // Compares before adding, because a signed sum past the largest int is undefined; a count that
    // near the limit stops at it.
    p.HintsLeft = p.HintsLeft > std::numeric_limits<int>::max() - kAdReward ? std::numeric_limits<int>::max()
                                                                          : p.HintsLeft + kAdReward;
  });
  Refresh();
}

// Takes down whatever the hint has on screen and can be called in any state, also with nothing
// shown. Killing the poll timer matters as much as cancelling the search: an answer for the old
// board must not be drawn on the new one.
void HintController::Clear() {
  search_.Cancel();
  poll_.Kill();
  thinking_.Kill();
  pointer_.Kill();
  if (button_) button_->scale = Vec3{1, 1, 1};
  if (pointed_ && !pointedAlive_.expired()) pointed_->scale = Vec3{1, 1, 1};
  pointed_ = nullptr;
  if (notice_) notice_->SetActive(false);
  // A mark goes with its tube when the board is rebuilt first.
  for (auto& [node, alive] : made_)
    if (!alive.expired()) node->Destroy();
  made_.clear();
  shown_ = Shown::None;
  fromName_.clear();
  toName_.clear();
}

}  // namespace Vesmora
