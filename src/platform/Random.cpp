#include "platform/Random.h"

namespace Vesmora {

namespace {

// SplitMix64 spreads any seed (even 0) over both words of the xoroshiro state.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) : seed_(seed) {
  std::uint64_t x = seed;
  state_[0] = SplitMix(x);
  state_[1] = SplitMix(x);
  if (state_[0] == 0 && state_[1] == 0) state_[1] = 1;  // the all-zero state is a fixed point
}

// xoroshiro128+ (Blackman and Vigna).
std::uint64_t Random::Next() {
  const std::uint64_t s0 = state_[0];
  std::uint64_t s1 = state_[1];
  const std::uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
  state_[1] = Rotl(s1, 37);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-and-reject: unbiased, and the result comes from the high bits, which
  // are the strong ones in xoroshiro128+ (its lowest bits are weak).
  __extension__ using U128 = unsigned __int128;
  U128 m = static_cast<U128>(Next()) * span;
  std::uint64_t low = static_cast<std::uint64_t>(m);
  if (low < span) {
    const std::uint64_t threshold = (0 - span) % span;
    while (low < threshold) {
      m = static_cast<U128>(Next()) * span;
      low = static_cast<std::uint64_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(m >> 64));
}

float Random::Value() {
  // 24 top bits: every result is exactly representable and strictly below 1.
  return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

Random Random::Fork() { return Random(Next()); }

}  // namespace Vesmora
