// AnimatorController: the parameters and the state machine an Animator runs, built once in code
// and shared by every animator that uses it.
//
// Parameters are named triggers and bools. States carry hooks that content fills to animate
// procedurally (enter, per-frame update with the state's time, exit). Transitions go from one state
// (or from any state) to another when all their conditions hold: a trigger is set (and is then
// consumed), a bool has a value, and optionally the state has run a number of seconds.
//
//   auto c = std::make_shared<eng::AnimatorController>("Creature");
//   c->AddTrigger("Attack");
//   c->AddState("Idle").OnUpdate(BobGently);
//   c->AddState("Attack").OnEnter(StartLunge).OnUpdate(Lunge);
//   c->AddTransition("Idle", "Attack").WhenTrigger("Attack");
//   c->AddTransition("Attack", "Idle").AfterSeconds(0.4f);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Animator;

enum class AnimatorParameterType : uint8_t { Trigger, Bool };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultValue = false;
};

struct AnimatorStateHooks {
  std::function<void(Animator&)> onEnter;
  // After the state's time has advanced by dt (read it with Animator::stateTime()).
  std::function<void(Animator&, float dt)> onUpdate;
  std::function<void(Animator&)> onExit;
};

struct AnimatorState {
  std::string name;
  AnimatorStateHooks hooks;
};

struct AnimatorCondition {
  int parameter = -1;
  bool value = true;  // bools: the value required; triggers: always "is set"
};

struct AnimatorTransition {
  int from = -1;  // AnimatorController::kAnyState for any state
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1.0f;  // seconds the state must have run; below 0: no such condition
  bool valid = true;       // false when it named something the controller lacks: never taken
};

class AnimatorController {
 public:
  static constexpr int kAnyState = -1;

  explicit AnimatorController(std::string name = {}) : name(std::move(name)) {}

  std::string name;

  // Returns the parameter's index; adding an existing name returns it unchanged.
  int AddTrigger(std::string_view name);
  int AddBool(std::string_view name, bool defaultValue = false);
  class StateBuilder {
   public:
    StateBuilder& OnEnter(std::function<void(Animator&)> hook);
    StateBuilder& OnUpdate(std::function<void(Animator&, float dt)> hook);
    StateBuilder& OnExit(std::function<void(Animator&)> hook);
    int index() const { return index_; }

   private:
    friend class AnimatorController;
    StateBuilder(AnimatorController& c, int index) : controller_(c), index_(index) {}
    AnimatorStateHooks& hooks() { return controller_.states_[static_cast<size_t>(index_)].hooks; }
    AnimatorController& controller_;
    int index_;
  };
  // The first state added is the default state, where every animator starts. Adding a name twice
  // is an error and returns the existing state.
  StateBuilder AddState(std::string_view name);

  class TransitionBuilder {
   public:
    TransitionBuilder& WhenTrigger(std::string_view trigger);
    TransitionBuilder& WhenBool(std::string_view parameter, bool value);
    TransitionBuilder& AfterSeconds(float seconds);

   private:
    friend class AnimatorController;
    TransitionBuilder(AnimatorController& c, size_t index) : controller_(c), index_(index) {}
    TransitionBuilder& Require(std::string_view name, AnimatorParameterType type, bool value);
    AnimatorController& controller_;
    size_t index_;
  };
  // Names that do not exist are reported as errors and the transition is never taken.
  TransitionBuilder AddTransition(std::string_view from, std::string_view to);
  // From whatever state is current. Into the current state itself, only when it consumes a trigger
  // (so a bool that stays true does not restart a state every frame).
  TransitionBuilder AddAnyStateTransition(std::string_view to);

  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  int defaultState() const { return states_.empty() ? -1 : 0; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  // Indices into transitions(): those from any state, then those from `state`, in the order added.
  const std::vector<int>& anyStateTransitions() const { return fromAny_; }
  const std::vector<int>& TransitionsFrom(int state) const { return fromState_[static_cast<size_t>(state)]; }

  // True the first time a name is reported missing, so each is warned about once.
  bool FirstReportOfMissing(std::string_view name) const;

 private:
  int AddParameter(std::string_view name, AnimatorParameterType type, bool defaultValue);
  TransitionBuilder Add(int from, int to, std::string_view fromName, std::string_view toName);

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<int> fromAny_;
  std::vector<std::vector<int>> fromState_;
  mutable std::vector<std::string> reportedMissing_;
};

}  // namespace eng
