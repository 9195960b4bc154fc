#include "game/presentation/finger_selectable.h"

#include "engine/core/game_object.h"
#include "game/presentation/finger.h"
#include "game/presentation/selectable_link.h"

namespace game {

void FingerSelectable::Awake() {
  tapCounts.try_emplace(fingerEventId, count);
  if (auto* selectable = gameObject()->GetComponent<SelectableLink>())
    selectable->SelectedEvent().Add(this, &FingerSelectable::OnSelected);
}

void FingerSelectable::OnSelected() {
  if (!Finger::IsFingerActive(fingerEventId)) return;
  int& left = tapCounts[fingerEventId];
  --left;
  if (left <= 0) Finger::SendEvent(fingerEventId);
}

}  // namespace game
