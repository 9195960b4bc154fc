// Runs the routines started on components, once per frame after Update (and the end-of-frame
// waits after render), in the order they were started.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace eng {

namespace detail {
struct RoutineTask {
  uint64_t id = 0;
  Ref<Component> owner;
  Component* ownerRaw = nullptr;  // for the owner's routine count; valid while the task lives
  Coroutine::Handle root;         // owned
  Coroutine::Handle current;      // innermost routine being awaited
  WaitKind wait = WaitKind::None;
  double resumeAt = 0.0;
  Predicate predicate;
  uint64_t suspendFrame = 0;
  bool suspendedAtEndOfFrame = false;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};
}  // namespace detail

class CoroutineScheduler {
 public:
  CoroutineScheduler() = default;
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // owner may be null for engine-level routines that only end when stopped or finished.
  CoroutineHandle Start(Component* owner, Coroutine routine);
  void Stop(CoroutineHandle handle);
  void StopAllOwnedBy(const Component* owner);
  void StopAll();
  bool IsRunning(CoroutineHandle handle) const;
  size_t RunningCount() const;

  void Step();            // next-frame, timed and condition waits
  void StepEndOfFrame();  // end-of-frame waits

  static CoroutineScheduler* current;  // the scheduler of the running world

 private:
  detail::RoutineTask* Find(uint64_t id) const;
  void Resume(detail::RoutineTask& task);
  void Kill(detail::RoutineTask& task);
  void Compact();
  bool OwnerGone(const detail::RoutineTask& task) const;

  std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
  uint64_t nextId_ = 1;
  bool needsCompact_ = false;
  int stepping_ = 0;
};

}  // namespace eng
