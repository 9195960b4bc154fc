// "Boot" (build index 0): the consent panel, then on to the intro or the last played scene. It
// looks like the loading overlay, so the cut to the next scene, which opens behind an opaque
// overlay, cannot be seen.
#include "content/prefabs/loading_emblem.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/core/boot_loader.h"
#include "game/data/template_library.h"

namespace content {
namespace {

void Build(eng::Scene&) {
  AddSceneAssets();
  eng::Canvas* canvas = AddSceneCanvas();
  AddBackdrop(canvas->transform());

  AddLoadingEmblem(canvas->transform());

  if (auto panel = game::TemplateLibrary::Find("consent_panel")) {
    eng::Instantiate(*panel, canvas->transform());
  } else {
    eng::Log::Error("The consent panel template is not registered");
  }

  eng::NewGameObject("BootLoader")->AddComponent<game::BootLoader>();
}

const bool registered = (eng::SceneManager::Register("Boot", kBootIndex, Build), true);

}  // namespace
}  // namespace content
