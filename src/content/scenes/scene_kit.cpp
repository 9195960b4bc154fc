#include "content/scenes/scene_kit.h"

#include "content/ui/art.h"
#include "content/ui/palette.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/core/main.h"
#include "game/core/scene_load_button.h"
#include "game/core/scriptable_instance.h"
#include "game/data/config_library.h"
#include "game/data/template_library.h"

namespace content {

void AddSceneAssets() {
  eng::GameObject* go = eng::NewGameObject("ScriptableInstance");
  go->AddComponent<game::ScriptableInstance>()->scriptableMap = game::ConfigLibrary::Instance().SceneAssets();
}

void AddPlayableSceneBasics(const std::string& levelId) {
  AddSceneAssets();
  eng::GameObject* go = eng::NewGameObject("Main");
  go->AddComponent<game::Main>()->LevelId = levelId;
  if (auto overlay = game::TemplateLibrary::Find("loading_screen")) {
    eng::Instantiate(*overlay);
  } else {
    eng::Log::Error("The loading overlay template is not registered; scene changes will not fade");
  }
}

eng::Canvas* AddSceneCanvas() {
  eng::CreateEventSystem();
  return eng::CreateCanvas("Canvas");
}

void AddBackdrop(eng::Transform* canvas) {
  eng::UiImage* image = eng::CreateImage(canvas, "Backdrop", eng::Color::White(), art::NightBackdrop());
  image->raycastTarget = false;
  eng::RectOf(image->gameObject())->Stretch();
}

eng::Text* AddLabel(eng::Transform* parent, const std::string& name, const std::string& text, float size, float y) {
  eng::Text* label = eng::CreateText(parent, name, text, size, palette::kCream);
  label->raycastTarget = false;
  eng::RectTransform* rect = eng::RectOf(label->gameObject());
  rect->SetSizeDelta(eng::Vec2(960.0f, size * 1.6f));
  rect->SetAnchoredPosition(eng::Vec2(0.0f, y));
  return label;
}

eng::Button* AddSceneButton(eng::Transform* parent, const std::string& name, const std::string& label,
                            const std::string& sceneName) {
  eng::Button* button = eng::CreateButton(parent, name, label);
  auto* loader = button->gameObject()->AddComponent<game::SceneLoadButton>();
  loader->button = button;
  loader->sceneName = sceneName;
  return button;
}

}  // namespace content
