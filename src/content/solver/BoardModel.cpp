/*
 * Plays moves on a board while keeping a finished mark for each tube and a history for undo. Move
 * and Undo both send the tube that gains balls through CheckArrival, which renews its mark and
 * uncovers it when finished. The win check reads the marks, not the balls, so the two have to
 * change together.
 */
#include "content/solver/BoardModel.h"

#include <algorithm>

#include "content/solver/SortRules.h"

namespace Vesmora {

// done_ is sized from board_, not from the moved-from parameter; this works because board_ is
// declared first and so is initialised first.
BoardModel::BoardModel(SortBoard board) : board_(std::move(board)), done_(board_.tubes.size(), false) {}

int BoardModel::TopColour(int t) const {
  const SortTube& tube = Tube(t);
  return tube.balls.empty() ? -1 : tube.balls.back();
}

int BoardModel::MoveCount(int from, int to) const {
  if (from < 0 || to < 0 || from >= TubeCount() || to >= TubeCount()) return 0;
  return SortRules::MoveCount(board_, from, to);
}

SortMove BoardModel::Move(int from, int to) {
  // The range check in MoveCount guards the unchecked indexing below, and a refused move returns
  // before anything is recorded.
  const int count = MoveCount(from, to);
  if (count == 0) return {from, to, 0};
  SortRules::Apply(board_, from, to);
  done_[static_cast<std::size_t>(from)] = false;
  CheckArrival(to);
  SortMove move{from, to, count};
  history_.push_back(move);
  return move;
}

std::optional<SortMove> BoardModel::Undo() {
  if (history_.empty()) return std::nullopt;
  const SortMove move = history_.back();
  history_.pop_back();
  SortTube& source = board_.tubes[static_cast<std::size_t>(move.from)];
  SortTube& target = board_.tubes[static_cast<std::size_t>(move.to)];
  const auto count = static_cast<std::size_t>(std::min<int>(move.count, static_cast<int>(target.balls.size())));
  source.balls.insert(source.balls.end(), target.balls.end() - static_cast<std::ptrdiff_t>(count), target.balls.end());
  target.balls.resize(target.balls.size() - count);
  // Covers count from the bottom, so a tube left with 2 balls can have at most 2 covered.
  target.covered = std::min(target.covered, static_cast<int>(target.balls.size()));
  // The returning balls arrive at their old tube; the tube they left holds less than before.
  CheckArrival(move.from);
  done_[static_cast<std::size_t>(move.to)] = SortRules::IsFinished(board_, target);
  return move;
}

bool BoardModel::IsWon() const {
  for (int t = 0; t < TubeCount(); ++t)
    if (Balls(t) > 0 && !IsDone(t)) return false;
  return true;
}

bool BoardModel::IsStuck() const {
  const int n = TubeCount();
  if (n == 0) return true;
  for (int t = 0; t < n; ++t)
    if (Balls(t) == 0) return false;
  for (int a = 0; a < n; ++a) {
    const auto& balls = Tube(a).balls;
    // back() needs a ball in the tube, which the loop above ensures by returning early on an empty
    // one.
    const int colour = balls.back();
    int run = 0;
    for (auto it = balls.rbegin(); it != balls.rend() && *it == colour; ++it) ++run;
    for (int b = 0; b < n; ++b) {
      if (b == a || TopColour(b) != colour) continue;
      // A top run of 3 does not fit a tube of capacity 4 that holds 2 balls, as only 2 places are
      // free.
      if (Tube(b).capacity - Balls(b) >= run) return false;
    }
  }
  return true;
}

bool BoardModel::ColourShown(int t, int slot) const {
  if (board_.mode == CoverMode::Plain) return true;
  // With covered at 2, slots 0 and 1 are hidden and slot 2 shows its colour.
  return slot >= Tube(t).covered;
}

int BoardModel::AddTube(int capacity) {
  SortTube tube;
  tube.capacity = capacity;
  board_.tubes.push_back(tube);
  // done_ is indexed by tube number, so it has to grow along with the board.
  done_.push_back(false);
  return TubeCount() - 1;
}

// Changing the capacity does not renew the finished mark; that waits until balls next arrive.
void BoardModel::SetCapacity(int t, int capacity) { board_.tubes[static_cast<std::size_t>(t)].capacity = capacity; }

void BoardModel::CheckArrival(int t) {
  const SortTube& tube = Tube(t);
  // A tube still too small to finish keeps its mark; otherwise the mark follows the contents.
  if (tube.capacity < 4) return;
  const bool finished = SortRules::IsFinished(board_, tube);
  done_[static_cast<std::size_t>(t)] = finished;
  if (finished) board_.tubes[static_cast<std::size_t>(t)].covered = 0;
}

}  // namespace Vesmora
