#include "game/baseui/stack_box_context_ui.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/baseui/world_busy.h"
#include "game/economy/stack_box.h"
#include "game/presentation/auto_destroy.h"

namespace game {

void StackBoxContextUI::Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) {
  ContextUI::Setup(attachedObject, pivotObject, entry);
  StackBox = attachedObject ? attachedObject->GetComponent<game::StackBox>() : nullptr;
  // Behind the other panels of its layer: a box's counter is the least urgent thing on screen.
  transform()->SetAsFirstSibling();
  if (eng::GameObject* notice = UpgradedContainer.Get()) notice->SetActive(false);
  // A pooled panel starts afresh: the last box's values would hide this one's first counter.
  currentStack = -1;
  currentMax = -1;
}

void StackBoxContextUI::UpdateContextUI() {
  ContextUI::UpdateContextUI();
  if (!IsAttached()) return;
  const game::StackBox* box = StackBox.Get();
  const bool shown = box && box->MaxSize > 0 && !IsWorldPresenting();
  if (eng::GameObject* container = Container.Get(); container && container->activeSelf() != shown) {
    container->SetActive(shown);
    if (shown) UpdatePositioning();
  }
  if (!shown) return;
  if (box->CurrentStack == currentStack && box->MaxSize == currentMax) {
    UpdateMaxIndicator();
    return;
  }
  char text[32];
  if (currentMax != -1 && box->MaxSize > currentMax) {
    if (eng::Text* grown = UpgradedStackText.Get()) {
      std::snprintf(text, sizeof text, "+%d", box->MaxSize - currentMax);
      grown->text = text;
    }
    if (eng::GameObject* notice = UpgradedContainer.Get()) notice->SetActive(true);
    if (AutoDestroy* timer = UpgradedAutoDestroy.Get()) timer->ResetAutoDestroy();
  }
  currentStack = box->CurrentStack;
  currentMax = box->MaxSize;
  if (eng::Text* counter = StackCounterText.Get()) {
    std::snprintf(text, sizeof text, "%d/%d", currentStack, currentMax);
    counter->text = text;
  }
  UpdateMaxIndicator();
}

void StackBoxContextUI::UpdateMaxIndicator() {
  eng::GameObject* badge = MaxContainer.Get();
  const game::StackBox* box = StackBox.Get();
  if (!badge || !box) return;
  const bool full = box->IsMax();
  if (badge->activeSelf() == full) return;
  badge->SetActive(full);
  if (eng::Text* counter = StackCounterText.Get()) counter->gameObject()->SetActive(!full);
}

}  // namespace game
