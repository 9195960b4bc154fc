#include "content/scenes/presentation_kit.h"

#include "engine/core/world.h"
#include "game/presentation/auto_destroy.h"
#include "game/presentation/toon_material_flasher.h"
#include "game/worldui/context_ui_controller.h"

namespace content {

void AddPresentationControllers() {
  eng::GameObject* go = eng::NewGameObject("Presentation");
  // The scene's shared assets may have brought the effects' one already.
  if (!eng::FindObjectOfType<game::AutoDestroyController>(true)) go->AddComponent<game::AutoDestroyController>();
  go->AddComponent<game::ToonMaterialFlasherController>();
  // Its back layer (damage numbers) sorts on its own, under the combat's shield pass.
  go->AddComponent<game::ContextUIController>()->BackLayerSortsOnItsOwn = true;
}

}  // namespace content
