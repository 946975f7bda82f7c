#pragma once
// A map that remembers insertion order: walking it visits entries in the order their keys were
// first inserted, and assigning to a key already present replaces the value in that key's
// place. Lookups are O(1) on average through a hash index beside the entry vector.

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vesmora {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap final {
 public:
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = typename std::vector<value_type>::iterator;

  // Null when the key is absent. Pointers stay valid until the next insertion or clear().
  const V* find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool contains(const K& key) const { return index_.count(key) != 0; }

  // A new key goes to the end; a present key keeps its place and takes the new value.
  V& insert_or_assign(const K& key, V value) {
    auto [it, inserted] = index_.try_emplace(key, entries_.size());
    if (inserted) {
      entries_.emplace_back(key, std::move(value));
      return entries_.back().second;
    }
    V& slot = entries_[it->second].second;
    slot = std::move(value);
    return slot;
  }
  // The value under key, default-made at the end if absent.
  V& operator[](const K& key) {
    if (V* present = find(key)) return *present;
    return insert_or_assign(key, V{});
  }

  void reserve(size_t n) {
    entries_.reserve(n);
    index_.reserve(n);
  }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The last entry in order; only when not empty.
  const value_type& back() const { return entries_.back(); }
  const value_type& front() const { return entries_.front(); }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  // Values may be changed through these; keys must not be.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<K, size_t, Hash> index_;
};

}  // namespace Vesmora
