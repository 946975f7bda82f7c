#pragma once
// One ball of the board on screen: its colour picture, its cover and its movements. Whether it
// is covered is the board model's to say; the ball only shows it. Lives as a component on the
// ball's node, made from the "Ball" template.

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Scheduler.h"
#include "platform/Vec.h"

namespace Vesmora {

class Node;
class GameManager;
struct Sprite;

class BallController final : public Component {
 public:
  // Binds the parts of the ball template by name: "Color", "Unknown", "Activity", "Tx".
  explicit BallController(GameManager& manager);
  void Bind();

  void SetColor(std::shared_ptr<const Sprite> sprite, int cIndex);
  // The cover instead of the colour, or the colour (a lifted ball shows its colour).
  void ShowCover(bool cover);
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

 private:
  void PunchLanding();
  GameManager& manager_;
  TweenHandle moveTween_;
  TweenHandle punchTween_;
};

}  // namespace Vesmora
