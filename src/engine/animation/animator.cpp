/*
 * Runs a controller's state machine for one component. The setters write parameter values into
 * values_, Holds tests a transition against them, and Take consumes the triggers and switches
 * state. Tick ties these together: it binds, enters the default state or takes one transition,
 * then advances the time and calls the update hook. Hooks get the Animator itself and may rebind
 * it, so the stepping code checks bound_ and state_ again after calling enter or exit hooks.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// currentStateName returns a reference, so the "no state" result needs storage that outlives the
// call.
const std::string kNoState;
}

// bound_, values_ and state_ keep their initial values, so a copy with a controller binds on its
// own at the first Bound call.
Animator::Animator(const Animator& o) : Component(o), controller(o.controller), speed(o.speed) {}

Animator::~Animator() {
  if (systemIndex_ >= 0) AnimationSystem::Get().Remove(this);
}

bool Animator::Bound() {
  // `controller` is a public field that can be swapped without notice, so the change is detected
  // here by comparing pointers. Setting it to null also resets the state and yields false.
  if (controller != bound_) {
    bound_ = controller;
    Rebind();
  }
  return bound_ != nullptr;
}

// Runs no exit hook. State -1 makes the next Tick enter the default state and call its onEnter.
void Animator::Rebind() {
  bound_ = controller;
  state_ = -1;
  stateTime_ = 0.0f;
  values_.clear();
  if (!bound_) return;
  // values_ runs parallel to parameters(), so an index from FindParameter fits both.
  for (const AnimatorParameter& p : bound_->parameters()) values_.push_back(p.defaultValue ? 1 : 0);
}

// Needs a bound controller. A name of the other type counts as missing too.
int Animator::Lookup(std::string_view name, AnimatorParameterType type) const {
  const int p = bound_->FindParameter(name);
  if (p >= 0 && bound_->parameters()[static_cast<size_t>(p)].type == type) return p;
  if (bound_->FirstReportOfMissing(name))
    Log::Warning("Animator: controller '" + bound_->name + "' has no " +
                     (type == AnimatorParameterType::Trigger ? "trigger" : "bool") + " '" + std::string(name) + "'",
                 this);
  return -1;
}

bool Animator::Writable() const { return gameObject() && gameObject()->activeInHierarchy(); }

void Animator::SetTrigger(std::string_view name) {
  if (!Writable() || !Bound()) return;
  if (int p = Lookup(name, AnimatorParameterType::Trigger); p >= 0) values_[static_cast<size_t>(p)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (!Writable() || !Bound()) return;
  if (int p = Lookup(name, AnimatorParameterType::Trigger); p >= 0) values_[static_cast<size_t>(p)] = 0;
}

bool Animator::GetTrigger(std::string_view name) const {
  // A const getter cannot bind. Triggers start unset, so false is also what a fresh binding would
  // give.
  if (!bound_ || bound_ != controller) return false;
  const int p = Lookup(name, AnimatorParameterType::Trigger);
  return p >= 0 && values_[static_cast<size_t>(p)] != 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!Writable() || !Bound()) return;
  if (int p = Lookup(name, AnimatorParameterType::Bool); p >= 0) values_[static_cast<size_t>(p)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
  if (!controller) return false;
  // Not bound to this controller yet: answer with the default that Rebind would load.
  if (bound_ != controller) {
    const int p = controller->FindParameter(name);
    return p >= 0 && controller->parameters()[static_cast<size_t>(p)].defaultValue;
  }
  const int p = Lookup(name, AnimatorParameterType::Bool);
  return p >= 0 && values_[static_cast<size_t>(p)] != 0;
}

const std::string& Animator::currentStateName() const {
  if (!bound_ || state_ < 0) return kNoState;
  return bound_->states()[static_cast<size_t>(state_)].name;
}

bool Animator::Holds(const AnimatorTransition& t) const {
  // Tick adds dt after this test. With exitTime 0.5 and steps of 0.25, a state entered in step 1
  // is tested at 0.25 in step 2 and leaves in step 3.
  if (t.exitTime >= 0.0f && stateTime_ < t.exitTime) return false;
  bool consumesTrigger = false;
  for (const AnimatorCondition& c : t.conditions) {
    const bool set = values_[static_cast<size_t>(c.parameter)] != 0;
    if (bound_->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
      if (!set) return false;
      consumesTrigger = true;
    } else if (set != c.value) {
      return false;
    }
  }
  // From any state into the current one: only on a trigger, or it would restart every frame.
  if (t.from == AnimatorController::kAnyState && t.to == state_ && !consumesTrigger) return false;
  return true;
}

void Animator::Take(const AnimatorTransition& t) {
  // Triggers are cleared before the hooks run, so one that a hook sets again survives for a later
  // step.
  for (const AnimatorCondition& c : t.conditions)
    if (bound_->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      values_[static_cast<size_t>(c.parameter)] = 0;
  // Keep the controller alive through the hooks, which may swap it.
  std::shared_ptr<const AnimatorController> keep = bound_;
  const auto& states = keep->states();
  if (const auto& exit = states[static_cast<size_t>(state_)].hooks.onExit) exit(*this);
  if (bound_ != keep || state_ < 0) return;  // the hook swapped the controller or rebound
  state_ = t.to;
  stateTime_ = 0.0f;
  if (const auto& enter = states[static_cast<size_t>(state_)].hooks.onEnter) enter(*this);
}

void Animator::Tick(float dt) {
  // Without states the default state is -1, which must not be used as an index below.
  if (!Bound() || bound_->states().empty()) return;
  std::shared_ptr<const AnimatorController> keep = bound_;
  const AnimatorController& c = *keep;
  if (state_ < 0) {
    state_ = c.defaultState();
    stateTime_ = 0.0f;
    if (const auto& enter = c.states()[static_cast<size_t>(state_)].hooks.onEnter) enter(*this);
    if (bound_ != keep || state_ < 0) return;  // the hook swapped the controller or rebound
  } else {
    bool moved = false;
    // Any-state transitions come first, and in each list the earliest added one that holds wins.
    for (int i : c.anyStateTransitions()) {
      const AnimatorTransition& t = c.transitions()[static_cast<size_t>(i)];
      if (Holds(t)) {
        Take(t);
        moved = true;
        break;
      }
    }
    if (!moved) {
      for (int i : c.TransitionsFrom(state_)) {
        const AnimatorTransition& t = c.transitions()[static_cast<size_t>(i)];
        if (Holds(t)) {
          Take(t);
          break;
        }
      }
    }
    // After a rebind, state_ may be -1 or belong to another controller, so c must not be indexed
    // with it.
    if (bound_ != keep || state_ < 0) return;
  }
  // state_ is read after the transition, so a newly entered state gets its first update in the
  // same step, with a time of dt.
  stateTime_ += dt;
  if (const auto& update = c.states()[static_cast<size_t>(state_)].hooks.onUpdate) update(*this, dt);
}

void Animator::Awake() { Bound(); }

void Animator::OnEnable() { AnimationSystem::Get().Add(this); }

void Animator::OnDisable() {
  AnimationSystem::Get().Remove(this);
  // Deactivation (not a mere disable) restarts the animator when the object comes back.
  if (gameObject() && !gameObject()->activeInHierarchy()) Rebind();
}

}  // namespace eng
