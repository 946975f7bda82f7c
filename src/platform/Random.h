#pragma once
// A seedable pseudo-random source. The engine owns one, seeded by --seed or from the system at
// launch; code that needs its own generator asks it for a Fork, so a seeded run stays
// reproducible end to end.

#include <cstdint>

namespace Vesmora {

class Random final {
 public:
  explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull);
  // An integer from minInclusive to maxExclusive - 1 (minInclusive when the range is empty).
  int Range(int minInclusive, int maxExclusive);
  // A float in [0, 1).
  float Value();
  std::uint64_t Next();
  // A new generator whose seed comes from this one.
  Random Fork();
  std::uint64_t Seed() const { return seed_; }

 private:
  std::uint64_t state_[2];
  std::uint64_t seed_;
};

}  // namespace Vesmora
