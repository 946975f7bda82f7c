/*
 * Keeps preferences in an ordered map, so a missing key reads as nullopt and stays distinct from a
 * stored empty string.
 */
#include "platform/MemoryPrefs.h"

namespace Vesmora {

std::optional<std::string> MemoryPrefs::Get(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemoryPrefs::Set(const std::string& key, const std::string& value) {
  values_[key] = value;
  return true;
}

// Returns copies in sorted order, so a caller may delete entries while walking the list.
std::vector<std::string> MemoryPrefs::Keys() {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

}  // namespace Vesmora
