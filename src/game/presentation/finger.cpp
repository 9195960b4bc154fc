#include "game/presentation/finger.h"

#include "engine/core/live.h"
#include "engine/core/world.h"
#include "game/core/database.h"

namespace game {

namespace {

std::string CompletionKey(std::string_view id) { return std::string(Finger::COMPLETED_KEY).append(id); }

bool StillToDo(const Finger* finger) { return !finger->IsRemoved() && !finger->IsMarkedForDestroy(); }

Finger* FindActive(std::string_view eventId) {
  for (Finger* finger : eng::Live<Finger>())
    if (StillToDo(finger) && finger->EventCompletionId == eventId) return finger;
  return nullptr;
}

}  // namespace

bool Finger::IsCompleted(std::string_view eventId) { return Database::Instance().GetData(CompletionKey(eventId), false); }

bool Finger::IsFingerActive(std::string_view eventId) { return FindActive(eventId) != nullptr; }

int Finger::ActiveCount() {
  int n = 0;
  for (const Finger* finger : eng::Live<Finger>()) n += StillToDo(finger) ? 1 : 0;
  return n;
}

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
  if (eng::GameObject* next = NextFingerContainer.Get()) next->SetActive(false);
  StartActions.Invoke();
}

void Finger::Remove() {
  if (removed_) return;
  removed_ = true;
  EndActions.Invoke();
  if (eng::GameObject* next = NextFingerContainer.Get()) next->SetActive(true);
  eng::Destroy(gameObject());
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
