// A move-only callable with inline storage, for per-frame systems that must not allocate
// (tween callbacks, coroutine conditions). Callables larger than the buffer fall back to the heap.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

template <class Signature, size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}

  // InlineFunction itself is excluded so that moving one picks the move constructor instead of
  // wrapping it as a callable.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
  InlineFunction(F&& f) {  // NOLINT: implicit from any callable
    using Fn = std::decay_t<F>;
    // With the default 48 bytes and 8-byte pointers, a lambda capturing six pointers stays inline
    // and one capturing seven goes to the heap. A move that may throw also goes to the heap,
    // because the noexcept move constructor would have to run it.
    if constexpr (sizeof(Fn) <= Capacity && alignof(Fn) <= alignof(std::max_align_t) &&
                  std::is_nothrow_move_constructible_v<Fn>) {
      new (buffer_) Fn(std::forward<F>(f));
      ops_ = &InlineOps<Fn>::table;
    } else {
      *reinterpret_cast<Fn**>(buffer_) = new Fn(std::forward<F>(f));
      ops_ = &HeapOps<Fn>::table;
    }
  }

  InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
  InlineFunction& operator=(InlineFunction&& o) noexcept {
    // Without this test, Reset would destroy the callable that is about to be moved.
    if (this != &o) {
      Reset();
      MoveFrom(o);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // Needs a stored callable, since an empty function has no table to call through; test with
  // operator bool first. The const_cast lets a const InlineFunction run a callable that changes
  // its own state.
  R operator()(Args... args) const { return ops_->invoke(const_cast<unsigned char*>(buffer_), std::forward<Args>(args)...); }

  void Reset() {
    if (ops_) ops_->destroy(buffer_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    R (*invoke)(void*, Args&&...);
    void (*move)(void* dst, void* src);
    void (*destroy)(void*);
  };
  template <class Fn>
  struct InlineOps {
    static R Invoke(void* p, Args&&... a) { return (*static_cast<Fn*>(p))(std::forward<Args>(a)...); }
    // Relocates: the source is destroyed here, so the caller must not destroy it again.
    static void Move(void* d, void* s) {
      new (d) Fn(std::move(*static_cast<Fn*>(s)));
      static_cast<Fn*>(s)->~Fn();
    }
    static void Destroy(void* p) { static_cast<Fn*>(p)->~Fn(); }
    static constexpr Ops table{&Invoke, &Move, &Destroy};
  };
  template <class Fn>
  struct HeapOps {
    static Fn* Get(void* p) { return *static_cast<Fn**>(p); }
    static R Invoke(void* p, Args&&... a) { return (*Get(p))(std::forward<Args>(a)...); }
    // Only the pointer changes hands; the callable stays where it is on the heap.
    static void Move(void* d, void* s) { *static_cast<Fn**>(d) = Get(s); }
    static void Destroy(void* p) { delete Get(p); }
    static constexpr Ops table{&Invoke, &Move, &Destroy};
  };

  // Expects this object to be empty, as anything held would be overwritten undestroyed. Clearing
  // o.ops_ keeps o's destructor from destroying the callable twice.
  void MoveFrom(InlineFunction& o) {
    if (o.ops_) {
      o.ops_->move(buffer_, o.buffer_);
      ops_ = o.ops_;
      o.ops_ = nullptr;
    }
  }

  alignas(std::max_align_t) unsigned char buffer_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace eng
