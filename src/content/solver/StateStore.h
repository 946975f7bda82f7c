#pragma once
// Every position a search has met, each stored once in compact form with its parent, its move
// count and its lower bound. Memory grows in chunks and is bounded by the store's limit.
#include <cstdint>
#include <memory>
#include <vector>

namespace Vesmora::Solver {

class StateStore final {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  // Table entries hold an index and an 8-bit hash tag, so no store holds more than this.
  static constexpr std::size_t kMaxStates = (std::size_t{1} << 24) - 2;

  struct Meta {
    std::uint32_t parent;
    std::uint16_t moves;
    std::uint8_t bound;
    std::uint8_t closed;
  };

  struct Insertion {
    std::uint32_t index;  // kNone: new, but the store is full
    bool added;
  };

  // Bytes a search holds for each stored position: the record, the hash table at its fullest
  // (while it grows) and the frontier entries.
  static std::size_t BytesPerState(std::size_t stateBytes) { return (sizeof(Meta) + stateBytes + 3) / 4 * 4 + 24; }

  // `limit` is capped at kMaxStates.
  StateStore(std::size_t stateBytes, std::size_t limit);
  StateStore(const StateStore&) = delete;
  StateStore& operator=(const StateStore&) = delete;

  // Finds `packed` (stateBytes long) or adds it with `meta`.
  Insertion Insert(const std::uint8_t* packed, const Meta& meta);

  const std::uint8_t* State(std::uint32_t index) const { return Record(index) + sizeof(Meta); }
  Meta& At(std::uint32_t index) { return *reinterpret_cast<Meta*>(Record(index)); }
  std::size_t Size() const { return size_; }
  // Bytes held by the records and the hash table.
  std::size_t MemoryBytes() const;

 private:
  static constexpr int kMaxChunkShift = 15;

  std::uint8_t* Record(std::uint32_t index) const {
    return chunks_[index >> chunkShift_].get() + (index & ((std::size_t{1} << chunkShift_) - 1)) * stride_;
  }
  std::size_t ChunkStates() const { return std::size_t{1} << chunkShift_; }
  std::uint64_t Hash(const std::uint8_t* packed) const;
  void Place(std::uint32_t index, std::uint64_t hash);
  void Grow();

  std::size_t stateBytes_;
  std::size_t stride_;
  std::size_t limit_;
  std::size_t size_ = 0;
  int chunkShift_ = 4;  // small stores take small chunks
  std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
  std::vector<std::uint32_t> table_;  // tag << 24 | (index + 1); 0 is a free entry
};

}  // namespace Vesmora::Solver
