#include "game/economy/selection_check.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "game/economy/input_selectable.h"

namespace game {

void CheckSelectionColliders(DataCheckReport& report, const std::string& where, const eng::GameObject& root) {
  std::vector<InputSelectable*> selectables;
  root.GetComponentsInChildren(selectables, true);
  const int layer = eng::LayerMask::NameToLayer("Selectable");
  for (const InputSelectable* selectable : selectables) {
    const eng::GameObject* go = selectable->gameObject();
    auto problem = [&](const std::string& text) {
      report.problems.push_back(where + ": the selectable \"" + go->name + "\" " + text);
    };
    std::vector<eng::Collider*> colliders;
    go->GetComponents(colliders);
    const eng::Collider* own = selectable->Collider.Get();
    // Unset, it takes the object's first collider when it wakes.
    if (!own && !colliders.empty()) own = colliders.front();
    if (!own) {
      problem("has no selection collider, so no tap can find it");
      continue;
    }
    if (own->gameObject() != go) problem("uses a collider of another object");
    if (!own->isTrigger) problem("has a solid selection collider (it must be a trigger that nothing bumps into)");
    if (go->layer != layer) problem("is not on the \"Selectable\" layer");
    if (colliders.size() > 1) problem("shares its object with another collider, which selection would switch too");
  }
  if (!selectables.empty()) report.checked.push_back(where + ": " + std::to_string(selectables.size()) + " selectable(s)");
}

}  // namespace game
