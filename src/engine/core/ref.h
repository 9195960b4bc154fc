// Ref<T>: the one way to keep a pointer to an engine object across frames.
// It reads null once the target has been destroyed (after the frame's destruction step).
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/object.h"

namespace eng {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit, like a pointer
    if (target) {
      const Object* o = target;
      slot_ = o->slot();
      generation_ = o->generation();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const {
    Object* o = ObjectRegistry::Resolve(slot_, generation_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset() { slot_ = generation_ = 0; }

  // Identity of the referenced object (equal refs point at the same object).
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng
