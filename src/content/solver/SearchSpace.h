#pragma once
// The solver's view of one board: tubes as 64-bit keys, a position as the sorted keys (tube order
// does not matter), the useful moves, the lower bound, and the compact byte form of a position.
#include <array>
#include <cstdint>

#include "content/solver/SortBoard.h"

namespace Vesmora::Solver {

// Key of one tube: bits 0-31 the balls, one nibble each (colour + 1, bottom ball in the low
// nibble, 0 above the top); bits 32-35 the covered balls; bits 40-43 the capacity. Sorting keys
// keeps the tubes of one capacity together, so each sorted slot always has the same capacity.
using TubeKey = std::uint64_t;

struct Position {
  std::array<TubeKey, SortBoard::kMaxTubes> tubes{};
};

class SearchSpace final {
 public:
  // `board` must have no Problem().
  explicit SearchSpace(const SortBoard& board);

  // The canonical position of a board of this space (same height, mode and capacities).
  Position FromBoard(const SortBoard& board) const;
  // Moves needed at least; 0 exactly on a won position. Never drops by more than one per move.
  int LowerBound(const Position& position) const;
  bool IsGoal(const Position& position) const { return LowerBound(position) == 0; }

  // Calls sink(child, childLowerBound) for every move worth trying from `position`: no moves out
  // of finished tubes, one source and one target among identical tubes, no whole tube moved onto
  // an equal empty one (the same position again).
  template <class Sink>
  void ForEachChild(const Position& position, Sink&& sink) const;

  // Bytes of a packed position: 4 bits a ball place, and 4 for the covers when there are any.
  std::size_t StateBytes() const { return stateBytes_; }
  void Pack(const Position& position, std::uint8_t* out) const;
  Position Unpack(const std::uint8_t* packed) const;

  int TubeCount() const { return tubeCount_; }

 private:
  struct Bottoms {
    std::array<std::int8_t, 16> count{};
  };

  int Units(TubeKey key) const;
  bool Finished(TubeKey key) const;
  int Shortfall(int colour, int bottoms) const;
  void Sort(Position& position) const;

  int height_ = 4;
  CoverMode mode_ = CoverMode::Plain;
  int tubeCount_ = 0;
  int finalTubes_ = 0;                           // finished tubes of a won board
  std::array<std::int8_t, 16> tubesPerColour_{};  // indexed by nibble (colour + 1)
  std::array<std::int8_t, SortBoard::kMaxTubes> capacity_{};
  std::size_t stateBytes_ = 0;
};

namespace Key {
inline std::uint32_t Balls(TubeKey k) { return static_cast<std::uint32_t>(k); }
inline int Covered(TubeKey k) { return static_cast<int>((k >> 32) & 15); }
inline int Capacity(TubeKey k) { return static_cast<int>((k >> 40) & 15); }
inline int Count(std::uint32_t balls) {
  int n = 0;
  while (n < 8 && (balls >> (4 * n)) != 0) ++n;  // test n first: a shift by 32 is undefined
  return n;
}
inline int Nibble(std::uint32_t balls, int i) { return static_cast<int>((balls >> (4 * i)) & 15); }
inline std::uint32_t LowMask(int nibbles) { return nibbles >= 8 ? 0xFFFFFFFFu : (1u << (4 * nibbles)) - 1u; }
inline TubeKey Make(std::uint32_t balls, int covered, int capacity) {
  return static_cast<TubeKey>(balls) | (static_cast<TubeKey>(covered) << 32) |
         (static_cast<TubeKey>(capacity) << 40);
}
}  // namespace Key

template <class Sink>
void SearchSpace::ForEachChild(const Position& position, Sink&& sink) const {
  const auto& keys = position.tubes;
  Bottoms bottoms;
  int shortfall = 0;
  int units = 0;
  for (int i = 0; i < tubeCount_; ++i) {
    const std::uint32_t b = Key::Balls(keys[i]);
    if (b) ++bottoms.count[b & 15];
    units += Units(keys[i]);
  }
  for (int c = 1; c < 16; ++c) shortfall += Shortfall(c, bottoms.count[c]);
  for (int s = 0; s < tubeCount_; ++s) {
    const TubeKey ks = keys[s];
    const std::uint32_t bs = Key::Balls(ks);
    if (!bs || Finished(ks)) continue;
    if (s > 0 && keys[s - 1] == ks) continue;  // an identical tube was tried already
    const int ns = Key::Count(bs);
    const int colour = Key::Nibble(bs, ns - 1);
    int run = 1;
    while (run < ns && Key::Nibble(bs, ns - 1 - run) == colour) ++run;
    const int covS = Key::Covered(ks);
    const int uncovered = mode_ == CoverMode::Plain ? ns : (ns - covS > 1 ? ns - covS : 1);
    const int movable = run < uncovered ? run : uncovered;
    const bool wholeTube = movable == ns && covS == 0;
    const int unitsS = Units(ks);
    for (int t = 0; t < tubeCount_; ++t) {
      if (t == s) continue;
      const TubeKey kt = keys[t];
      if (t > 0 && t - 1 != s && keys[t - 1] == kt) continue;  // same as the previous target
      const std::uint32_t bt = Key::Balls(kt);
      const int nt = Key::Count(bt);
      const int capT = capacity_[t];
      if (nt >= capT) continue;
      if (nt == 0) {
        if (wholeTube && capT == capacity_[s]) continue;  // the same position again
      } else if (Key::Nibble(bt, nt - 1) != colour) {
        continue;
      }
      const int count = movable < capT - nt ? movable : capT - nt;
      const int left = ns - count;
      int newCovS = covS < left ? covS : left;
      if (mode_ == CoverMode::Hidden && left > 0 && newCovS == left) --newCovS;
      const std::uint32_t newBs = bs & Key::LowMask(left);
      const std::uint32_t run32 = (static_cast<std::uint32_t>(colour) * 0x11111111u) & Key::LowMask(count);
      const std::uint32_t newBt = bt | (run32 << (4 * nt));
      TubeKey newKt = Key::Make(newBt, Key::Covered(kt), capT);
      if (Finished(newKt)) newKt = Key::Make(newBt, 0, capT);
      const TubeKey newKs = Key::Make(newBs, newCovS, capacity_[s]);

      int childUnits = units - unitsS - Units(kt) + Units(newKs) + Units(newKt);
      int childShortfall = shortfall;
      if (left == 0) {
        const int bc = static_cast<int>(bs & 15);
        childShortfall += Shortfall(bc, bottoms.count[bc] - 1) - Shortfall(bc, bottoms.count[bc]);
      }
      if (nt == 0) {
        const int delta = (left == 0 && static_cast<int>(bs & 15) == colour) ? -1 : 0;
        const int have = bottoms.count[colour] + delta;
        childShortfall += Shortfall(colour, have + 1) - Shortfall(colour, have);
      }
      Position child = position;
      child.tubes[s] = newKs;
      child.tubes[t] = newKt;
      Sort(child);
      sink(child, childUnits - finalTubes_ + childShortfall);
    }
  }
}

}  // namespace Vesmora::Solver
