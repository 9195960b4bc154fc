/*
 * Runs routines as tasks, one for each started root routine. Nested routines share the task of the
 * routine awaiting them, and task.current names the innermost frame, the one to resume. A wait
 * records its kind and deadline on the task and suspends; Step or StepEndOfFrame later finds the
 * wait met and calls Resume. Kill ends a task but leaves its entry in the list as finished, and
 * Compact removes such entries once no pass is walking the list.
 */
#include "engine/core/coroutine_scheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/contract.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

CoroutineScheduler* CoroutineScheduler::current = nullptr;

// ---- coroutine plumbing -------------------------------------------------------------

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // A nested routine has ended: its parent becomes current again and continues at once, in the
  // same step. A root has no continuation, so control goes back to Resume, which sees the root
  // done.
  if (p.continuation) {
    if (p.task) p.task->current = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() const noexcept {
  std::fprintf(stderr, "[error] unhandled exception in a routine\n");
  std::terminate();
}

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  // Sharing the parent's task makes waits inside the child suspend the whole chain. Returning the
  // child's handle starts it immediately, without waiting for a frame.
  child.task = parent.promise().task;
  child.continuation = parent;
  if (child.task) {
    child.task->current = handle_;
    child.task->wait = WaitKind::None;
  }
  return handle_;
}

namespace detail {

bool WaitAwaiter::await_ready() const {
  // Condition waits test at once: no frame passes when the condition already holds.
  if (kind == WaitKind::Until) return predicate();
  if (kind == WaitKind::While) return !predicate();
  return false;
}

void WaitAwaiter::await_suspend(Coroutine::Handle h) {
  RoutineTask* task = h.promise().task;
  if (!task) return;
  task->wait = kind;
  // Step skips a task during the frame in which it suspended, so even Seconds(0) waits until the
  // next frame.
  task->suspendFrame = Time::frameCount;
  task->suspendedAtEndOfFrame = false;
  // Seconds(0.5) awaited at time 2.0 sets resumeAt to 2.5, and the first later frame at or past
  // that time resumes it.
  if (kind == WaitKind::Seconds) task->resumeAt = Time::time + amount;
  if (kind == WaitKind::RealSeconds) task->resumeAt = Time::realtimeSinceStartup + amount;
  if (kind == WaitKind::Until || kind == WaitKind::While) task->predicate = std::move(predicate);
}

}  // namespace detail

// ---- scheduler ----------------------------------------------------------------------

CoroutineScheduler::~CoroutineScheduler() { StopAll(); }

CoroutineHandle CoroutineScheduler::Start(Component* owner, Coroutine routine) {
  if (!routine.valid() || routine.done()) return {};
  // A component being destroyed takes no new routines: the task would outlive its storage.
  if (owner && owner->IsMarkedForDestroy()) return {};
  auto task = std::make_unique<detail::RoutineTask>();
  task->id = nextId_++;
  task->owner = owner;
  // The raw pointer identifies the owner for StopAllOwnedBy and the routine count; null marks a
  // routine without an owner, which OwnerGone never ends.
  task->ownerRaw = owner;
  task->root = routine.release();
  task->current = task->root;
  task->root.promise().task = task.get();
  // Counted before the first run, because StopAllCoroutines called from inside the routine does
  // nothing when the count is zero.
  if (owner) owner->routineCount_++;
  detail::RoutineTask* raw = task.get();
  // Listed before it runs: the routine may start others, which get higher ids and must come after
  // it to keep the list sorted for Find.
  tasks_.push_back(std::move(task));
  Resume(*raw);
  // The routine may already have ended in its first run; the handle is still non-null, but
  // IsRunning gives false for it.
  return CoroutineHandle{raw->id};
}

detail::RoutineTask* CoroutineScheduler::Find(uint64_t id) const {
  // Ids grow with every start, so the live tasks are sorted by id.
  auto it = std::lower_bound(tasks_.begin(), tasks_.end(), id,
                             [](const std::unique_ptr<detail::RoutineTask>& t, uint64_t v) { return t->id < v; });
  if (it == tasks_.end() || (*it)->id != id || (*it)->finished) return nullptr;
  return it->get();
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
  if (auto* t = Find(handle.id)) Kill(*t);
}

void CoroutineScheduler::StopAllOwnedBy(const Component* owner) {
  // Kill destroys frames, and destructors of their locals may start routines, so the loop uses an
  // index and rereads the size.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    auto& t = *tasks_[i];
    if (!t.finished && t.ownerRaw == owner) Kill(t);
  }
}

