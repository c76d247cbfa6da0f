// A dictionary that enumerates its entries in insertion order (while nothing is removed), as the helper
// library's dictionary shuffle promises: the order of a built dictionary is the order its entries were added.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/system/exceptions.h"

namespace Zelvane {

template <class K, class V, class Hash = std::hash<K>>
class OrderedDictionary {
public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  std::size_t size() const noexcept { return entries_.size(); }
  bool empty() const noexcept { return entries_.empty(); }
  iterator begin() noexcept { return entries_.begin(); }
  iterator end() noexcept { return entries_.end(); }
  const_iterator begin() const noexcept { return entries_.begin(); }
  const_iterator end() const noexcept { return entries_.end(); }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  bool contains(const K& key) const { return index_.count(key) != 0; }

  // Adds a new entry at the end; an existing key leaves the dictionary unchanged and returns false.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    auto it = index_.find(key);
    if (it != index_.end()) return {entries_.begin() + static_cast<std::ptrdiff_t>(it->second), false};
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    return {entries_.end() - 1, true};
  }
  // The class library's Add: a repeated key is an argument error.
  void Add(const K& key, V value) {
    if (!try_emplace(key, std::move(value)).second) {
      throw System::ArgumentException("An item with the same key has already been added.", "key");
    }
  }
  V& operator[](const K& key) { return try_emplace(key).first->second; }
  // The stored value; a missing key raises KeyNotFoundException.
  const V& at(const K& key) const {
    auto it = find(key);
    if (it == end()) throw System::KeyNotFoundException("The given key was not present in the dictionary.");
    return it->second;
  }
  std::size_t erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return 0;
    std::size_t position = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [k, i] : index_) {
      if (i > position) --i;
    }
    return 1;
  }
  void clear() {
    entries_.clear();
    index_.clear();
  }

private:
  std::vector<value_type> entries_;
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace Zelvane
