/*
 * Shows one tube and moves ball objects between slots, while the manager's board model decides
 * which moves count. Init has to run first: it makes the loader and fills the slot list that later
 * methods index without a check. SetBottleInfo then picks the body for a capacity, and SpawnBalls
 * fills the slots. A tap goes to the manager, which changes the model and calls back here to lift,
 * hand over or receive balls. The occupied entries of balls run from 0 at the bottom to
 * ballsAmount - 1, so balls leave and arrive at that end.
 */
#include "core/BottleController.h"

#include <string>

#include "core/BallController.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameConst.h"
#include "state/PlayerData.h"

namespace Vesmora {

namespace {
constexpr float kTapWidth = 130.f;
constexpr float kBallPitch = 122.f;
constexpr float kTubePadding = 164.f;
constexpr float kSlotBottom = 82.f;  // centre of the lowest ball above the body's bottom
constexpr float kDoneEffectDelay = 0.3f;
const char* const kBallTemplate = "Ball";

// The type is the slot count less one, which is the number of gaps between ball centres. A
// four-slot tube has type 3 and height 122 * 3 + 164 = 530; its top ball centre sits at 82 + 366 =
// 448, leaving 82 above as below.
float BodyHeight(int bottleType) { return kBallPitch * static_cast<float>(bottleType) + kTubePadding; }
}  // namespace

BottleController::BottleController(GameManager& manager) : manager_(manager) {}

BottleController::~BottleController() = default;

void BottleController::Init() {
  Node& root = GetNode();
  resLoader_ = std::make_unique<ResourceLoader>(manager_.GetEngine().GetResources());
  mPosObj = root.Find("Pos");
  Tx = root.Find("Tx");
  positions.clear();
  if (mPosObj) {
    for (auto& slot : mPosObj->Children()) positions.push_back(slot.get());
  }
  // Later code indexes slots up to 7, so missing ones are added: a template with six gets "6" and
  // "7". Without "Pos" there is no parent for them and the list stays short.
  if (positions.size() < kMaxBalls) {
    manager_.GetEngine().GetLog().Error("Bottle template: the slot container \"Pos\" needs 8 slots, has " +
                                        std::to_string(positions.size()));
    while (positions.size() < kMaxBalls && mPosObj) {
      positions.push_back(mPosObj->CreateChild(std::to_string(positions.size())));
    }
  }
  OnClick(&root, [this] { BottleClick(); });
  SetTubeBG();
}

void BottleController::OnDestroy() { resLoader_.reset(); }

// Swaps the body for the player's current skin, keeping its position. Call SetBottleInfo
// afterwards: it shows the right variant, puts the slots back under it and finds the lift point in
// the new body.
void BottleController::SetTubeBG() {
  Node& root = GetNode();
  Vec3 at{};
  if (TubeBG) {
    at = TubeBG->position;
    // The slots, with the balls in them, hang under the shown body, so they must move out before
    // that body is destroyed.
    if (mPosObj) mPosObj->SetParent(root, true);
    TubeBG->Destroy();
    TubeBG = nullptr;
  }
  // The skin number is the last three digits of the id, so 2003 gives 3.
  const int skin = manager_.Player().TubeId % 1000;
  const std::string name = std::string(GameConst::ResTubeName) + std::to_string(skin);
  TubeBG = resLoader_->Instantiate(name, root);
  // Cleared before the early return, so a failed load leaves no pointers into the old body.
  mBottleBgs.fill(nullptr);
  if (!TubeBG) return;  // the loader has logged what is missing
  TubeBG->position = at;
  TubeBG->SetSiblingIndex(0);  // under the tube's effects
  for (int k = 0; k < kMaxBalls; ++k) mBottleBgs[k] = TubeBG->Child(static_cast<size_t>(k));
  // Variants are taken in child order, so testing the eighth covers the earlier ones too.
  if (!mBottleBgs[kMaxBalls - 1]) {
    manager_.GetEngine().GetLog().Error("Tube skin " + name + " needs 8 body variants");
  }
}

// Out-of-range types are clamped to 0..7. Type 3 shows the fourth variant and sets TopPosIndex to
// 4.
void BottleController::SetBottleInfo(int bottleType) {
  if (bottleType < 0) bottleType = 0;
  if (bottleType >= kMaxBalls) bottleType = kMaxBalls - 1;
  for (Node* body : mBottleBgs)
    if (body) body->SetActive(false);
  Node* shown = mBottleBgs[bottleType];
  Node& root = GetNode();
  root.size = Vec2{kTapWidth, BodyHeight(bottleType)};
  TopPosIndex = bottleType + 1;
  mSelectPos = shown ? shown->Find("select") : nullptr;
  // Without a body or slots the size and TopPosIndex above still apply, but the slots are not
  // moved.
  if (!shown || !mPosObj) return;
  shown->SetActive(true);
  // Slots go under the shown body, first, so the glass is drawn over the balls; they sit on
  // the body's bottom, one ball pitch apart.
  mPosObj->SetParent(*shown, false, 0);
  // Puts the container's origin on the body's bottom edge. At type 3 that is -265, so slot 0 lies
  // at -183 and slot 3 at +183.
  mPosObj->position = Vec3{0, -BodyHeight(bottleType) / 2.f, 0};
  for (size_t i = 0; i < positions.size(); ++i) {
    positions[i]->position = Vec3{0, kSlotBottom + kBallPitch * static_cast<float>(i), 0};
  }
}

void BottleController::BottleClick() {
  // Runs first, so the hook sees the selection and the balls as they were before this tap.
  if (manager_.tutorialHook) manager_.tutorialHook(*this);
  manager_.BottleChoose(*this);
}

void BottleController::SpawnBalls(const std::vector<int>& colours) {
  for (size_t i = 0; i < colours.size() && ballsAmount < kMaxBalls; ++i) {
    Node* node = resLoader_->Instantiate(kBallTemplate, *positions[static_cast<size_t>(ballsAmount)]);
    // Stopping here leaves no gap in balls: the count covers just the balls that were made.
    if (!node) return;
    node->SetName(GetNode().Name() + "_" + std::to_string(i));
    node->position = Vec3{};
    auto* ball = node->AddComponent<BallController>(manager_);
    ball->Bind();
    ball->SetColor(manager_.BallSprite(colours[i]), colours[i]);
    balls[static_cast<size_t>(ballsAmount)] = ball;
    ++ballsAmount;
  }
  ShowCovers();
}

void BottleController::ShowCovers() {
  const BoardModel& model = manager_.board;
  // A tube has index -1 until it gets a place on the board; its covers are then left alone.
  if (boardIndex < 0 || boardIndex >= model.TubeCount()) return;
  for (int i = 0; i < ballsAmount; ++i) balls[static_cast<size_t>(i)]->ShowCover(!model.ColourShown(boardIndex, i));
}

Vec3 BottleController::SlotWorld(int i) const { return positions[static_cast<size_t>(i)]->WorldPosition(); }

Vec3 BottleController::SelectWorld() const {
  if (mSelectPos) return mSelectPos->WorldPosition();
  // Without a lift point, hover above the top slot.
  return GetNode().LocalToWorld(Vec3{0, GetNode().size.y / 2.f + 80.f, 0});
}

// Uncovers the ball on screen without touching the model, which is why UnselectBall can restore
// the cover from there.
void BottleController::SelectBall() {
  BallController* top = TopBall();
  if (!top) return;
  top->Select(SelectWorld());
  top->ShowCover(false);
}

void BottleController::UnselectBall() {
  BallController* top = TopBall();
  if (!top) return;
  // A lifted ball still counts in ballsAmount, so its own slot is the last occupied one.
  top->Unselect(SlotWorld(ballsAmount - 1));
  ShowCovers();
}

// Compares no colours; the count must come from the model's move. With three balls and a count of
// 2 it returns balls[2], then balls[1], and keeps one. The nodes stay under their old slots until
// a tube receives them.
std::vector<BallController*> BottleController::GetBallsNeighbor(int count) {
  std::vector<BallController*> run;
  while (ballsAmount > 0 && count > 0) {
    --ballsAmount;
    run.push_back(balls[static_cast<size_t>(ballsAmount)]);
    balls[static_cast<size_t>(ballsAmount)] = nullptr;
    --count;
  }
  return run;
}

void BottleController::ReceiveBall(BallController& ball, Vec3 firstPos, bool isLastBall, int index) {
  std::vector<Vec3> path;
  // A zero vector means no extra first point: the path then has two points, lift and slot, instead
  // of three.
  if (!IsZero(firstPos)) path.push_back(firstPos);
  path.push_back(SelectWorld());
  path.push_back(SlotWorld(ballsAmount));
  ball.MoveBall(std::move(path), *positions[static_cast<size_t>(ballsAmount)], isLastBall, index);
  // Recorded at once, while the ball is still flying, so the next ball of the run aims at the slot
  // above.
  balls[static_cast<size_t>(ballsAmount)] = &ball;
  ++ballsAmount;
}

void BottleController::ReceiveBallNoAni(BallController& ball) {
  Node& slot = *positions[static_cast<size_t>(ballsAmount)];
  ball.GetNode().SetParent(slot, false);
  ball.GetNode().position = Vec3{};
  balls[static_cast<size_t>(ballsAmount)] = &ball;
  ++ballsAmount;
}

bool BottleController::AnyBallIsMoving() const {
  for (int i = 0; i < ballsAmount; ++i)
    if (balls[static_cast<size_t>(i)]->GetAnimated()) return true;
  return false;
}

bool BottleController::GetIsDone() const {
  const BoardModel& model = manager_.board;
  return boardIndex >= 0 && boardIndex < model.TubeCount() && model.IsDone(boardIndex);
}

int BottleController::GetTopColor() const {
  const BoardModel& model = manager_.board;
  return boardIndex >= 0 && boardIndex < model.TubeCount() ? model.TopColour(boardIndex) : -1;
}

// The stuck check runs even when the tube is not finished.
void BottleController::VerifyIfIsDone() {
  manager_.NoMoveCheck();
  if (!GetIsDone()) return;
  // Tied to the node's life because the callback uses this tube. Fast moves cut the delay from 0.3
  // to 0.15 seconds.
  manager_.GetEngine().GetScheduler().Delay(GetNode().Life(), kDoneEffectDelay * manager_.MotionScale(), [this] {
    manager_.Audio().Shake();
    if (Tx && Tx->particles) Tx->particles->Play();
    manager_.Audio().PlaySound(std::string(AudioConst::BottleOK) + manager_.GetTubeOkSound());
  });
  // Called right away, so the win check does not wait for the effect.
  if (manager_.levelDoneHook) manager_.levelDoneHook();
}

}  // namespace Vesmora
