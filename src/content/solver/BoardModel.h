#pragma once
// The board as the game plays it, without any scene objects: tubes of coloured balls with their
// covers, the move rule, the finished marks, the win, the stuck check and the undo records. The
// game's tube and ball objects animate what this model decides, and the solver searches the
// same SortBoard with the same SortRules, so a board proven solvable is one the game can win.
#include <optional>
#include <vector>

#include "content/solver/SortBoard.h"
#include "content/solver/SortMove.h"

namespace Vesmora {

class BoardModel final {
 public:
  BoardModel() = default;
  // Takes a board as dealt: no tube is marked finished until a ball enters it.
  explicit BoardModel(SortBoard board);

  const SortBoard& Board() const { return board_; }
  int TubeCount() const { return static_cast<int>(board_.tubes.size()); }
  const SortTube& Tube(int t) const { return board_.tubes[static_cast<std::size_t>(t)]; }
  int Balls(int t) const { return static_cast<int>(Tube(t).balls.size()); }
  // The top colour, or -1 for an empty tube.
  int TopColour(int t) const;

  // Balls the move would take; 0 when the game refuses it.
  int MoveCount(int from, int to) const;
  // Makes the move and records it for undo. Balls leaving a tube clear its finished mark; the
  // target is checked as balls arrive. Returns the record (count 0: refused, nothing changed).
  SortMove Move(int from, int to);
  // Takes the latest move back: the balls return to their tube in their old order, covers the
  // move removed stay removed, and both tubes' finished marks follow what they now hold.
  std::optional<SortMove> Undo();
  // The moves made and not taken back, oldest first (an undo removes the latest): its size is
  // the number of moves the board took so far. A new board, or a restart, starts it empty.
  const std::vector<SortMove>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

  // The finished mark: set when the tube is full of one colour after a ball arrived.
  bool IsDone(int t) const { return done_[static_cast<std::size_t>(t)]; }
  // Every tube finished or empty.
  bool IsWon() const;
  // No move can take a whole top run: no empty tube, and no tube whose top run fits completely
  // onto another tube of the same top colour. A partial fit does not count.
  bool IsStuck() const;
  // Whether the ball at `slot` (0 = bottom) shows its colour rather than a cover.
  bool ColourShown(int t, int slot) const;

  // The extra tube: appended empty with a capacity, and grown later.
  int AddTube(int capacity);
  void SetCapacity(int t, int capacity);

 private:
  void CheckArrival(int t);

  SortBoard board_;
  std::vector<bool> done_;
  std::vector<SortMove> history_;
};

}  // namespace Vesmora
