#pragma once
// An independent, ball-by-ball model of the game's move rule for checking the solver: every ball
// carries its own cover flag and the take loop follows the tube's run-taking steps literally.
#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/solver/SortBoard.h"

namespace Vesmora::Reference {

struct Ball {
  int colour;
  bool cover;  // the cover picture is shown
};

struct Tube {
  std::vector<Ball> balls;  // bottom first
  int capacity;
};

struct Board {
  int height;
  CoverMode mode;
  std::vector<Tube> tubes;
};

inline Board FromSortBoard(const SortBoard& board) {
  Board out{board.height, board.mode, {}};
  for (const auto& tube : board.tubes) {
    Tube t{{}, tube.capacity};
    for (std::size_t i = 0; i < tube.balls.size(); ++i)
      t.balls.push_back({tube.balls[i], board.mode != CoverMode::Plain && static_cast<int>(i) < tube.covered});
    out.tubes.push_back(t);
  }
  return out;
}

inline bool Finished(const Board& board, const Tube& tube) {
  if (tube.capacity < 4 || static_cast<int>(tube.balls.size()) != board.height) return false;
  for (const Ball& b : tube.balls)
    if (b.colour != tube.balls[0].colour) return false;
  return true;
}

inline bool Won(const Board& board) {
  for (const Tube& t : board.tubes)
    if (!t.balls.empty() && !Finished(board, t)) return false;
  return true;
}

// Makes the move and returns the balls moved, or nullopt when the game refuses it.
inline std::optional<int> Move(Board& board, int from, int to) {
  if (from == to) return std::nullopt;
  Tube& source = board.tubes[static_cast<std::size_t>(from)];
  Tube& target = board.tubes[static_cast<std::size_t>(to)];
  if (source.balls.empty()) return std::nullopt;
  if (static_cast<int>(target.balls.size()) >= target.capacity) return std::nullopt;
  if (!target.balls.empty() && target.balls.back().colour != source.balls.back().colour) return std::nullopt;
  // Lifting shows a mystery ball's colour.
  if (board.mode == CoverMode::Mystery) source.balls.back().cover = false;
  int count = target.capacity - static_cast<int>(target.balls.size());
  const int colour = source.balls.back().colour;
  std::vector<Ball> run;
  while (!source.balls.empty() && count > 0) {
    if (source.balls.back().colour != colour) break;
    run.push_back(source.balls.back());
    source.balls.pop_back();
    --count;
    if (source.balls.empty()) break;
    if (source.balls.back().cover) {
      if (board.mode == CoverMode::Hidden) source.balls.back().cover = false;
      break;
    }
  }
  for (Ball ball : run) {
    ball.cover = false;  // a ball that has flown stays shown
    target.balls.push_back(ball);
  }
  if (Finished(board, target))
    for (Ball& b : target.balls) b.cover = false;
  return static_cast<int>(run.size());
}

inline std::string Key(const Board& board) {
  std::string key;
  for (const Tube& t : board.tubes) {
    for (const Ball& b : t.balls) {
      key += static_cast<char>('a' + b.colour);
      if (b.cover) key += '*';
    }
    key += '|';
  }
  return key;
}

// Length of a shortest solution by breadth-first search over boards in their own tube order, or
// -1 when no solution exists; nullopt when more than `limit` boards were met.
inline std::optional<int> ShortestSolution(const Board& start, std::size_t limit = 400000) {
  std::set<std::string> seen{Key(start)};
  std::deque<std::pair<Board, int>> queue{{start, 0}};
  while (!queue.empty()) {
    auto [board, depth] = queue.front();
    queue.pop_front();
    if (Won(board)) return depth;
    const int n = static_cast<int>(board.tubes.size());
    for (int a = 0; a < n; ++a) {
      for (int b = 0; b < n; ++b) {
        Board next = board;
        if (!Move(next, a, b)) continue;
        if (!seen.insert(Key(next)).second) continue;
        if (seen.size() > limit) return std::nullopt;
        queue.emplace_back(std::move(next), depth + 1);
      }
    }
  }
  return -1;
}

}  // namespace Vesmora::Reference
