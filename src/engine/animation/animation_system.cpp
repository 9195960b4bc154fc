/*
 * Steps the registered animators, then the clip players, once per AfterRoutines call. Both lists
 * work alike: each item stores its own slot number, so removal needs no search. Removals during a
 * step only empty the slot, and the lists are compacted once both loops are done.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/time.h"

namespace eng {

AnimationSystem& AnimationSystem::Get() {
  static AnimationSystem* system = [] {
    auto* s = new AnimationSystem();
    Runtime::Get().AddSystem(s);
    return s;
  }();
  return *system;
}

AnimationSystem::AnimationSystem() {
  animators_.reserve(256);
  players_.reserve(64);
}

template <class T>
void AnimationSystem::AddTo(std::vector<Ref<T>>& list, T* item) {
  // A non-negative index means already listed, so adding twice has no effect.
  if (item->systemIndex_ >= 0) return;
  item->systemIndex_ = static_cast<int>(list.size());
  list.push_back(Ref<T>(item));
}

template <class T>
void AnimationSystem::RemoveFrom(std::vector<Ref<T>>& list, T* item) {
  const int index = item->systemIndex_;
  // Cleared even when only a hole is left, so an item enabled again during the same step gets a
  // new slot at the end.
  item->systemIndex_ = -1;
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  if (stepping_) {
    // Keep the order stable while the list is walked; close the gap afterwards.
    list[static_cast<size_t>(index)].Reset();
    holes_ = true;
    return;
  }
  // The last entry fills the gap: removing A from [A, B, C] gives [C, B], and C's index becomes 0.
  // Order is not kept here.
  list[static_cast<size_t>(index)] = list.back();
  list.pop_back();
  if (index < static_cast<int>(list.size()))
    if (T* moved = list[static_cast<size_t>(index)].Get()) moved->systemIndex_ = index;
}

template <class T>
void AnimationSystem::Compact(std::vector<Ref<T>>& list) {
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    T* item = list[i].Get();
    if (!item || item->systemIndex_ < 0) continue;
    // Survivors keep their relative order, and their stored index must follow the move or a later
    // removal would hit the wrong slot.
    item->systemIndex_ = static_cast<int>(kept);
    list[kept++] = list[i];
  }
  list.resize(kept);
}

void AnimationSystem::Add(Animator* a) { AddTo(animators_, a); }
void AnimationSystem::Remove(Animator* a) { RemoveFrom(animators_, a); }
void AnimationSystem::Add(Animation* a) { AddTo(players_, a); }
void AnimationSystem::Remove(Animation* a) { RemoveFrom(players_, a); }

void AnimationSystem::AfterRoutines() {
  stepping_ = true;
  const float dt = Time::deltaTime;
  // Index loops over the size at the start: animators enabled by a hook start next frame.
  for (size_t i = 0, n = animators_.size(); i < n; ++i) {
    // Read through the list by index, since a Tick that adds an item may reallocate the vector.
    Animator* a = animators_[i].Get();
    if (a && !a->IsMarkedForDestroy()) a->Tick(dt * a->speed);
  }
  for (size_t i = 0, n = players_.size(); i < n; ++i) {
    Animation* p = players_[i].Get();
    if (p && !p->IsMarkedForDestroy()) p->Tick(dt);
  }
  stepping_ = false;
  if (holes_) {
    holes_ = false;
    Compact(animators_);
    Compact(players_);
  }
}

void AnimationSystem::OnWorldReset() {
  // Indices are reset before the lists are cleared; a surviving item with an old index would be
  // refused by AddTo.
  for (auto& r : animators_)
    if (Animator* a = r.Get()) a->systemIndex_ = -1;
  for (auto& r : players_)
    if (Animation* p = r.Get()) p->systemIndex_ = -1;
  animators_.clear();
  players_.clear();
  holes_ = false;
}

}  // namespace eng
