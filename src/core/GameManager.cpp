#include "core/GameManager.h"

#include <algorithm>

#include "bridge/AndroidUnits.h"
#include "bridge/EventParamType.h"
#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/GameAdTagConst.h"
#include "bridge/GameFireBaseReport.h"
#include "content/LevelData.h"
#include "core/BallController.h"
#include "core/BottleController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameConst.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"

namespace Vesmora {

GameManager::GameManager(Engine& engine, GameModel& model, LoadTable& tables, AudioManager& audio,
                         AndroidUnits& bridge, GameFireBaseReport& report)
    : engine_(engine), model_(model), tables_(tables), audio_(audio), bridge_(bridge), report_(report) {
  ThemeColor = {
      {1, Color{0, 0, 0, 1}},
      {2, Color{0.047f, 0.11f, 0.23f, 1}},
      {3, Color{0.133f, 0.129f, 0.411f, 1}},
      {4, Color{0.227f, 0.137f, 0.345f, 1}},
      {5, Color{0.08f, 0.055f, 0.15f, 1}},
      {100, Color{0.333f, 0.133f, 0.662f, 1}},
      {101, Color{0.313f, 0.165f, 0.227f, 1}},
      {110, Color{0.278f, 0.243f, 0.6f, 1}},
  };
}

GameManager::~GameManager() = default;

PlayerData& GameManager::Player() const { return model_.Data(); }

float GameManager::MotionScale() const { return Player().FastMoves ? 0.5f : 1.f; }

void GameManager::SetCollectionInfo() {
  resLoader_ = std::make_unique<ResourceLoader>(engine_.GetResources());
  const std::string bundle =
      std::string(GameConst::ResBallBundleName) + std::to_string(Player().BallId % 1000);
  for (int c = 0; c < 12; ++c) {
    NormalImagePallet[static_cast<size_t>(c)] = resLoader_->LoadSprite("ball" + std::to_string(c + 1), bundle);
  }
}

void GameManager::NoMoveCheck() {
  if (noMoveCheckHook) noMoveCheckHook();
}

std::string GameManager::GetTubeOkSound() {
  tubeOkIndex = tubeOkIndex == 5 ? 1 : tubeOkIndex + 1;
  return std::to_string(tubeOkIndex);
}

void GameManager::BottleChoose(BottleController& tube) {
  if (boardWon) return;
  if (boardTapHook) boardTapHook();
  if (!FirstBottle) {
    FirstBottle = &tube;
    if (!tube.AnyBallIsMoving() && tube.GetBallsAmount() > 0) {
      tube.SelectBall();
    } else {
      FirstBottle = nullptr;
    }
    return;
  }
  if (FirstBottle == &tube) {
    tube.UnselectBall();
    FirstBottle = nullptr;
    return;
  }
  SecondBottle = &tube;
  BottleController& source = *FirstBottle;
  // The model refuses a full target and one of another top colour (a covered mystery ball
  // counts with its real colour).
  const int count = board.MoveCount(source.boardIndex, tube.boardIndex);
  if (count == 0) {
    source.UnselectBall();
    FirstBottle = &tube;
    tube.SelectBall();
    SecondBottle = nullptr;
    return;
  }
  MoveRun(source, tube, count);
}

void GameManager::MoveRun(BottleController& source, BottleController& target, int count) {
  UndoDatas record;
  board.Move(source.boardIndex, target.boardIndex);
  const std::vector<BallController*> run = source.GetBallsNeighbor(count);
  if (static_cast<int>(run.size()) != count)
    engine_.GetLog().Error(Format("The tubes gave {0} balls where the board moves {1}", run.size(), count));
  for (BallController* ball : run) record.LastPopBalls.push_back(ball);
  const Vec3 lift = source.SelectWorld();
  for (size_t i = 0; i < run.size(); ++i) {
    BallController* ball = run[i];
    const bool lifted = ApproxEqual(ball->GetNode().WorldPosition(), lift);
    const Vec3 first = lifted ? Vec3{} : lift;
    target.ReceiveBall(*ball, first, i + 1 == run.size(), static_cast<int>(i));
  }
  record.LastPopBottle = &source;
  record.LastPushBottle = &target;
  undoDatas.push_back(std::move(record));
  FirstBottle = nullptr;
  SecondBottle = nullptr;
}

void GameManager::PutBackLifted() {
  if (FirstBottle) FirstBottle->UnselectBall();
  FirstBottle = nullptr;
}

void GameManager::OnClickUndo() {
  if (boardWon) return;
  if (boardTapHook) boardTapHook();
  PlayerData& player = Player();
  if (player.UndosLeft <= 0) {
    bridge_.ShowAD(GameAdTagConst::getUndo, "1");
    return;
  }
  if (undoDatas.empty()) return;
  const UndoDatas& latest = undoDatas.back();
  BottleController* pushed = latest.LastPushBottle;
  if (!pushed || pushed->AnyBallIsMoving() || pushed->GetBallsAmount() == 0) return;
  if (FirstBottle && FirstBottle != pushed) FirstBottle->UnselectBall();
  UndoDatas record = std::move(undoDatas.back());
  undoDatas.pop_back();
  board.Undo();
  while (!record.LastPopBalls.empty()) {
    BallController* ball = record.LastPopBalls.back();
    record.LastPopBalls.pop_back();
    record.LastPushBottle->SetBallsAmount();
    record.LastPopBottle->ReceiveBallNoAni(*ball);
  }
  audio_.PlaySound(AudioConst::Undo);
  FirstBottle = nullptr;
  report_.ReportEvent(FireBaseAnalyticConst::UseUndo, {FireBaseAnalyticConst::level},
                      std::vector<std::string>{std::to_string(player.CurrentLevel)},
                      {EventParamType::Int});
  player.UndosLeft -= 1;
}

BoardModel GameManager::ModelOf(const std::vector<BottleController*>& tubes) const {
  SortBoard dealt;
  dealt.height = LevelHeight;
  if (mCurrentLevelData) dealt.mode = mCurrentLevelData->LevelType == 1 ? CoverMode::Hidden : CoverMode::Plain;
  else dealt.mode = LevelHeight == 4 ? CoverMode::Mystery : CoverMode::Plain;
  for (const BottleController* tube : tubes) {
    SortTube t;
    t.capacity = tube->TopPosIndex;
    for (int i = 0; i < tube->GetBallsAmount(); ++i) {
      const BallController* ball = tube->balls[static_cast<size_t>(i)];
      t.balls.push_back(ball->GetColorIndex());
      if (ball->CoverShown() && t.covered == i) ++t.covered;
    }
    dealt.tubes.push_back(std::move(t));
  }
  return BoardModel(std::move(dealt));
}

void GameManager::ForgetTube(const BottleController& tube) {
  if (FirstBottle == &tube) FirstBottle = nullptr;
  if (SecondBottle == &tube) SecondBottle = nullptr;
  // A move whose tube is gone cannot be undone; drop it (and the moves before it, which
  // belong to the same board).
  auto it = std::find_if(undoDatas.rbegin(), undoDatas.rend(), [&](const UndoDatas& u) {
    return u.LastPopBottle == &tube || u.LastPushBottle == &tube;
  });
  if (it != undoDatas.rend()) undoDatas.erase(undoDatas.begin(), it.base());
}

}  // namespace Vesmora
