// "loading_screen": the overlay that covers scene changes. Its own canvas sorts above every other
// so the fade hides the whole screen; while it shows, its backdrop takes every tap.
#include "content/prefabs/loading_emblem.h"
#include "content/prefabs/ui_layers.h"
#include "content/scenes/scene_kit.h"
#include "content/ui/art.h"
#include "content/ui/palette.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/core/loading_screen.h"
#include "game/data/template_library.h"

namespace content {
namespace {

eng::GameObject* Backdrop(eng::Transform* parent, const char* name) {
  eng::UiImage* image = eng::CreateImage(parent, name, eng::Color::White(), art::NightBackdrop());
  eng::RectOf(image->gameObject())->Stretch();
  return image->gameObject();
}

eng::GameObject* Build(eng::Transform* parent) {
  eng::Canvas* canvas = eng::CreateCanvas("LoadingScreen", kOverlaySortingOrder);
  eng::GameObject* root = canvas->gameObject();
  if (parent) root->transform()->SetParent(parent, false);
  auto* screen = root->AddComponent<game::LoadingScreen>();

  eng::GameObject* container = eng::NewUiObject("Container", root->transform());
  eng::RectOf(container)->Stretch();
  auto* group = container->AddComponent<eng::CanvasGroup>();

  // The scenes share this backdrop, so a fade reads as the scene's content appearing out of the
  // night sky; the emblem sits low, clear of every scene's own layout.
  eng::GameObject* normal = Backdrop(container->transform(), "NormalContainer");
  AddLoadingEmblem(normal->transform());

  // Shown around advertisements: no title, so it reads as a pause rather than a new screen.
  eng::GameObject* ad = Backdrop(container->transform(), "AdContainer");
  eng::Text* wait = eng::CreateText(ad->transform(), "Label", "One moment", 48.0f, palette::kMuted);
  Localize(wait, "UI.Label.OneMoment");
  eng::RectOf(wait->gameObject())->SetSizeDelta(eng::Vec2(900.0f, 80.0f));
  ad->SetActive(false);

  screen->Container = container;
  screen->canvasGroup = group;
  screen->NormalContainer = normal;
  screen->AdContainer = ad;
  return root;
}

const bool registered = game::TemplateLibrary::Register({"loading_screen", &Build});

}  // namespace
}  // namespace content