void CoroutineScheduler::StopAll() {
  for (size_t i = 0; i < tasks_.size(); ++i)
    if (!tasks_[i]->finished) Kill(*tasks_[i]);
  if (stepping_ == 0) Compact();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const { return Find(handle.id) != nullptr; }

size_t CoroutineScheduler::RunningCount() const {
  size_t n = 0;
  for (const auto& t : tasks_) n += t->finished ? 0 : 1;
  return n;
}

void CoroutineScheduler::Kill(detail::RoutineTask& task) {
  if (task.finished) return;
  if (task.running) {
    // Stopped from inside its own step: it runs on to its next suspension, then ends.
    task.stopRequested = true;
    return;
  }
  // Set before the frame is destroyed, so that a destructor which stops this same routine returns
  // at the top of Kill.
  task.finished = true;
  needsCompact_ = true;
  if (task.ownerRaw) {
    ENG_ASSERT(task.ownerRaw->routineCount_ > 0, "a routine's owner counts none");
    task.ownerRaw->routineCount_--;
  }
  task.ownerRaw = nullptr;
  task.predicate.Reset();
  // Destroying the root frame destroys the nested routines it is awaiting.
  if (task.root) task.root.destroy();
  task.root = {};
  task.current = {};
}

void CoroutineScheduler::Resume(detail::RoutineTask& task) {
  task.running = true;
  // Cleared before resuming, since the routine records its next wait while it runs.
  task.wait = WaitKind::None;
  task.current.resume();
  // Must be reset before Kill, which would otherwise only request a stop and leave the task alive.
  task.running = false;
  if (task.root.done() || task.stopRequested) Kill(task);
}

// Disabling the component does not count: only its destruction or an inactive object ends the
// routine.
bool CoroutineScheduler::OwnerGone(const detail::RoutineTask& task) const {
  if (!task.ownerRaw) return false;
  Component* c = task.owner.Get();
  return !c || c->IsMarkedForDestroy() || !c->gameObject()->activeInHierarchy();
}

void CoroutineScheduler::Step() {
  stepping_++;
  // Routines started during this pass lie beyond n; Start has already run them up to their first
  // suspension.
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    detail::RoutineTask& t = *tasks_[i];
    if (t.finished) continue;
    if (OwnerGone(t)) {
      Kill(t);
      continue;
    }
    if (t.suspendFrame >= Time::frameCount) continue;  // suspended during this frame
    bool ready = false;
    switch (t.wait) {
      case WaitKind::NextFrame: ready = true; break;
      // The small tolerance keeps rounding in the summed time from delaying the routine by a
      // frame.
      case WaitKind::Seconds: ready = Time::time + 1e-9 >= t.resumeAt; break;
      case WaitKind::RealSeconds: ready = Time::realtimeSinceStartup + 1e-9 >= t.resumeAt; break;
      case WaitKind::Until: ready = t.predicate(); break;
      case WaitKind::While: ready = !t.predicate(); break;
      case WaitKind::EndOfFrame:
      case WaitKind::None: break;
    }
    if (ready) {
      // Released before resuming: the routine may store a new condition as it runs, and a later
      // reset would erase it.
      t.predicate.Reset();
      Resume(t);
    }
  }
  stepping_--;
  // A counter rather than a flag, so that if passes nest, only the outermost one compacts and the
  // indexes of the others stay valid.
  if (stepping_ == 0 && needsCompact_) Compact();
}

void CoroutineScheduler::StepEndOfFrame() {
  stepping_++;
  const size_t n = tasks_.size();
  // Mark first, so that a routine which waits for the end of frame again during this pass
  // resumes at the end of the next frame, not twice in this one.
  for (size_t i = 0; i < n; ++i) {
    auto& t = *tasks_[i];
    t.suspendedAtEndOfFrame = !t.finished && t.wait == WaitKind::EndOfFrame;
  }
  for (size_t i = 0; i < n; ++i) {
    detail::RoutineTask& t = *tasks_[i];
    // Checked again because a routine resumed earlier in this loop may have stopped this one.
    if (t.finished || !t.suspendedAtEndOfFrame) continue;
    t.suspendedAtEndOfFrame = false;
    if (OwnerGone(t)) {
      Kill(t);
      continue;
    }
    Resume(t);
  }
  stepping_--;
  if (stepping_ == 0 && needsCompact_) Compact();
}

void CoroutineScheduler::Compact() {
  needsCompact_ = false;
  // erase_if keeps the remaining order, on which both the binary search in Find and stepping in
  // start order depend.
  std::erase_if(tasks_, [](const std::unique_ptr<detail::RoutineTask>& t) { return t->finished; });
}

}  // namespace eng
