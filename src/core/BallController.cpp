/*
 * Shows one ball and animates it: swaps its colour picture and cover, and runs its lift, put-down
 * and flight with their sounds. Bind looks up the ball's parts, and the other methods skip a part
 * it did not find. Select and Unselect go through MovePos while MoveBall flies to another slot,
 * and both paths end in PunchLanding when isLastBall is set. They share two tween handles and
 * `animated`, raised when a movement starts and lowered by its completion callback.
 */
#include "core/BallController.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"

namespace Vesmora {

namespace {
constexpr float kLiftSeconds = 0.12f;
constexpr float kFlightSeconds = 0.3f;
constexpr float kFlightStagger = 0.05f;
constexpr float kPunchHeight = 20.f;
constexpr float kPunchSeconds = 0.13f;
constexpr int kPunchVibrato = 3;
constexpr float kPunchElasticity = 0.1f;
}  // namespace

BallController::BallController(GameManager& manager) : manager_(manager) {}

void BallController::Bind() {
  Node& n = GetNode();
  ballColor = n.Find("Color");
  unKnown = n.Find("Unknown");
  activityObj = n.Find("Activity");
  Tx = n.Find("Tx");
}

void BallController::ShowCover(bool cover) {
  if (unKnown) unKnown->SetActive(cover);
  if (ballColor) ballColor->SetActive(!cover);
}

bool BallController::CoverShown() const { return unKnown && unKnown->ActiveSelf(); }
bool BallController::ColorShown() const { return ballColor && ballColor->ActiveSelf(); }

// Leaves colorIndex and the cover as they are, so a covered ball stays covered.
void BallController::SetSprite(std::shared_ptr<const Sprite> sprite) {
  if (ballColor && ballColor->image) ballColor->image->sprite = std::move(sprite);
}

// Also takes the cover off, so a ball that should stay covered needs ShowCover(true) afterwards.
void BallController::SetColor(std::shared_ptr<const Sprite> sprite, int cIndex) {
  if (ballColor) {
    ballColor->SetActive(true);
    if (!ballColor->image) ballColor->image.emplace();
    ballColor->image->sprite = std::move(sprite);
  }
  colorIndex = cIndex;
  if (unKnown) unKnown->SetActive(false);
  if (activityObj) activityObj->SetActive(false);
}

void BallController::Select(Vec3 point) {
  punchTween_.Kill(true);
  MovePos(point, false);
  manager_.Audio().PlaySound(AudioConst::BallUp);
}

// The sound and particles start with the movement; the punch waits until it completes.
void BallController::Unselect(Vec3 point) {
  manager_.Audio().PlaySound(AudioConst::BallDown);
  MovePos(point, true);
  if (Tx && Tx->particles) Tx->particles->Play();
}

void BallController::PunchLanding() {
  punchTween_.Kill(true);
  TweenPtr punch = tween::PunchPosition(GetNode(), Vec3{0, kPunchHeight, 0}, kPunchSeconds,
                                        kPunchVibrato, kPunchElasticity);
  manager_.GetEngine().GetScheduler().Play(punch);
  punchTween_ = TweenHandle(punch);
}

void BallController::MovePos(Vec3 point, bool isLastBall) {
  auto& scheduler = manager_.GetEngine().GetScheduler();
  // A new movement replaces one still running. A flight is completed first, so that a ball
  // lifted while it still flies in (a refused move selects the target) lands in its slot.
  moveTween_.Kill(true);
  // Must follow the line above: completing the old movement can itself start a punch.
  punchTween_.Kill(true);
  // Set after the kills, because a completed movement's callback clears it.
  animated = true;
  TweenPtr move = tween::Move(GetNode(), point, kLiftSeconds);
  scheduler.Play(move).OnComplete([this, isLastBall] {
    if (isLastBall) PunchLanding();
    animated = false;
  });
  moveTween_ = TweenHandle(move);
}

void BallController::MoveBall(std::vector<Vec3> path, Node& parent, bool isLastBall, int index) {
  animated = true;
  auto& scheduler = manager_.GetEngine().GetScheduler();
  Node* slot = &parent;
  moveTween_.Kill();
  punchTween_.Kill();
  // The slot outlives the flight unless its tube goes, and then this ball goes too.
  TweenPtr flight =
      tween::MovePath(GetNode(), std::move(path), kFlightSeconds * manager_.MotionScale(), PathType::Linear, 10);
  moveTween_ = TweenHandle(flight);
  scheduler.Play(flight)
      .SetDelay(kFlightStagger * manager_.MotionScale() * static_cast<float>(index))
      .OnComplete([this, slot, slotAlive = parent.Life().Watch(), isLastBall] {
        if (slotAlive.expired()) return;
        GetNode().SetParent(*slot, true);
        manager_.Audio().PlaySound(AudioConst::BallDown);
        if (isLastBall) {
          PunchLanding();
          if (Tx && Tx->particles) Tx->particles->Play();
          manager_.Audio().Shake();
        }
        // Zero is relative to the new parent, so the ball rests exactly on its slot.
        GetNode().position = Vec3{};
        animated = false;
      });
}

}  // namespace Vesmora
