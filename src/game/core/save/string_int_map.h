// StringIntMap: item id -> count, the save store's "dictionary string to 32-bit integer"
// (inventories, stack contents). Members keep the order in which they were first added, which is
// the order they take in the save text. Look-ups are linear: the maps hold one entry per item
// kind, a few dozen at most, where a scan beats hashing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class StringIntMap {
 public:
  using Entry = std::pair<std::string, int32_t>;

  StringIntMap() = default;
  StringIntMap(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Set(e.first, e.second);
  }

  // Adds the key with 0 when it is missing.
  int32_t& operator[](std::string_view key) {
    if (int32_t* v = Find(key)) return *v;
    entries_.emplace_back(std::string(key), 0);
    return entries_.back().second;
  }
  void Set(std::string_view key, int32_t value) { (*this)[key] = value; }
  int32_t Get(std::string_view key, int32_t fallback = 0) const {
    const int32_t* v = Find(key);
    return v ? *v : fallback;
  }
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  bool Erase(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) {
        entries_.erase(it);
        return true;
      }
    return false;
  }

  int32_t* Find(std::string_view key) {
    for (auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  const int32_t* Find(std::string_view key) const { return const_cast<StringIntMap*>(this)->Find(key); }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  bool operator==(const StringIntMap&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace game
