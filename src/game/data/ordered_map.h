// A dictionary that enumerates in insertion order. The game relies on table order wherever it
// walks a dictionary (HUD counters in item-table order, tech buffs applied in table order, the
// random worker kind drawn by position), so a hash map's order would change behaviour.
// Entries are never removed; look-ups by text take a string_view without building a string.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class K>
struct OrderedMapTraits {
  using Hash = std::hash<K>;
  using Equal = std::equal_to<K>;
  using LookupKey = const K&;
};

template <>
struct OrderedMapTraits<std::string> {
  using Hash = TextHash;
  using Equal = std::equal_to<>;
  using LookupKey = std::string_view;
};

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using LookupKey = typename OrderedMapTraits<K>::LookupKey;

  V* Find(LookupKey key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Find(LookupKey key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(LookupKey key) const { return index_.find(key) != index_.end(); }

  // Adds the entry when the key is new; returns the stored value and whether it was added.
  std::pair<V*, bool> TryAdd(K key, V value) {
    if (V* existing = Find(key)) return {existing, false};
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    return {&entries_.back().second, true};
  }
  // The value under the key, added default-constructed when missing.
  V& GetOrAdd(const K& key) { return *TryAdd(key, V{}).first; }

  const Entry& At(size_t position) const { return entries_[position]; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, size_t, typename OrderedMapTraits<K>::Hash, typename OrderedMapTraits<K>::Equal> index_;
};

}  // namespace game
