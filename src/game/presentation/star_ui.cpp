/*
 * Shows one of two linked objects and hides the other; an unlinked one is skipped.
 */
#include "game/presentation/star_ui.h"

#include "engine/core/game_object.h"

namespace game {

void StarUI::SetState(bool active) {
  if (eng::GameObject* on = ActiveState.Get()) on->SetActive(active);
  if (eng::GameObject* off = InactiveState.Get()) off->SetActive(!active);
}

}  // namespace game
