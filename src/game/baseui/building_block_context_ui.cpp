#include "game/baseui/building_block_context_ui.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/economy/building_block_controller.h"
#include "game/presentation/scene_links.h"

namespace game {

namespace {
void Follow(const eng::Ref<eng::GameObject>& ref, bool active) {
  if (eng::GameObject* go = ref.Get(); go && go->activeSelf() != active) go->SetActive(active);
}
}  // namespace

void BuildingBlockContextUI::Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject,
                                   const ContextUIMap& entry) {
  OutOfViewContextUI::Setup(attachedObject, pivotObject, entry);
  BuildingBlockController = attachedObject ? attachedObject->GetComponent<game::BuildingBlockController>() : nullptr;
  Count = -1;
  ClearAreaActive = false;
  OrderActive = false;
}

void BuildingBlockContextUI::RefreshOrderActive() {
  const game::BuildingBlockController* site = BuildingBlockController.Get();
  OrderActive = site && !site->IsHidden() && !site->IsOrderFull() && site->IsUnlocked();
}

bool BuildingBlockContextUI::ShowContainer() const {
  if (!OutOfViewContextUI::ShowContainer()) return false;
  if (const LandCircleLink* circle = SceneLinks::LandCircle(); circle && circle->IsAnimating()) return false;
  return IsActive();
}

void BuildingBlockContextUI::UpdateOutOfViewIndicator(bool showContainer, bool /*fadeOutCanvas*/, float magnitude) {
  OutOfViewContextUI::UpdateOutOfViewIndicator(showContainer, OrderActive, magnitude);
}

void BuildingBlockContextUI::UpdateContextUI() {
  RefreshOrderActive();
  OutOfViewContextUI::UpdateContextUI();
  if (!IsAttached()) return;
  const game::BuildingBlockController* site = BuildingBlockController.Get();
  if (!site) return;
  ClearAreaActive = Count > 0 && site->AreAllHarvestableInCircle();
  Follow(ClearAreaContainer, ClearAreaActive);
  if (const int count = site->GetHarvestablesCount(); count != Count) {
    Count = count;
    if (eng::Text* counter = Counter.Get()) {
      char text[16];
      std::snprintf(text, sizeof text, "%d", count);
      counter->text = text;
    }
  }
  Follow(ClearAreaNotif, ClearAreaActive);
  Follow(OrderAreaNotif, OrderActive);
}

}  // namespace game
