/*
 * Builds the tables of a state machine from names and resolves them to indices, so animators step
 * without comparing strings. Entries are only appended, which keeps an index valid once given out.
 * Builders hold the controller and an index, since a pointer to an element would dangle when its
 * vector grows. States and parameters must be added before the transitions and conditions that
 * name them. Mistakes are logged while building, and a faulty transition stays in transitions_ but
 * in none of the lists an Animator walks.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

// Keeps names unique. The first registration wins: adding a bool again with default true leaves an
// earlier default of false in place.
int AnimatorController::AddParameter(std::string_view n, AnimatorParameterType type, bool defaultValue) {
  if (int existing = FindParameter(n); existing >= 0) {
    if (parameters_[static_cast<size_t>(existing)].type != type)
      Log::Error("AnimatorController '" + name + "': parameter '" + std::string(n) + "' exists with another type");
    return existing;
  }
  parameters_.push_back(AnimatorParameter{std::string(n), type, defaultValue});
  return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddTrigger(std::string_view n) { return AddParameter(n, AnimatorParameterType::Trigger, false); }

int AnimatorController::AddBool(std::string_view n, bool defaultValue) {
  return AddParameter(n, AnimatorParameterType::Bool, defaultValue);
}

AnimatorController::StateBuilder AnimatorController::AddState(std::string_view n) {
  if (int existing = FindState(n); existing >= 0) {
    Log::Error("AnimatorController '" + name + "': state '" + std::string(n) + "' is added twice");
    // The builder refers to the existing state, so hooks chained onto it replace those set
    // earlier.
    return StateBuilder(*this, existing);
  }
  states_.push_back(AnimatorState{std::string(n), {}});
  // Grows in step with states_, because TransitionsFrom indexes it by state without a check.
  fromState_.emplace_back();
  return StateBuilder(*this, static_cast<int>(states_.size()) - 1);
}

// A state has one hook of each kind, so a second call replaces the first.
AnimatorController::StateBuilder& AnimatorController::StateBuilder::OnEnter(std::function<void(Animator&)> hook) {
  hooks().onEnter = std::move(hook);
  return *this;
}

AnimatorController::StateBuilder& AnimatorController::StateBuilder::OnUpdate(
    std::function<void(Animator&, float dt)> hook) {
  hooks().onUpdate = std::move(hook);
  return *this;
}

AnimatorController::StateBuilder& AnimatorController::StateBuilder::OnExit(std::function<void(Animator&)> hook) {
  hooks().onExit = std::move(hook);
  return *this;
}

// Linear search by exact name. AddParameter keeps names unique, so there is at most one match.
int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(std::string_view n) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == n) return static_cast<int>(i);
  return -1;
}

AnimatorController::TransitionBuilder AnimatorController::Add(int from, int to, std::string_view fromName,
                                                              std::string_view toName) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  // kAnyState is the one negative `from` that is allowed; `to` must be a real state.
  if (to < 0 || (from < 0 && from != kAnyState)) {
    Log::Error("AnimatorController '" + name + "': transition " + std::string(fromName) + " -> " + std::string(toName) +
               " names a state that does not exist");
    t.valid = false;
  }
  // Even an invalid transition is stored, so that the returned builder has an entry to write
  // conditions to.
  transitions_.push_back(std::move(t));
  const int index = static_cast<int>(transitions_.size()) - 1;
  // Listing only valid transitions is what keeps the others from being taken. It also keeps a
  // negative `from` from indexing fromState_.
  if (transitions_.back().valid) (from == kAnyState ? fromAny_ : fromState_[static_cast<size_t>(from)]).push_back(index);
  return TransitionBuilder(*this, static_cast<size_t>(index));
}

AnimatorController::TransitionBuilder AnimatorController::AddTransition(std::string_view from, std::string_view to) {
  int f = FindState(from);
  // FindState returns -1 for an unknown name, which equals kAnyState. Mapping it to -2 keeps a
  // misspelt source from turning into a transition from any state.
  return Add(f < 0 ? -2 : f, FindState(to), from, to);
}

AnimatorController::TransitionBuilder AnimatorController::AddAnyStateTransition(std::string_view to) {
  return Add(kAnyState, FindState(to), "any state", to);
}

// Adds one condition. If it cannot be resolved, the whole transition is withdrawn, because without
// that condition it would fire too easily.
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Require(std::string_view n,
                                                                                     AnimatorParameterType type,
                                                                                     bool value) {
  AnimatorTransition& t = controller_.transitions_[index_];
  const int p = controller_.FindParameter(n);
  if (p < 0 || controller_.parameters_[static_cast<size_t>(p)].type != type) {
    Log::Error("AnimatorController '" + controller_.name + "': transition condition on '" + std::string(n) +
               "', which is not a " + (type == AnimatorParameterType::Trigger ? "trigger" : "bool") +
               " of this controller");
    t.valid = false;
    // Only the list entries go. Erasing from transitions_ would shift the indices held by the
    // lists and by other builders.
    auto drop = [this](std::vector<int>& list) { std::erase(list, static_cast<int>(index_)); };
    drop(controller_.fromAny_);
    for (auto& list : controller_.fromState_) drop(list);
    return *this;
  }
  t.conditions.push_back(AnimatorCondition{p, value});
  return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenTrigger(std::string_view trigger) {
  // The value is a formality: Animator::Holds only asks whether a trigger is set.
  return Require(trigger, AnimatorParameterType::Trigger, true);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenBool(std::string_view parameter,
                                                                                      bool value) {
  return Require(parameter, AnimatorParameterType::Bool, value);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::AfterSeconds(float seconds) {
  // Negative exit times mean "no time condition", so -1 is stored as 0 and the condition stays in
  // force.
  controller_.transitions_[index_].exitTime = seconds < 0.0f ? 0.0f : seconds;
  return *this;
}

// Const because animators hold the controller as const; the list is mutable. It is shared by all
// of them, so a name reported through one animator stays quiet for the others.
bool AnimatorController::FirstReportOfMissing(std::string_view n) const {
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), n) != reportedMissing_.end()) return false;
  reportedMissing_.emplace_back(n);
  return true;
}

}  // namespace eng
