#include "content/scenes/scene_kit.h"

#include "content/audio/sound_library.h"
#include "content/ui/art.h"
#include "content/ui/palette.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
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
#include "game/data/data_loader.h"
#include "game/data/localized_label.h"
#include "game/data/template_library.h"
#include "game/presentation/audio_components.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/auto_destroy.h"

namespace content {

// Adds its AutoDestroyController without looking for an existing one, whereas
// AddPresentationControllers adds one only if none is found. Call this first when a scene uses
// both, or the scene ends up with two.
void AddSceneAssets() {
  // The audio configuration names the synthesised clips, so they must exist before it is read.
  RegisterGameSounds();
  eng::GameObject* go = eng::NewGameObject("ScriptableInstance");
  go->AddComponent<game::ScriptableInstance>()->scriptableMap = game::ConfigLibrary::Instance().SceneAssets();

  eng::NewGameObject("AutoDestroyController")->AddComponent<game::AutoDestroyController>();
  auto* audio = eng::NewGameObject("AudioController")->AddComponent<game::AudioController>();
  audio->audioSourcePrefab = game::TemplateLibrary::Find("audio_source");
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
  if (auto notice = game::TemplateLibrary::Find("save_notice")) {
    eng::Instantiate(*notice);
  } else {
    eng::Log::Error("The save notice template is not registered; a failing save will not be shown");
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
  // The box height follows the font size with room to spare: size 40 gives a box 64 units high,
  // size 96 one of 153.6.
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
  button->gameObject()->AddComponent<game::ButtonAudio>()->button = button;
  return button;
}

// Adds a new LocalizedLabel on each call, so call it once per text. A null text is ignored.
void Localize(eng::Text* text, const std::string& key) {
  if (!text) return;
  text->gameObject()->AddComponent<game::LocalizedLabel>()->Key = key;
}

void LocalizeButton(eng::Button* button, const std::string& key) {
  // A null button is skipped here; if no text is found under the button, the null check in
  // Localize covers it.
  if (button) Localize(button->gameObject()->GetComponentInChildren<eng::Text>(true), key);
}

std::string LocalizedText(const std::string& key, long long number) {
  // The braces pass the number as a one-element argument list, which fills {0} in the text.
  return game::DataLoader::Instance().GetLocalized(key, {number});
}

void AddBackgroundMusic(const std::string& id) {
  eng::NewGameObject("Music")->AddComponent<game::BackgroundAudio>()->SFX = id;
}

void AddAmbience(const std::string& id) {
  eng::NewGameObject("Ambience")->AddComponent<game::AmbientAudio>()->SFX = id;
}

eng::Camera* AddMainCamera(float orthographicSize, const eng::Vec3& eulerAngles, const eng::Vec3& focus) {
  eng::GameObject* go = eng::NewGameObject("Main Camera");
  go->tag = "MainCamera";
  auto* cam = go->AddComponent<eng::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = orthographicSize;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 100.0f;
  cam->backgroundColor = palette::kSky;
  go->transform()->SetEulerAngles(eulerAngles);
  // Must come after the rotation, because forward() depends on it. With a pitch of 40 degrees the
  // camera ends up about 19.3 units above the focus and 23 away horizontally. The focus lies at
  // depth 30, between the clip planes at 0.1 and 100, which leaves about 70 units visible behind
  // it.
  go->transform()->SetPosition(focus - go->transform()->forward() * 30.0f);
  return cam;
}

// Makes a separate material on each call, so recolouring one object's material leaves the others
// alone.
std::shared_ptr<eng::Material> ToonMaterial(const eng::Color& color) {
  auto m = std::make_shared<eng::Material>(eng::ShaderKind::Toon);
  m->SetMainColor(color);
  return m;
}

std::shared_ptr<eng::Material> UnlitMaterial(const eng::Color& color) {
  auto m = std::make_shared<eng::Material>(eng::ShaderKind::Unlit);
  m->SetMainColor(color);
  return m;
}

eng::SpriteRenderer* AddSprite(const char* name, eng::Transform* parent, std::shared_ptr<eng::Sprite> sprite,
                               const eng::Vec3& localPosition, int order, eng::Vec3 scale) {
  eng::GameObject* go = eng::NewGameObject(name, parent);
  go->transform()->localPosition = localPosition;
  go->transform()->localScale = scale;
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  sr->sprite = std::move(sprite);
  sr->sortingOrder = order;
  return sr;
}

}  // namespace content
