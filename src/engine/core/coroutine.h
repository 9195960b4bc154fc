// Cooperative routines on C++20 coroutines.
//
//   eng::Coroutine Blink(Ref<GameObject> go) {
//     for (;;) { go->SetActive(!go->activeSelf()); co_await eng::Seconds(0.5f); }
//   }
//   component->StartCoroutine(Blink(go));
//
// Waits: NextFrame(), Seconds(t) (scaled time), RealSeconds(t) (real time, also while the time
// scale is 0), EndOfFrame() (after render), Until(pred) / While(pred) (tested at once, then once
// a frame), and `co_await OtherRoutine()` which runs a nested routine to its end. Routines are
// stepped once per frame after Update, in the order they were started. A routine stops when its
// owner is destroyed or its object is deactivated; stopping a routine stops the one it awaits.
#pragma once

#include <coroutine>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/inline_function.h"

namespace eng {

class Component;
namespace detail {
struct RoutineTask;
}

struct CoroutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const CoroutineHandle&) const = default;
};

class [[nodiscard]] Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineTask* task = nullptr;
    std::coroutine_handle<promise_type> continuation;
    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept;
  };

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine runs it (from now) until it ends; the awaiting routine then continues.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle release() { return std::exchange(handle_, {}); }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, While };

namespace detail {
using Predicate = InlineFunction<bool(), 48>;

// Shared by all the simple waits: records the wait on the running task and suspends.
struct WaitAwaiter {
  WaitKind kind;
  double amount = 0.0;
  Predicate predicate;
  bool await_ready() const;
  void await_suspend(Coroutine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline detail::WaitAwaiter Seconds(double t) { return {WaitKind::Seconds, t, {}}; }
inline detail::WaitAwaiter RealSeconds(double t) { return {WaitKind::RealSeconds, t, {}}; }
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
// g++ 12 destroys a lambda written inside a co_await expression twice, so a capture with a
// destructor (a shared_ptr, a string, a function) would be released twice. Such conditions
// must be named before the co_await; plain captures (pointers, refs, numbers) are fine inline.
template <class F>
constexpr bool kSafeInlineCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>;

template <class F>
detail::WaitAwaiter Until(F&& pred) {
  static_assert(kSafeInlineCondition<F>,
                "name this condition first: auto ready = [...] { ... }; co_await eng::Until(ready);");
  return {WaitKind::Until, 0.0, detail::Predicate(std::forward<F>(pred))};
}
template <class F>
detail::WaitAwaiter While(F&& pred) {
  static_assert(kSafeInlineCondition<F>,
                "name this condition first: auto busy = [...] { ... }; co_await eng::While(busy);");
  return {WaitKind::While, 0.0, detail::Predicate(std::forward<F>(pred))};
}

}  // namespace eng
