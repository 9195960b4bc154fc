// Finger tutorials: pointing hands the designers place in scenes. A hand waits (shown by its
// activator) until the action it points at has been done, then disappears for good and can
// reveal the next hand of a chain (NextFingerContainer). "completed_<EventCompletionId>" in the
// save store records that for good.
//
//   Finger::SendEvent("menu_play");        // the player did what the hand "menu_play" asks
//   if (Finger::IsFingerActive("menu_play")) ...
//
// A completed hand that becomes active again (the next time its scene loads) is removed at once:
// its EndActions run again and its NextFingerContainer is shown, so those actions must be safe
// to repeat.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

class Finger : public eng::Component {
 public:
  static constexpr const char* COMPLETED_KEY = "completed_";

  // Designer-set.
  std::string EventCompletionId;
  eng::Ref<eng::GameObject> NextFingerContainer;  // shown once this hand is done
  eng::Event<> StartActions;  // when the hand becomes active and is still to do
  eng::Event<> EndActions;    // when the hand is removed

  // The hands shown now (enabled on an active object) that are still to do, counted from the
  // live registry.
  static int ActiveCount();

  // Completes the first live, active hand with that id: records it for good and removes it.
  static void SendEvent(std::string_view eventId);
  // A live hand with that id is active.
  static bool IsFingerActive(std::string_view eventId);
  // The hand of that id has been done (in this run or an earlier one).
  static bool IsCompleted(std::string_view eventId);
  // Completed or dismissed: it is on its way out.
  bool IsRemoved() const { return removed_; }

  void OnEnable() override;

 private:
  void Remove();
  bool removed_ = false;
};

// Shows a hand while some object is active in the scene, and completes it after enough clicks on
// a button. Put it beside the hand, not on it: it must keep running while the hand is hidden.
class FingerActivator : public eng::Component {
 public:
  std::string fingerEventId;
  eng::Ref<eng::GameObject> TargetFinger;  // the hand object
  eng::Ref<eng::GameObject> ActivateWhenActiveObject;
  eng::Ref<eng::Button> DeactivateWhenClicked;
  int ClickCountToDeactivate = 1;
  int currentClickCount = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  // Whether the hand shows this frame.
  virtual bool ShouldShow() const;

 private:
  void OnClick() { ++currentClickCount; }
  eng::Ref<eng::Button> listened_;
};

// The same for a hand on a button: shown exactly while the button can be pressed.
class FingerButtonActivator : public FingerActivator {
 protected:
  bool ShouldShow() const override;
};

}  // namespace game
