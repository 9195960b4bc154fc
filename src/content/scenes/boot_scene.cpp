// "Boot" (build index 0): the consent panel, then on to the intro or the last played scene. It
// looks like the loading overlay, so the cut to the next scene, which opens behind an opaque
// overlay, cannot be seen.
#include "content/scenes/scene_kit.h"
#include "content/ui/art.h"
#include "content/ui/palette.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/core/boot_loader.h"
#include "game/data/template_library.h"

namespace content {
namespace {

void Build(eng::Scene&) {
  AddSceneAssets();
  eng::Canvas* canvas = AddSceneCanvas();
  AddBackdrop(canvas->transform());

  eng::UiImage* emblem = eng::CreateImage(canvas->transform(), "Emblem", eng::Color::White(), art::WardEmblem());
  emblem->raycastTarget = false;
  eng::RectTransform* emblemRect = eng::RectOf(emblem->gameObject());
  emblemRect->SetSizeDelta(eng::Vec2(300.0f, 300.0f));
  emblemRect->SetAnchoredPosition(eng::Vec2(0.0f, 80.0f));
  eng::Text* title = AddLabel(canvas->transform(), "Title", "Glyphward", 84.0f, -170.0f);
  title->fontStyle = eng::FontStyle::Bold;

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
