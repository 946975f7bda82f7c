/*
 * A queue of nested buckets: the priority picks a level, the bound picks a list inside it, and
 * entries leave from the end of that list. No entries are compared; the lowest marks tell Pop
 * where to start, and Push moves them back when a smaller value arrives.
 */
#include "content/solver/OpenQueue.h"

namespace Vesmora::Solver {

void OpenQueue::Push(int priority, int bound, std::uint32_t index) {
  // Priority and bound become vector indices, so neither may be negative.
  const auto p = static_cast<std::size_t>(priority);
  const auto b = static_cast<std::size_t>(bound);
  if (p >= levels_.size()) levels_.resize(p + 1);
  Level& level = levels_[p];
  if (b >= level.byBound.size()) level.byBound.resize(b + 1);
  level.byBound[b].push_back(index);
  if (b < level.lowest) level.lowest = b;
  if (p < lowest_) lowest_ = p;
  ++size_;
}

bool OpenQueue::Pop(std::uint32_t& index, int& priority) {
  if (size_ == 0) return false;
  for (; lowest_ < levels_.size(); ++lowest_) {
    Level& level = levels_[lowest_];
    for (; level.lowest < level.byBound.size(); ++level.lowest) {
      auto& entries = level.byBound[level.lowest];
      if (entries.empty()) continue;
      index = entries.back();
      entries.pop_back();
      priority = static_cast<int>(lowest_);
      --size_;
      return true;
    }
    level.lowest = 0;
    level.byBound.clear();
    // A drained level gives its memory back, and a later push at this priority builds it again.
    level.byBound.shrink_to_fit();
  }
  return false;
}

std::size_t OpenQueue::MemoryBytes() const {
  std::size_t bytes = levels_.capacity() * sizeof(Level);
  for (const auto& level : levels_) {
    bytes += level.byBound.capacity() * sizeof(std::vector<std::uint32_t>);
    for (const auto& entries : level.byBound) bytes += entries.capacity() * sizeof(std::uint32_t);
  }
  return bytes;
}

}  // namespace Vesmora::Solver
