/*
 * Keeps fixed-size records in chunks and finds them through a hash table with linear probing.
 * Insert searches first and appends only a state it did not find. Chunks are added but never
 * moved, so a record's address stays valid, while Grow replaces the whole table. The table is kept
 * at most half full, so a probe always reaches a free entry.
 */
#include "content/solver/StateStore.h"

#include <algorithm>
#include <cstring>

namespace Vesmora::Solver {

namespace {

constexpr std::uint32_t kIndexMask = 0x00FFFFFFu;

// The tag uses the hash's top bits and the slot its low bits, so states that meet in one slot
// usually still differ in tag.
std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 56) << 24; }

}  // namespace

// The stride is rounded up to 4 bytes to keep each Meta aligned: 8 + 5 state bytes take 16. A
// limit of 100 gives chunks of 128 records.
StateStore::StateStore(std::size_t stateBytes, std::size_t limit)
    : stateBytes_(stateBytes), stride_((sizeof(Meta) + stateBytes + 3) / 4 * 4), limit_(std::min(limit, kMaxStates)) {
  while (chunkShift_ < kMaxChunkShift && ChunkStates() < limit_) ++chunkShift_;
  table_.assign(std::min<std::size_t>(1024, 4 * ChunkStates()), 0);
}

std::uint64_t StateStore::Hash(const std::uint8_t* packed) const {
  std::uint64_t h = 0x243F6A8885A308D3ull;
  std::size_t i = 0;
  for (; i + 8 <= stateBytes_; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, packed + i, 8);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 31;
  }
  if (i < stateBytes_) {
    std::uint64_t w = 0;
    std::memcpy(&w, packed + i, stateBytes_ - i);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
  }
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 32);
}

StateStore::Insertion StateStore::Insert(const std::uint8_t* packed, const Meta& meta) {
  const std::uint64_t hash = Hash(packed);
  const std::size_t mask = table_.size() - 1;
  const std::uint32_t tag = Tag(hash);
  std::size_t at = static_cast<std::size_t>(hash) & mask;
  for (;; at = (at + 1) & mask) {
    const std::uint32_t entry = table_[at];
    if (entry == 0) break;
    if ((entry & ~kIndexMask) != tag) continue;
    const std::uint32_t index = (entry & kIndexMask) - 1;
    if (std::memcmp(State(index), packed, stateBytes_) == 0) return {index, false};
  }
  // Tested after the search, so a full store still finds the states it holds.
  if (size_ >= limit_) return {kNone, false};
  if (size_ % ChunkStates() == 0) chunks_.push_back(std::make_unique<std::uint8_t[]>(ChunkStates() * stride_));
  const auto index = static_cast<std::uint32_t>(size_++);
  std::uint8_t* record = Record(index);
  std::memcpy(record, &meta, sizeof(Meta));
  std::memcpy(record + sizeof(Meta), packed, stateBytes_);
  table_[at] = tag | (index + 1);
  if (size_ * 2 > table_.size()) Grow();
  return {index, true};
}

void StateStore::Place(std::uint32_t index, std::uint64_t hash) {
  const std::size_t mask = table_.size() - 1;
  std::size_t at = static_cast<std::size_t>(hash) & mask;
  while (table_[at] != 0) at = (at + 1) & mask;
  table_[at] = Tag(hash) | (index + 1);
}

// Entries keep only 8 bits of the hash, so each is computed again from its state.
void StateStore::Grow() {
  table_.assign(table_.size() * 2, 0);
  for (std::uint32_t i = 0; i < size_; ++i) Place(i, Hash(State(i)));
}

std::size_t StateStore::MemoryBytes() const {
  return chunks_.size() * ChunkStates() * stride_ + table_.size() * sizeof(std::uint32_t);
}

}  // namespace Vesmora::Solver
