// Animator: runs an AnimatorController's state machine on a GameObject.
//
// - SetTrigger keeps a trigger set until a transition consumes it (or ResetTrigger clears it).
// - A name the controller lacks (or of the other type) is ignored, with one warning per name.
// - Parameters written while the object is inactive are dropped; activating the object again
//   restarts the animator in its default state with default parameters.
// - Disabling the component pauses it where it is; enabling resumes.
// Animators are stepped once a frame after Update and the routines (before LateUpdate), by scaled
// time times `speed`: at most one transition, then the current state's update hook. Stepping does
// not allocate.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace eng {

class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator& other);  // same controller and speed; the copy starts afresh
  ~Animator() override;

  std::shared_ptr<const AnimatorController> controller;
  float speed = 1.0f;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // -1 (and an empty name) until the first step after a (re)start.
  int currentState() const { return state_; }
  const std::string& currentStateName() const;
  bool IsInState(std::string_view name) const { return currentStateName() == name && state_ >= 0; }
  // Seconds (scaled, times speed) spent in the current state.
  float stateTime() const { return stateTime_; }

  // Back to the default state and default parameters, as when the object is activated.
  void Rebind();
  // One step of the state machine; the engine calls it once a frame.
  void Tick(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  // Binds to the current controller if it changed; false without one.
  bool Bound();
  int Lookup(std::string_view name, AnimatorParameterType type) const;
  bool Writable() const;
  bool Holds(const AnimatorTransition& t) const;
  void Take(const AnimatorTransition& t);

  std::shared_ptr<const AnimatorController> bound_;
  std::vector<uint8_t> values_;
  int state_ = -1;
  float stateTime_ = 0.0f;
  int systemIndex_ = -1;
};

}  // namespace eng
