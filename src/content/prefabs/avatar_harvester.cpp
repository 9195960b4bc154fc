#include "content/prefabs/avatar_harvester.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/world/harvester_controller.h"

namespace content {

void AttachAvatarHarvester(eng::GameObject* root, eng::Transform* stackPoint) {
  auto* harvester = root->AddComponent<game::HarvesterController>();
  harvester->HarvestRadius = 2.6f;
  // A swing every 0.6 s: each hit's flash has faded before the next.
  harvester->HarvestSpeed = 1.6f;
  harvester->Display3dStack = true;
  harvester->SyncWithGlobalInventory = true;
  harvester->IsPlayer = true;
  // Two columns, a little smaller than the produce on the ground, so a full back stays in view.
  harvester->stackColumn = 2;
  harvester->MaxStackedModels = 16;
  if (stackPoint) {
    eng::GameObject* pivot = eng::NewGameObject("CarriedStack", stackPoint);
    pivot->transform()->localPosition = eng::Vec3(0.28f, 0.0f, 0.0f);
    pivot->transform()->localScale = eng::Vec3(0.55f);
    harvester->StackPivot = pivot->transform();
  }
  harvester->HarvestVFX = "harvest_swing";
  harvester->HarvestSFX = "swing";
  // The explorer's animator has no swing yet: no trigger to set.
  harvester->HarvestAnimationTrigger.clear();
}

}  // namespace content
