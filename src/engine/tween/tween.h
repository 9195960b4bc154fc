// The tweening library: value, move, scale, rotate and property tweens and delayed calls.
//
//   Tween::MoveLocal(go, {0, 2, 0}, 0.3f).setEase(Ease::OutBack).setDelay(0.1f).setOnComplete([] { ... });
//
// Every tween has an owner object and is dropped silently (no more updates, no completion) when
// the owner is destroyed; it keeps running while the owner is inactive. A tween created in
// frame N first advances in frame N+1 (a delayed call of 0 s runs in the next frame's tween
// phase), reads its start value when its delay ends, and applies its exact end value last.
// Defaults: 0.4 s, linear. Storage is sized once (Init) and tweens do not allocate.
#pragma once

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/inline_function.h"
#include "engine/core/math.h"
#include "engine/tween/easing.h"

namespace eng {

class Component;

inline constexpr float kDefaultTweenTime = 0.4f;

// A handle to one tween that also configures it. Harmless once the tween has ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}

  TweenHandle& setDelay(float seconds);
  TweenHandle& setEase(Ease ease);
  TweenHandle& setTime(float seconds);
  TweenHandle& setIgnoreTimeScale(bool realTime);
  TweenHandle& setOnStart(InlineFunction<void()> fn);
  // Value tweens receive the eased value; other tweens receive the eased ratio.
  TweenHandle& setOnUpdate(InlineFunction<void(float)> fn);
  TweenHandle& setOnComplete(InlineFunction<void()> fn);
  // The start value is taken now instead of when the delay ends (value tweens take `from`).
  TweenHandle& setFrom(const Vec3& from);

  uint64_t id() const { return id_; }
  bool IsActive() const;
  explicit operator bool() const { return id_ != 0; }

 private:
  uint32_t slot_ = 0;
  uint64_t id_ = 0;
};

class Tween {
 public:
  // Sizes the storage; calling it again never drops running tweens.
  static void Init(int capacity);

  static TweenHandle Value(GameObject* owner, float from, float to, float time);
  static TweenHandle Move(GameObject* target, const Vec3& to, float time = kDefaultTweenTime);
  static TweenHandle MoveLocal(GameObject* target, const Vec3& to, float time = kDefaultTweenTime);
  static TweenHandle MoveLocalX(GameObject* target, float to, float time = kDefaultTweenTime);
  static TweenHandle MoveLocalY(GameObject* target, float to, float time = kDefaultTweenTime);
  static TweenHandle MoveLocalZ(GameObject* target, float to, float time = kDefaultTweenTime);
  static TweenHandle Scale(GameObject* target, const Vec3& to, float time = kDefaultTweenTime);
  static TweenHandle ScaleY(GameObject* target, float to, float time = kDefaultTweenTime);
  // Local Euler angles, each taking the shorter way round.
  static TweenHandle RotateLocal(GameObject* target, const Vec3& eulerTo, float time = kDefaultTweenTime);
  // A float property of a component (an opacity group's alpha, say), read at start through `get`.
  using FloatGetter = float (*)(Component*);
  using FloatSetter = void (*)(Component*, float);
  static TweenHandle Property(GameObject* owner, Component* target, FloatGetter get, FloatSetter set, float to,
                              float time = kDefaultTweenTime);
  static TweenHandle DelayedCall(GameObject* owner, float delay, InlineFunction<void()> fn);

  // Removes every tween and delayed call owned by the object (not its children's). With
  // runCompletion, each one's completion runs inside this call, in creation order.
  static void Cancel(GameObject* owner, bool runCompletion = false);
  static void Cancel(uint64_t tweenId);
  static void Cancel(const TweenHandle& handle) { Cancel(handle.id()); }
  static bool IsTweening(const GameObject* owner);
  static size_t ActiveCount();
  static size_t Capacity();
};

}  // namespace eng
