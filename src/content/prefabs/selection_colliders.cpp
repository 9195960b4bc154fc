#include "content/prefabs/selection_colliders.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "game/economy/building_controller.h"
#include "game/economy/building_selectable.h"
#include "game/economy/input_selectable.h"
#include "game/economy/selection_feedback.h"

namespace content {

namespace {

eng::GameObject* SelectionObject(eng::Transform* parent) {
  eng::GameObject* go = eng::NewGameObject("Selection", parent);
  go->layer = eng::LayerMask::NameToLayer("Selectable");
  return go;
}

template <class Selectable>
Selectable* SelectionBox(eng::Transform* parent, const eng::Vec3& centre, const eng::Vec3& size) {
  eng::GameObject* go = SelectionObject(parent);
  auto* box = go->AddComponent<eng::BoxCollider>();
  box->isTrigger = true;
  box->center = centre;
  box->size = size;
  auto* selectable = go->AddComponent<Selectable>();
  selectable->Collider = box;
  return selectable;
}

}  // namespace

game::InputSelectable* AddSelectionBox(eng::Transform* parent, const eng::Vec3& centre, const eng::Vec3& size) {
  return SelectionBox<game::InputSelectable>(parent, centre, size);
}

game::InputSelectable* AddSelectionSphere(eng::Transform* parent, const eng::Vec3& centre, float radius) {
  eng::GameObject* go = SelectionObject(parent);
  auto* sphere = go->AddComponent<eng::SphereCollider>();
  sphere->isTrigger = true;
  sphere->center = centre;
  sphere->radius = radius;
  auto* selectable = go->AddComponent<game::InputSelectable>();
  selectable->Collider = sphere;
  return selectable;
}

void MakeBuildingsSelectable(eng::Transform* root) {
  eng::ConstructionScope scope;
  std::vector<game::BuildingController*> buildings;
  root->gameObject()->GetComponentsInChildren(buildings, true);
  for (game::BuildingController* building : buildings) {
    eng::GameObject* go = building->gameObject();
    if (go->GetComponentInChildren<game::BuildingSelectFeedback>(true)) continue;
    // Roofs and towers stand above the walls: the box reaches higher than they do.
    eng::Vec3 centre(0.0f, 2.0f, 0.0f), size(3.6f, 4.0f, 3.6f);
    if (const auto* walls = go->GetComponent<eng::BoxCollider>(); walls && !walls->isTrigger) {
      size = eng::Vec3(walls->size.x + 0.6f, walls->size.y + 1.5f, walls->size.z + 0.6f);
      centre = eng::Vec3(walls->center.x, size.y * 0.5f, walls->center.z);
    }
    // Refuses taps while the building is locked or shows no look.
    game::InputSelectable* selectable = SelectionBox<game::BuildingSelectable>(go->transform(), centre, size);
    selectable->CanDrag = false;
    selectable->gameObject()->AddComponent<game::BuildingSelectFeedback>();
  }
}

}  // namespace content
