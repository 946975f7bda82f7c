/*
 * Turns boards into sorted tube keys, works out how many moves a position still needs at least,
 * and packs positions into bytes. The constructor fixes the capacity of each sorted slot, which
 * Pack and Unpack rely on because the bytes do not hold it. Sort puts tubes in canonical order, so
 * boards that differ only in tube order become the same position.
 */
#include "content/solver/SearchSpace.h"

#include <algorithm>
#include <cstring>

#include "content/solver/SortRules.h"

namespace Vesmora::Solver {

SearchSpace::SearchSpace(const SortBoard& board)
    : height_(board.height), mode_(board.mode), tubeCount_(static_cast<int>(board.tubes.size())) {
  std::array<int, 16> balls{};
  for (const auto& tube : board.tubes)
    for (int c : tube.balls) ++balls[static_cast<std::size_t>(c + 1)];
  for (int c = 1; c < 16; ++c) {
    tubesPerColour_[c] = static_cast<std::int8_t>(balls[c] / height_);
    finalTubes_ += tubesPerColour_[c];
  }
  // FromBoard can run inside the constructor because it uses just the mode and tube count, which
  // are already set.
  const Position start = FromBoard(board);
  std::size_t bits = 0;
  for (int i = 0; i < tubeCount_; ++i) {
    capacity_[i] = static_cast<std::int8_t>(Key::Capacity(start.tubes[i]));
    // Five tubes of capacity 4 take 80 bits, or 10 bytes; with covers they take 100 bits, rounded
    // up to 13 bytes.
    bits += 4u * static_cast<std::size_t>(capacity_[i]) + (mode_ == CoverMode::Plain ? 0u : 4u);
  }
  stateBytes_ = (bits + 7) / 8;
}

Position SearchSpace::FromBoard(const SortBoard& board) const {
  Position position;
  for (int i = 0; i < tubeCount_; ++i) {
    const SortTube& tube = board.tubes[static_cast<std::size_t>(i)];
    std::uint32_t balls = 0;
    for (std::size_t b = 0; b < tube.balls.size(); ++b)
      balls |= static_cast<std::uint32_t>(tube.balls[b] + 1) << (4 * b);
    // A finished tube drops its covers, as it does in ForEachChild, so equal tubes do not end up
    // with different keys.
    const bool plain = mode_ == CoverMode::Plain || SortRules::IsFinished(board, tube);
    position.tubes[i] = Key::Make(balls, plain ? 0 : tube.covered, tube.capacity);
  }
  Sort(position);
  return position;
}

// Units: the runs a tube splits into for moving. Balls of different colours are apart; so is a
// covered ball from the ball above it (a move stops at it), except inside the bottom run, which
// can be finished in place.
int SearchSpace::Units(TubeKey key) const {
  const std::uint32_t balls = Key::Balls(key);
  if (!balls) return 0;
  const int n = Key::Count(balls);
  int units = 1;
  int bottomRun = n;
  for (int i = 0; i + 1 < n; ++i) {
    if (Key::Nibble(balls, i) != Key::Nibble(balls, i + 1)) {
      if (bottomRun == n) bottomRun = i + 1;
      ++units;
    }
  }
  // The top ball can move even when covered, so at most n - 1 covers can split a run.
  const int covered = std::min(Key::Covered(key), n - 1);
  // Bottom up, one ball of a colour under three of another with 3 covered gives 2 units by colour
  // and 2 more for the covered pairs, 4 in all.
  for (int i = bottomRun; i < covered; ++i)
    if (Key::Nibble(balls, i) == Key::Nibble(balls, i + 1)) ++units;
  return units;
}

bool SearchSpace::Finished(TubeKey key) const {
  const std::uint32_t balls = Key::Balls(key);
  if (Key::Capacity(key) < 4 || Key::Count(balls) != height_) return false;
  // The multiplication copies the bottom nibble into all eight places and the mask keeps the
  // lowest height_ of them: nibble 3 at height 4 gives 0x3333.
  return balls == ((balls & 15u) * 0x11111111u & Key::LowMask(height_));
}

// Colours need a tube of their own for every finished tube they make; a tube gets a new bottom
// colour only by a move onto an empty tube, which joins no runs.
int SearchSpace::Shortfall(int colour, int bottoms) const {
  const int need = tubesPerColour_[static_cast<std::size_t>(colour)];
  return bottoms < need ? need - bottoms : 0;
}

int SearchSpace::LowerBound(const Position& position) const {
  std::array<int, 16> bottoms{};
  int units = 0;
  for (int i = 0; i < tubeCount_; ++i) {
    const std::uint32_t b = Key::Balls(position.tubes[i]);
    if (b) ++bottoms[b & 15];
    units += Units(position.tubes[i]);
  }
  // A won board has one unit for each finished tube, so the surplus is the number of joins still
  // needed. Two tubes that both hold A A B B from the bottom, at height 4, have 4 units and 2
  // final tubes; no tube has B at its bottom, which adds 1, so the bound is 4 - 2 + 1 = 3.
  int bound = units - finalTubes_;
  for (int c = 1; c < 16; ++c) bound += Shortfall(c, bottoms[c]);
  return bound;
}

void SearchSpace::Sort(Position& position) const {
  auto& keys = position.tubes;
  // Insertion sort suits this because a child differs from its sorted parent in just two keys.
  for (int i = 1; i < tubeCount_; ++i) {
    const TubeKey k = keys[i];
    int j = i;
    while (j > 0 && keys[j - 1] > k) {
      keys[j] = keys[j - 1];
      --j;
    }
    keys[j] = k;
  }
}

void SearchSpace::Pack(const Position& position, std::uint8_t* out) const {
  std::memset(out, 0, stateBytes_);
  std::uint64_t acc = 0;
  int bits = 0;
  std::size_t at = 0;
  auto put = [&](std::uint64_t value, int width) {
    // At most 7 bits are left over between calls, so 32 bits of balls fit in the accumulator
    // without loss.
    acc |= value << bits;
    bits += width;
    while (bits >= 8) {
      out[at++] = static_cast<std::uint8_t>(acc);
      acc >>= 8;
      bits -= 8;
    }
  };
  for (int i = 0; i < tubeCount_; ++i) {
    put(Key::Balls(position.tubes[i]), 4 * capacity_[i]);
    if (mode_ != CoverMode::Plain) put(static_cast<std::uint64_t>(Key::Covered(position.tubes[i])), 4);
  }
  // The last byte is padded with zero bits, so equal positions give equal bytes, which the search
  // needs to spot duplicates.
  if (bits > 0) out[at] = static_cast<std::uint8_t>(acc);
}

Position SearchSpace::Unpack(const std::uint8_t* packed) const {
  Position position;
  std::uint64_t acc = 0;
  int bits = 0;
  std::size_t at = 0;
  auto take = [&](int width) {
    // Fields have to be taken with the same widths and in the same order as Pack put them, since
    // the bytes carry no markers.
    while (bits < width) {
      acc |= static_cast<std::uint64_t>(packed[at++]) << bits;
      bits += 8;
    }
    const std::uint64_t value = acc & ((std::uint64_t{1} << width) - 1);
    acc >>= width;
    bits -= width;
    return value;
  };
  for (int i = 0; i < tubeCount_; ++i) {
    const auto balls = static_cast<std::uint32_t>(take(4 * capacity_[i]));
    const int covered = mode_ != CoverMode::Plain ? static_cast<int>(take(4)) : 0;
    position.tubes[i] = Key::Make(balls, covered, capacity_[i]);
  }
  return position;
}

}  // namespace Vesmora::Solver
