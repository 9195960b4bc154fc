#include "game/baseui/pile_harvestable_context_ui.h"

#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "game/baseui/world_busy.h"
#include "game/world/harvestable_pile_controller.h"

namespace game {

void PileHarvestableContextUI::Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject,
                                     const ContextUIMap& entry) {
  ContextUI::Setup(attachedObject, pivotObject, entry);
  harvestablePileController = attachedObject ? attachedObject->GetComponent<HarvestablePileController>() : nullptr;
}

void PileHarvestableContextUI::UpdateContextUI() {
  ContextUI::UpdateContextUI();
  if (!IsAttached()) return;
  const HarvestablePileController* pile = harvestablePileController.Get();
  const bool shown = pile && !IsWorldPresenting();
  if (eng::GameObject* container = Container.Get(); container && container->activeSelf() != shown) {
    container->SetActive(shown);
    if (shown) UpdatePositioning();
  }
  if (!shown) return;
  if (eng::Slider* slider = Slider.Get()) {
    const float fraction = pile->GetStackPerc();
    if (slider->value() != fraction) slider->SetValueWithoutNotify(fraction);
  }
}

}  // namespace game
