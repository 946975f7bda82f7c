/*
 * Turns taps and undo into changes of the board model, then has the tubes show the result.
 * FirstBottle carries the two-tap selection: the first tap lifts a ball, and the second puts it
 * down, moves the run or selects another tube. For a move the model goes first, because its answer
 * says how many ball objects to hand over; covers and the finished check follow. SetCollectionInfo
 * has to load the palette before BallSprite can give pictures for dealt balls.
 */
#include "core/GameManager.h"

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

// Keeps references to the objects passed in, so they must outlive the controller.
GameManager::GameManager(Engine& engine, GameModel& model, LoadTable& tables, AudioManager& audio,
                         AndroidUnits& bridge, GameFireBaseReport& report, const ScreenDoors& doors)
    : engine_(engine), model_(model), tables_(tables), audio_(audio), bridge_(bridge), report_(report),
      doors_(doors) {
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

// Replaces just the palette; RefreshCollection calls skinsHook after it so that the screen can
// show the new pictures.
void GameManager::SetCollectionInfo() {
  resLoader_ = std::make_unique<ResourceLoader>(engine_.GetResources());
  const std::string bundle =
      std::string(GameConst::ResBallBundleName) + std::to_string(Player().BallId % 1000);
  // Colours count from 0 but pictures from 1: colour 0 loads "ball1".
  for (size_t c = 0; c < NormalImagePallet.size(); ++c)
    NormalImagePallet[c] = resLoader_->LoadSprite("ball" + std::to_string(c + 1), bundle);
}

std::shared_ptr<const Sprite> GameManager::BallSprite(int colour) const {
  if (colour < 0 || colour >= static_cast<int>(NormalImagePallet.size())) return nullptr;
  return NormalImagePallet[static_cast<size_t>(colour)];
}

void GameManager::NoMoveCheck() {
  if (noMoveCheckHook) noMoveCheckHook();
}

std::string GameManager::GetTubeOkSound() {
  // Advances before it answers. From 0 the results run 1, 2, 3, 4, 5, 1, and a fresh level sets it
  // back to 0.
  tubeOkIndex = tubeOkIndex == 5 ? 1 : tubeOkIndex + 1;
  return std::to_string(tubeOkIndex);
}

void GameManager::BottleChoose(BottleController& tube) {
  if (boardWon) return;
  if (boardTapHook) boardTapHook();
  const int index = tube.boardIndex;
  if (FirstBottle < 0) {
    // An empty tube, or one with balls still in flight, cannot start a move; such a tap selects
    // nothing.
    if (!tube.AnyBallIsMoving() && index < board.TubeCount() && board.Balls(index) > 0) {
      FirstBottle = index;
      tube.SelectBall();
    }
    return;
  }
  if (FirstBottle == index) {
    tube.UnselectBall();
    FirstBottle = -1;
    return;
  }
  BottleController* source = TubeAt(FirstBottle);
  // The model refuses a full target and one of another top colour (a covered mystery ball
  // counts with its real colour); the tapped tube is then selected instead.
  if (!source || board.MoveCount(FirstBottle, index) == 0) {
    if (source) source->UnselectBall();
    FirstBottle = index;
    tube.SelectBall();
    return;
  }
  MoveRun(*source, tube);
}

// The caller has checked that the move is allowed. Balls come off top first, and each goes to the
// target's next free slot.
void GameManager::MoveRun(BottleController& source, BottleController& target) {
  const SortMove move = board.Move(source.boardIndex, target.boardIndex);
  const std::vector<BallController*> run = source.GetBallsNeighbor(move.count);
  const Vec3 lift = source.SelectWorld();
  for (size_t i = 0; i < run.size(); ++i) {
    BallController* ball = run[i];
    // The selected ball normally waits at the lift point already, so it gets a zero first point
    // and flies straight on. The balls below it, or a top ball still rising, pass through the
    // source's lift point first.
    const bool lifted = ApproxEqual(ball->GetNode().WorldPosition(), lift);
    const Vec3 first = lifted ? Vec3{} : lift;
    target.ReceiveBall(*ball, first, i + 1 == run.size(), static_cast<int>(i));
  }
  source.ShowCovers();  // a hidden ball the run uncovered
  target.ShowCovers();  // a finished tube drops its covers
  // Cleared before the finished check, whose hooks then find nothing selected.
  FirstBottle = -1;
  target.VerifyIfIsDone();
}

// With nothing selected, TubeAt(-1) gives null and no ball is touched.
void GameManager::PutBackLifted() {
  if (BottleController* lifted = TubeAt(FirstBottle)) lifted->UnselectBall();
  FirstBottle = -1;
}

void GameManager::OnClickUndo() {
  if (boardWon) return;
  if (boardTapHook) boardTapHook();
  PlayerData& player = Player();
  // Tested before the history, so with no undos left even an untouched board asks for the ad.
  if (player.UndosLeft <= 0) {
    bridge_.ShowAD(GameAdTagConst::getUndo, GameAdTagConst::TypeReward);
    return;
  }
  if (board.History().empty()) return;
  // A copy, because Undo takes this entry off the history while its count and tubes are still
  // needed.
  const SortMove latest = board.History().back();
  BottleController* pushed = TubeAt(latest.to);
  BottleController* popped = TubeAt(latest.from);
  if (!pushed || !popped || pushed->AnyBallIsMoving()) return;
  // A ball lifted from the receiving tube returns with the run anyway. One lifted elsewhere must
  // go down before the balls come back, since UnselectBall acts on whichever ball is then on top.
  if (FirstBottle != latest.to) PutBackLifted();
  board.Undo();
  // The balls go back as they came, the deepest of the run first.
  for (BallController* ball : pushed->GetBallsNeighbor(latest.count)) popped->ReceiveBallNoAni(*ball);
  pushed->ShowCovers();
  popped->ShowCovers();
  FirstBottle = -1;
  // Runs the stuck check again for the restored board.
  popped->VerifyIfIsDone();
  audio_.PlaySound(AudioConst::Undo);
  report_.ReportEvent(FireBaseAnalyticConst::UseUndo, {FireBaseAnalyticConst::level},
                      std::vector<std::string>{std::to_string(player.CurrentLevel)},
                      {EventParamType::Int});
  // Charged last, so none of the early returns above costs an undo.
  player.UndosLeft -= 1;
}

// Daily boards have no level record and go by height: day 7 has height 4 and gets Mystery, day 8
// has height 5 and gets Plain.
CoverMode GameManager::DealtCoverMode() const {
  if (mCurrentLevelData) return mCurrentLevelData->LevelType == 1 ? CoverMode::Hidden : CoverMode::Plain;
  return LevelHeight == 4 ? CoverMode::Mystery : CoverMode::Plain;
}

}  // namespace Vesmora
