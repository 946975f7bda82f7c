#include "BoardSearch.h"

#include <algorithm>
#include <queue>
#include <string>
#include <unordered_set>

namespace Vesmora::ContentTool {

namespace {

constexpr char kKnown = 0x40;
constexpr char kColour = 0x3F;

// A position: tubes side by side, `height` cells each, bottom first, 0 for an empty cell; a
// ball is its colour + 1, with kKnown once it can be seen.
struct Position {
  int height = 4;
  int tubes = 0;
  BallRule rule = BallRule::Plain;
  std::string cells;

  int Length(int t) const {
    int n = 0;
    while (n < height && cells[t * height + n] != 0) ++n;
    return n;
  }
  char At(int t, int i) const { return cells[t * height + i]; }
  static int Colour(char ball) { return ball & kColour; }

  bool Finished(int t) const {
    const int n = Length(t);
    if (n != height) return false;
    for (int i = 1; i < n; ++i) {
      if (Colour(At(t, i)) != Colour(At(t, 0))) return false;
    }
    return true;
  }
  bool Won() const {
    for (int t = 0; t < tubes; ++t) {
      if (Length(t) != 0 && !Finished(t)) return false;
    }
    return true;
  }
  // The balls a move from t takes: the top ball and the same-coloured seen balls under it.
  int Run(int t) const {
    const int n = Length(t);
    if (n == 0) return 0;
    const int colour = Colour(At(t, n - 1));
    int run = 1;
    while (run < n && Colour(At(t, n - 1 - run)) == colour && (At(t, n - 1 - run) & kKnown)) {
      ++run;
    }
    return run;
  }
  bool Legal(int from, int to) const {
    if (from == to) return false;
    const int n = Length(from);
    const int m = Length(to);
    if (n == 0 || m == height) return false;
    if (m == 0) return true;
    return Colour(At(to, m - 1)) == Colour(At(from, n - 1));
  }
  void Apply(int from, int to) {
    const int n = Length(from);
    int m = Length(to);
    const int amount = std::min(Run(from), height - m);
    for (int k = 0; k < amount; ++k) {
      char& src = cells[from * height + n - 1 - k];
      cells[to * height + m++] = static_cast<char>(src | kKnown);
      src = 0;
    }
    if (rule == BallRule::Hidden && n - amount > 0) cells[from * height + n - amount - 1] |= kKnown;
  }
  // Tube order does not matter to the player: sorted tube contents name the position.
  std::string Key() const {
    std::vector<std::string> parts;
    for (int t = 0; t < tubes; ++t) parts.push_back(cells.substr(t * height, height));
    std::sort(parts.begin(), parts.end());
    std::string key;
    for (const auto& p : parts) key += p;
    return key;
  }
  // Colour changes inside tubes: each needs at least one move to undo.
  int Breaks() const {
    int breaks = 0;
    for (int t = 0; t < tubes; ++t) {
      const int n = Length(t);
      for (int i = 1; i < n; ++i) breaks += Colour(At(t, i)) != Colour(At(t, i - 1));
    }
    return breaks;
  }
};

Position Start(const SearchBoard& board) {
  Position p;
  p.height = board.height;
  p.tubes = static_cast<int>(board.tubes.size());
  p.rule = board.rule;
  p.cells.assign(p.height * p.tubes, 0);
  for (int t = 0; t < p.tubes; ++t) {
    const auto& tube = board.tubes[t];
    const int n = std::min<int>(static_cast<int>(tube.size()), p.height);
    for (int i = 0; i < n; ++i) {
      char ball = static_cast<char>(tube[i] + 1);
      const bool seen = board.rule == BallRule::Plain || (board.rule == BallRule::Hidden && i == n - 1);
      if (seen) ball |= kKnown;
      p.cells[t * p.height + i] = ball;
    }
  }
  return p;
}

// Useful moves: pointless ones (a one-colour tube onto an empty tube, finished tubes) and all but
// the first of equivalent empty targets are left out.
std::vector<Move> Moves(const Position& p) {
  std::vector<Move> moves;
  for (int from = 0; from < p.tubes; ++from) {
    const int n = p.Length(from);
    if (n == 0 || p.Finished(from)) continue;
    bool emptyTried = false;
    for (int to = 0; to < p.tubes; ++to) {
      if (!p.Legal(from, to)) continue;
      if (p.Length(to) == 0) {
        if (emptyTried || p.Run(from) == n) continue;
        emptyTried = true;
      }
      moves.push_back({from, to});
    }
  }
  return moves;
}

struct Node {
  std::string cells;
  int parent;
  Move move;
  int depth;
};

}  // namespace

std::vector<std::vector<int>> TubesFromRows(const std::vector<std::vector<int>>& rows,
                                            int tubeCount) {
  std::vector<std::vector<int>> tubes(std::max(tubeCount, 0));
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    for (int t = 0; t < tubeCount && t < static_cast<int>(row->size()); ++t) {
      tubes[t].push_back((*row)[t]);
    }
  }
  return tubes;
}

namespace {

SearchReport SearchFrom(const Position& start, std::int64_t budget) {
  SearchReport report;
  std::vector<Node> nodes;
  std::unordered_set<std::string> seen;
  using Entry = std::pair<int, int>;  // priority, node
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  nodes.push_back({start.cells, -1, {}, 0});
  seen.insert(start.Key());
  open.push({2 * start.Breaks(), 0});
  Position p = start;
  while (!open.empty()) {
    const int at = open.top().second;
    open.pop();
    p.cells = nodes[at].cells;
    ++report.explored;
    if (p.Won()) {
      for (int k = at; nodes[k].parent >= 0; k = nodes[k].parent) {
        report.moves.push_back(nodes[k].move);
      }
      std::reverse(report.moves.begin(), report.moves.end());
      report.result = SearchResult::Solvable;
      return report;
    }
    for (const Move& m : Moves(p)) {
      Position next = p;
      next.Apply(m.from, m.to);
      if (!seen.insert(next.Key()).second) continue;
      if (static_cast<std::int64_t>(seen.size()) > budget) return report;  // unknown
      const int depth = nodes[at].depth + 1;
      nodes.push_back({next.cells, at, m, depth});
      open.push({depth + 2 * next.Breaks(), static_cast<int>(nodes.size()) - 1});
    }
  }
  report.result = SearchResult::Unsolvable;
  return report;
}

}  // namespace

SearchReport Search(const SearchBoard& board, std::int64_t budget) {
  return SearchFrom(Start(board), budget);
}

SearchReport Measure(const SearchBoard& board, std::int64_t budget) {
  SearchReport report = Search(board, budget);
  if (report.result != SearchResult::Solvable) return report;
  const Position start = Start(board);
  for (const Move& m : Moves(start)) {
    Position next = start;
    next.Apply(m.from, m.to);
    ++report.openingMoves;
    // A position the search cannot settle within a tenth of the budget counts as a trap too.
    if (SearchFrom(next, budget / 10 + 1).result != SearchResult::Solvable) ++report.openingDeadEnds;
  }
  return report;
}

bool Replay(const SearchBoard& board, const std::vector<Move>& moves) {
  Position p = Start(board);
  for (const Move& m : moves) {
    if (m.from < 0 || m.to < 0 || m.from >= p.tubes || m.to >= p.tubes) return false;
    if (!p.Legal(m.from, m.to)) return false;
    p.Apply(m.from, m.to);
  }
  return p.Won();
}

}  // namespace Vesmora::ContentTool
