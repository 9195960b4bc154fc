// AnimationSystem: steps every enabled Animator and Animation on an active object once a frame,
// after Update and the routines, before LateUpdate (so LateUpdate reads the frame's poses).
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace eng {

class Animator;
class Animation;

class AnimationSystem final : public EngineSystem {
 public:
  static AnimationSystem& Get();

  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(Animation* a);
  void Remove(Animation* a);
  size_t count() const { return animators_.size() + players_.size(); }

  void AfterRoutines() override;
  void OnWorldReset() override;

 private:
  AnimationSystem();
  template <class T>
  static void AddTo(std::vector<Ref<T>>& list, T* item);
  template <class T>
  void RemoveFrom(std::vector<Ref<T>>& list, T* item);
  template <class T>
  static void Compact(std::vector<Ref<T>>& list);

  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animation>> players_;
  bool stepping_ = false;
  bool holes_ = false;  // entries removed while stepping, compacted afterwards
};

}  // namespace eng
