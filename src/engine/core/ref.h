// Ref<T>: the one way to keep a pointer to an engine object across frames.
// It reads null once the target has been destroyed (after the frame's destruction step).
//
// Copying a live object (Instantiate(const GameObject*)) points the copy's Refs at the copy:
// while the copy is made, every Ref written is noted (see RefRemap), and the ones that target
// the original's sub-tree are redirected before the copy wakes. Outside a copy the hook is one
// untaken branch on a global; nothing is recorded.
//
// Keep RefBase's copy constructor and assignment user-written (and add no defaulted move
// constructor or move assignment): a defaulted move would copy the pair without Written(), so a
// Ref moved inside a copy would escape the remapping and keep pointing at the original.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/object.h"

namespace eng {

class RefRemap;

// The (slot, generation) pair behind every Ref<T>, without the type.
class RefBase {
 public:
  RefBase() = default;
  RefBase(const RefBase& o) noexcept : slot_(o.slot_), generation_(o.generation_) { Written(); }
  RefBase& operator=(const RefBase& o) noexcept {
    slot_ = o.slot_;
    generation_ = o.generation_;
    Written();
    return *this;
  }
  ~RefBase() {
    if (copying_) [[unlikely]]
      Gone(this);
  }

  void Reset() { slot_ = generation_ = 0; }

 protected:
  explicit RefBase(const Object* o) {
    if (o) {
      slot_ = o->slot();
      generation_ = o->generation();
      Written();
    }
  }
  Object* Resolve() const { return ObjectRegistry::Resolve(slot_, generation_); }
  bool SameTarget(const RefBase& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

 private:
  friend class RefRemap;
  void Written() {
    if (copying_ && slot_) [[unlikely]]
      Note(this);
  }
  // Out of line: only reached while a live object is being copied.
  static void Note(RefBase* ref);
  static void Gone(RefBase* ref);
  // The copy in progress, innermost first (null almost always).
  static inline RefRemap* copying_ = nullptr;

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(static_cast<const Object*>(target)) {}  // NOLINT: implicit, like a pointer
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const {
    Object* o = Resolve();
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Identity of the referenced object (equal refs point at the same object).
  bool operator==(const Ref& o) const { return SameTarget(o); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
};

}  // namespace eng
