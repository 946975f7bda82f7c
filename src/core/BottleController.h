#pragma once
// One tube of the board on screen: the ball objects in its slots, its body for its capacity
// from the chosen tube skin, and the animations of balls leaving and arriving. What it holds,
// whether it is finished and which balls are covered are the level controller's board model's:
// the tube shows what the model did, found there by its index. Lives as a component on the
// tube's node, made from the "Bottle" template.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace Vesmora {

class Node;
class GameManager;
class BallController;
class ResourceLoader;

class BottleController final : public Component {
 public:
  static constexpr int kMaxBalls = 8;

  explicit BottleController(GameManager& manager);
  ~BottleController() override;
  // Binds the template's parts ("Pos" with its slots "0".."7", "Tx"), takes a loader, wires the
  // tap and builds the graphic. Call once after the node is made.
  void Init();
  void OnDestroy() override;

  void SetTubeBG();
  void SetBottleInfo(int bottleType);
  void BottleClick();
  // Ball objects for the colours as dealt (bottom first), covered as the model has them.
  void SpawnBalls(const std::vector<int>& colours);
  // Lifts the top ball, showing its colour; puts it back, covered again if the model says so.
  void SelectBall();
  void UnselectBall();
  // Takes the top `count` ball objects off (top first): the run the model moved.
  std::vector<BallController*> GetBallsNeighbor(int count);
  // A ball flying in (along the lift points to the next free slot), or put there at once.
  void ReceiveBall(BallController& ball, Vec3 firstPos, bool isLastBall, int index);
  void ReceiveBallNoAni(BallController& ball);
  // Every ball shows its cover or its colour as the model has it.
  void ShowCovers();
  bool AnyBallIsMoving() const;
  // After balls arrived: the stuck check, and when the model finished the tube, the
  // finished-tube effect and the win check.
  void VerifyIfIsDone();
  bool GetIsDone() const;
  int GetBallsAmount() const { return ballsAmount; }
  int GetTopColor() const;
  BallController* TopBall() const { return ballsAmount > 0 ? balls[ballsAmount - 1] : nullptr; }
  // World position of slot i and of the lift point.
  Vec3 SlotWorld(int i) const;
  Vec3 SelectWorld() const;
  Node& Slot(int i) const { return *positions[i]; }

  std::array<BallController*, kMaxBalls> balls{};
  int ballsAmount = 0;
  Node* mPosObj = nullptr;
  std::vector<Node*> positions;
  int TopPosIndex = kMaxBalls;
  Node* Tx = nullptr;
  Node* mSelectPos = nullptr;
  Node* TubeBG = nullptr;
  std::array<Node*, kMaxBalls> mBottleBgs{};
  int boardIndex = -1;  // the tube's place on the board, as the board model counts tubes

 private:
  GameManager& manager_;
  std::unique_ptr<ResourceLoader> resLoader_;
};

}  // namespace Vesmora
