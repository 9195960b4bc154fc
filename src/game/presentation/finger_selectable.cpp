/*
 * Counts selections down while the matching hand is active, and completes that hand once the
 * shared count reaches zero.
 */
#include "game/presentation/finger_selectable.h"

#include "game/presentation/finger.h"

namespace game {

void FingerSelectable::Awake() { tapCounts.try_emplace(fingerEventId, count); }

void FingerSelectable::OnSelected() {
  if (!Finger::IsFingerActive(fingerEventId)) return;
  int& left = tapCounts[fingerEventId];
  --left;
  if (left <= 0) Finger::SendEvent(fingerEventId);
}

}  // namespace game
