#pragma once
// One tube of the board: its stack of balls, its capacity, its finished state, its graphic
// from the chosen tube skin, and the rules that take a run of balls off it and put balls on it.
// Lives as a component on the tube's node, made from the "Bottle" template.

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
  void SpawnBalls(const std::vector<int>& colours);
  void SelectBall();
  void UnselectBall();
  std::vector<BallController*> GetBallsNeighbor(int count);
  void ReceiveBall(BallController& ball, Vec3 firstPos, bool isLastBall, int index);
  void ReceiveBallNoAni(BallController& ball);
  void SetBallsAmount();
  void ClearReference();
  bool AnyBallIsMoving() const;
  void VerifyIfIsDone();
  bool GetIsDone() const { return isDone; }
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
  bool isDone = false;
  int TopPosIndex = kMaxBalls;
  Node* Tx = nullptr;
  Node* mSelectPos = nullptr;
  Node* TubeBG = nullptr;
  std::array<Node*, kMaxBalls> mBottleBgs{};
  int UnknowType = 0;
  int boardIndex = -1;  // the tube's place on the board, as the board model counts tubes

 private:
  GameManager& manager_;
  std::unique_ptr<ResourceLoader> resLoader_;
};

}  // namespace Vesmora
