/*
 * Keeps a list of the tutorial hands still to do and removes each one when its action is done.
 * OnEnable lists a hand, or removes it if its id is already recorded; SendEvent finds it in the
 * list, records the id and calls Remove, which reveals the next hand. FingerActivator drives this
 * from outside: it shows or hides the hand's object each frame and sends the event after enough
 * clicks.
 */
#include "game/presentation/finger.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/database.h"

namespace game {

namespace {

std::string CompletionKey(std::string_view id) { return std::string(Finger::COMPLETED_KEY).append(id); }

// Hands of earlier scenes read as null; they leave the list here.
void PruneDead() {
  auto& list = Finger::activeFingers;
  list.erase(std::remove_if(list.begin(), list.end(), [](const eng::Ref<Finger>& f) { return !f; }), list.end());
}

// Hiding a hand does not take it off the list, so activity is tested here. With several matches,
// the one listed first wins.
Finger* FindActive(std::string_view eventId) {
  for (const eng::Ref<Finger>& ref : Finger::activeFingers) {
    Finger* finger = ref.Get();
    if (finger && !finger->IsMarkedForDestroy() && finger->gameObject()->activeInHierarchy() &&
        finger->EventCompletionId == eventId)
      return finger;
  }
  return nullptr;
}

}  // namespace

bool Finger::IsCompleted(std::string_view eventId) { return Database::Instance().GetData(CompletionKey(eventId), false); }

bool Finger::IsFingerActive(std::string_view eventId) { return FindActive(eventId) != nullptr; }

void Finger::SendEvent(std::string_view eventId) {
  Finger* finger = FindActive(eventId);
  if (!finger) return;
  // Recorded before Remove, so end actions and the next hand already see this id as completed.
  Database::Instance().SetData(CompletionKey(eventId), true, true);
  finger->Remove();
}

void Finger::OnEnable() {
  if (removed_) return;
  if (IsCompleted(EventCompletionId)) {
    Remove();
    return;
  }
  // The next hand of the chain stays hidden until Remove shows it.
  if (eng::GameObject* next = NextFingerContainer.Get()) next->SetActive(false);
  PruneDead();
  // An activator may hide and show the hand many times, and each showing comes through here. The
  // check keeps it listed once, while StartActions run again every time.
  const bool listed = std::any_of(activeFingers.begin(), activeFingers.end(),
                                  [this](const eng::Ref<Finger>& f) { return f.Get() == this; });
  if (!listed) activeFingers.emplace_back(this);
  StartActions.Invoke();
}

void Finger::Remove() {
  if (removed_) return;
  // Set before the end actions run, so a call that comes back here, or a later OnEnable, does not
  // repeat the removal.
  removed_ = true;
  activeFingers.erase(std::remove_if(activeFingers.begin(), activeFingers.end(),
                                     [this](const eng::Ref<Finger>& f) { return !f || f.Get() == this; }),
                      activeFingers.end());
  EndActions.Invoke();
  if (eng::GameObject* next = NextFingerContainer.Get()) next->SetActive(true);
  eng::Destroy(gameObject());
}

// Also covers a hand destroyed without Remove, as when its scene goes: it leaves the list with no
// end actions and no completion recorded.
void Finger::OnDestroy() {
  activeFingers.erase(std::remove_if(activeFingers.begin(), activeFingers.end(),
                                     [this](const eng::Ref<Finger>& f) { return !f || f.Get() == this; }),
                      activeFingers.end());
}

void FingerActivator::Awake() {
  if (eng::Button* button = DeactivateWhenClicked.Get()) {
    button->onClick.Add(this, &FingerActivator::OnClick);
    // Remembered so that OnDestroy unsubscribes from this same button even if
    // DeactivateWhenClicked has been changed since.
    listened_ = button;
  }
}

void FingerActivator::OnDestroy() {
  if (eng::Button* button = listened_.Get()) button->onClick.Remove(this, &FingerActivator::OnClick);
}

bool FingerActivator::ShouldShow() const {
  const eng::GameObject* object = ActivateWhenActiveObject.Get();
  return object && object->activeInHierarchy();
}

bool FingerButtonActivator::ShouldShow() const {
  const eng::Button* button = DeactivateWhenClicked.Get();
  return button && button->IsInteractable() && button->gameObject()->activeInHierarchy();
}

void FingerActivator::Update() {
  eng::GameObject* hand = TargetFinger.Get();
  if (!hand || hand->IsMarkedForDestroy()) {
    // Destroys only this component, as there is no hand left to drive.
    eng::Destroy(this);
    return;
  }
  const bool show = ShouldShow();
  if (hand->activeSelf() != show) hand->SetActive(show);
  // Comes after the visibility update because SendEvent finds only active hands. Clicks count
  // while the hand is hidden too, so with a limit of 1 an earlier click completes the hand as soon
  // as it shows.
  if (currentClickCount >= ClickCountToDeactivate && hand->activeSelf()) Finger::SendEvent(fingerEventId);
}

}  // namespace game
