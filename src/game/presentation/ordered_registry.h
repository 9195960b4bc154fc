// A list of live components that a scene controller steps once a frame in registration order.
// Adding twice is ignored; removing is O(1) and safe while a step runs (the slot is cleared and
// the list closed up after the step); components added during a step wait for the next one.
// Entries whose component was destroyed are dropped at the next step.
//
// The element type keeps its place in the list: give it a `RegistrySlot registrySlot;` member
// that the registry may reach (public, or befriend OrderedRegistry). A slot belongs to one
// component: a copy of the component (Instantiate of a live object) starts unregistered.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

namespace game {

struct RegistrySlot {
  uint64_t registry = 0;  // which registry holds it (ids are never reused)
  int index = -1;

  RegistrySlot() = default;
  // Copying the owner must not copy its place: the registry would take the copy for the
  // original (never stepping it, and dropping the original when the copy leaves).
  RegistrySlot(const RegistrySlot&) {}
  RegistrySlot& operator=(const RegistrySlot&) { return *this; }
};

template <class T>
class OrderedRegistry {
 public:
  OrderedRegistry() : id_(++NextId()) {}
  OrderedRegistry(const OrderedRegistry&) = delete;
  OrderedRegistry& operator=(const OrderedRegistry&) = delete;

  bool Contains(const T* item) const { return item && item->registrySlot.registry == id_ && item->registrySlot.index >= 0; }

  bool Add(T* item) {
    if (!item || Contains(item)) return false;
    item->registrySlot.registry = id_;
    item->registrySlot.index = static_cast<int>(entries_.size());
    entries_.push_back(item);
    return true;
  }

  void Remove(T* item) {
    if (!Contains(item)) return;
    entries_[static_cast<size_t>(item->registrySlot.index)] = nullptr;
    item->registrySlot.registry = 0;
    item->registrySlot.index = -1;
    holes_ = true;
    if (!stepping_) Compact();
  }

  // Calls step(item) for each live entry, in order.
  template <class F>
  void ForEach(F&& step) {
    stepping_ = true;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      T* item = entries_[i].Get();
      if (!item) {
        holes_ = true;
        continue;
      }
      step(item);
    }
    stepping_ = false;
    if (holes_) Compact();
  }

  // Live entries, in order (allocates; for tests and tools).
  std::vector<T*> Items() const {
    std::vector<T*> out;
    for (const auto& e : entries_)
      if (T* t = e.Get()) out.push_back(t);
    return out;
  }
  size_t size() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.Get() != nullptr;
    return n;
  }

 private:
  static uint64_t& NextId() {
    static uint64_t next = 0;
    return next;
  }

  void Compact() {
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
      T* item = entries_[i].Get();
      if (!item || item->registrySlot.registry != id_) continue;
      item->registrySlot.index = static_cast<int>(out);
      entries_[out++] = item;
    }
    entries_.resize(out);
    holes_ = false;
  }

  std::vector<eng::Ref<T>> entries_;
  uint64_t id_;
  bool stepping_ = false;
  bool holes_ = false;
};

}  // namespace game
