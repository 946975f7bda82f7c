#pragma once
// One ball of the board: its colour, how it hides (plain, hidden, mystery) and its movements.
// Lives as a component on the ball's node, made from the "Ball" template.

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Scheduler.h"
#include "platform/Vec.h"

namespace Vesmora {

class Node;
class GameManager;
struct Sprite;

// How a ball hides its colour.
enum BallHiding { kPlain = 0, kHidden = 1, kMystery = 2 };

class BallController final : public Component {
 public:
  // Binds the parts of the ball template by name: "Color", "Unknown", "Activity", "Tx".
  explicit BallController(GameManager& manager);
  void Bind();

  void SetColor(std::shared_ptr<const Sprite> sprite, int cIndex, int unknownType);
  // Hidden balls only: shows or removes the cover.
  void SetUnKnowActive(bool isUnknown);
  // Mystery balls only; a ball that has flown once is never covered again.
  void SetBallType(bool isUnknown);
  int GetColorIndex() const { return colorIndex; }
  bool GetAnimated() const { return animated; }
  bool CoverShown() const;
  bool ColorShown() const;
  // Re-applies the colour picture (after a ball skin change).
  void SetSprite(std::shared_ptr<const Sprite> sprite);

  // Lift to a world point (no landing effects) and put back (with them).
  void Select(Vec3 point);
  void Unselect(Vec3 point);
  void MovePos(Vec3 point, bool isLastBall);
  // Flies along world points into `parent` (a slot), starting 0.05 s x index late.
  void MoveBall(std::vector<Vec3> path, Node& parent, bool isLastBall, int index);

  Node* ballColor = nullptr;
  Node* unKnown = nullptr;
  Node* activityObj = nullptr;
  Node* Tx = nullptr;
  bool animated = false;
  int colorIndex = 0;
  bool isMoved = false;
  int ballType = kPlain;

 private:
  void PunchLanding();
  void ShowCover(bool cover);
  GameManager& manager_;
  TweenHandle moveTween_;
  TweenHandle punchTween_;
};

}  // namespace Vesmora
