#pragma once
// The frontier of a best-first search: positions by priority, and among equal priorities the one
// nearest the goal (smallest lower bound) first, the latest first among those.
#include <cstdint>
#include <vector>

namespace Vesmora::Solver {

class OpenQueue final {
 public:
  void Push(int priority, int bound, std::uint32_t index);
  // False when empty; otherwise the next index and its priority.
  bool Pop(std::uint32_t& index, int& priority);
  std::size_t Size() const { return size_; }
  std::size_t MemoryBytes() const;

 private:
  struct Level {
    std::vector<std::vector<std::uint32_t>> byBound;
    std::size_t lowest = 0;  // no entries below this bound
  };
  std::vector<Level> levels_;
  std::size_t lowest_ = 0;  // no levels below this priority hold entries
  std::size_t size_ = 0;
};

}  // namespace Vesmora::Solver
