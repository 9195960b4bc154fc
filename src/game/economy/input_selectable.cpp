#include "game/economy/input_selectable.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/economy/input_selection.h"
#include "game/presentation/audio_controller.h"

namespace game {

void InputSelectable::Awake() {
  if (!Collider) Collider = gameObject()->GetComponent<eng::Collider>();
  if (eng::Collider* c = Collider.Get()) c->SetEnabled(canSelect);
}

void InputSelectable::Select() {
  if (!CanSelect()) return;
  onSelect.Invoke();
  PlaySound(OnSelectSFX);
  if (IsOneShot)
    if (InputSelection* selection = InputSelection::Instance()) selection->Deselect();
}

void InputSelectable::SetSelect(bool value) {
  canSelect = value;
  if (eng::Collider* c = Collider.Get()) c->SetEnabled(value);
  onChangeSelection.Invoke(this);
}

void InputSelectable::Deselect() { onDeSelect.Invoke(); }

void InputSelectable::DragStart() {
  if (!CanDrag) return;
  PlaySound(OnDragSFX);
  onDragStart.Invoke();
}

void InputSelectable::DragEnd() {
  PlaySound(OnDragSFX);
  onDragEnd.Invoke();
}

void InputSelectable::OnDestroy() {
  if (InputSelection* selection = InputSelection::Instance()) selection->OnSelectableGone(this);
}

void InputSelectable::PlaySound(const std::string& id) const {
  if (id.empty()) return;
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(id, RandomPitch);
}

}  // namespace game
