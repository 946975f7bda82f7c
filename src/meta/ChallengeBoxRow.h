#pragma once
// The month's four reward boxes under the calendar's progress bar, and the bubble that previews
// a box's contents. A box is locked until enough days of the month are won, then ready (a tap
// claims it and opens the box dialog, which grants its rewards), then claimed for that month.

#include <array>
#include <functional>
#include <memory>

namespace Vesmora {

class Node;
class Lifetime;
struct GameContext;
struct Sprite;
struct CustomChallengeReward;

class ChallengeBoxRow final {
 public:
  static constexpr float kPreviewSeconds = 1.5f;

  // `rewards`: the bubble's item pictures for "Coin", "Tube" and "Undo". `rebuild` redraws the
  // progress bar and the boxes (after a claim).
  ChallengeBoxRow(GameContext& ctx, const Lifetime& owner, Node* boxsParent, Node* boxReward,
                  std::array<std::shared_ptr<const Sprite>, 3> rewards, std::function<void()> rebuild);

  // Shows each box's state for `month` with `done` days won and wires its tap; `xOfNum` places a
  // box under its day count on the bar (in the row's space). Hides the preview.
  void Build(int month, int done, const std::function<float(int num)>& xOfNum);

  // A ready box's tap.
  void OpenBoxClick(const CustomChallengeReward& r);
  // Any other box's tap: the bubble with its contents for a while.
  void BoxClick(Node& btn, const CustomChallengeReward& r);

  bool canOpen = true;  // no preview is showing

 private:
  GameContext& ctx_;
  const Lifetime& owner_;
  Node* boxsParent_;
  Node* boxReward_;
  std::array<std::shared_ptr<const Sprite>, 3> rewards_;
  std::function<void()> rebuild_;
  int month_ = 1;
};

}  // namespace Vesmora
