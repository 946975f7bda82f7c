#pragma once
// The hint button of the game screen: asks the solver for the next move of a shortest solution
// from the board as it stands and shows it (both tubes marked, an arrow from one to the other)
// until the next tap; when no sequence of moves can win from here it says so and points at the
// undo button, or at the extra tube when there is nothing to undo. A move shown is paid like the
// undo (a count in the player record, and a rewarded advertisement when it is used up); saying
// the board is lost costs nothing.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/HintSearch.h"
#include "platform/EventBus.h"
#include "platform/Lifetime.h"
#include "platform/Scheduler.h"

namespace Vesmora {

struct GameContext;
class BottleController;
class Node;

class HintController final {
 public:
  // Hints an advertisement pays.
  static constexpr int kAdReward = 3;
  enum class Shown { None, Thinking, Move, Dead };

  // `background`: search on a worker thread (a window) or at the next poll (headless runs).
  HintController(GameContext& ctx, bool background);
  ~HintController();
  HintController(const HintController&) = delete;
  HintController& operator=(const HintController&) = delete;

  // The screen's nodes: the button with its count badge and ad badge, the notice for a board
  // that cannot be won, the undo and extra-tube buttons it points at, and the layer the arrow
  // is drawn on. Any of them may be missing.
  void Bind(Node* button, Node* countBg, Node* count, Node* ad, Node* notice, Node* undoBtn, Node* addBtn,
            Node* layer);
  // The board being shown; call after every rebuild (it also clears the hint).
  void SetBoard(const std::vector<BottleController*>* board) { board_ = board; Clear(); }

  void OnClick();
  // Ends the hint, or the search for one: any tap on the board, an undo, a restart.
  void Clear();
  // The counter on the button.
  void Refresh();
  // A rewarded advertisement for hints paid.
  void OnAdReward();

  Shown GetShown() const { return shown_; }
  // Tube names of the hinted move, when one is shown.
  const std::string& From() const { return fromName_; }
  const std::string& To() const { return toName_; }

 private:
  void Poll();
  void ShowMove(int from, int to);
  void ShowDead();
  void Spend();
  void Mark(BottleController& tube);
  void DrawArrow(BottleController& from, BottleController& to);

  GameContext& ctx_;
  HintSearch search_;
  const std::vector<BottleController*>* board_ = nullptr;
  Node *button_ = nullptr, *countBg_ = nullptr, *count_ = nullptr, *ad_ = nullptr, *notice_ = nullptr;
  Node *undoBtn_ = nullptr, *addBtn_ = nullptr, *layer_ = nullptr;
  Shown shown_ = Shown::None;
  std::string fromName_, toName_;
  std::vector<std::pair<Node*, std::weak_ptr<void>>> made_;  // marks and arrow, removed by Clear
  TweenHandle poll_, thinking_, pointer_;
  Node* pointed_ = nullptr;
  std::weak_ptr<void> pointedAlive_;
  Lifetime life_;
};

}  // namespace Vesmora
