/*
 * Works out how many balls a move takes and carries it out. Apply asks MoveCount first and changes
 * the board only when the answer is above 0, so both agree on what is refused. IsFinished serves
 * Apply, to clear covers, and IsWon, to judge the board.
 */
#include "content/solver/SortRules.h"

#include <algorithm>

namespace Vesmora {

namespace {

// Needs a tube with at least one ball, which MoveCount has checked. Covered balls count too;
// Uncovered limits them.
int TopRun(const SortTube& tube) {
  const auto& balls = tube.balls;
  const int top = balls.back();
  int run = 0;
  for (auto it = balls.rbegin(); it != balls.rend() && *it == top; ++it) ++run;
  return run;
}

// Balls above the covered ones; the lifted top ball always moves, even a covered mystery ball.
int Uncovered(const SortBoard& board, const SortTube& tube) {
  const int count = static_cast<int>(tube.balls.size());
  if (board.mode == CoverMode::Plain) return count;
  return std::max(1, count - tube.covered);
}

}  // namespace

int SortRules::MoveCount(const SortBoard& board, int from, int to) {
  if (from == to) return 0;
  const SortTube& source = board.tubes[static_cast<std::size_t>(from)];
  const SortTube& target = board.tubes[static_cast<std::size_t>(to)];
  if (source.balls.empty()) return 0;
  const int room = target.capacity - static_cast<int>(target.balls.size());
  if (room <= 0) return 0;
  if (!target.balls.empty() && target.balls.back() != source.balls.back()) return 0;
  // A run of 3 with room for 2 and only 1 ball above the covers moves 1.
  return std::min({TopRun(source), room, Uncovered(board, source)});
}

int SortRules::Apply(SortBoard& board, int from, int to) {
  const int count = MoveCount(board, from, to);
  if (count == 0) return 0;
  SortTube& source = board.tubes[static_cast<std::size_t>(from)];
  SortTube& target = board.tubes[static_cast<std::size_t>(to)];
  const int colour = source.balls.back();
  source.balls.resize(source.balls.size() - static_cast<std::size_t>(count));
  target.balls.insert(target.balls.end(), static_cast<std::size_t>(count), colour);
  const int left = static_cast<int>(source.balls.size());
  // A covered mystery top ball can leave: 4 balls, all covered, become 3, and the count drops to 3
  // with them. In Hidden mode, 4 balls with 3 covered lose the top one, and the next step lowers
  // covered from 3 to 2.
  source.covered = std::min(source.covered, left);
  // A hidden ball that becomes the top ball is uncovered by the move that exposed it.
  if (board.mode == CoverMode::Hidden && left > 0 && source.covered == left) --source.covered;
  if (IsFinished(board, target)) target.covered = 0;
  return count;
}

bool SortRules::IsFinished(const SortBoard& board, const SortTube& tube) {
  if (tube.capacity < 4 || static_cast<int>(tube.balls.size()) != board.height) return false;
  return std::all_of(tube.balls.begin(), tube.balls.end(), [&](int c) { return c == tube.balls.front(); });
}

bool SortRules::IsWon(const SortBoard& board) {
  return std::all_of(board.tubes.begin(), board.tubes.end(),
                     [&](const SortTube& t) { return t.balls.empty() || IsFinished(board, t); });
}

}  // namespace Vesmora
