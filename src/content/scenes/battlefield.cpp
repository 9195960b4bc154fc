#include "content/scenes/battlefield.h"

#include <memory>
#include <string>

#include "content/scenes/battlefield_art.h"
#include "content/scenes/scene_kit.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/level_controller.h"
#include "game/data/template_library.h"
#include "game/presentation/object_shake.h"
#include "game/world/camera_controller.h"

namespace content {

namespace {

namespace bart = battlefield_art;

// The camera frames 26 units of height; its centre sits right of and below the hero so that the
// hero stands near the left edge and the field line crosses the screen at about 60 % height.
constexpr float kViewHalfHeight = 13.0f;
const eng::Vec3 kRigPosition(4.5f, -3.1f, -30.0f);
// The hint's box is 10 x 12 in its own space; scaled and lifted, it fills the lower middle.
constexpr float kHintScale = 0.55f;
const eng::Vec3 kHintOffset(0.0f, 0.75f, 20.0f);

// Depths, front to back: units stand at z in [-1, 1] in front of all of these.
constexpr float kPropsZ = 10.0f;
constexpr float kTreesZ = 10.5f;
constexpr float kEarthZ = 12.0f;
constexpr float kHillsZ = 25.0f;
constexpr float kRangeZ = 30.0f;
// Blended sprites draw in sorting order first, so the backdrop never covers what stands on it.
constexpr int kSkyOrder = -100;
constexpr int kRangeOrder = -90;
constexpr int kHillsOrder = -80;
constexpr int kEarthOrder = -70;
constexpr int kTreesOrder = -61;
constexpr int kPropsOrder = -60;

eng::Camera* BuildCameraRig() {
  eng::GameObject* rig = eng::NewGameObject("CameraRig");
  rig->transform()->SetPosition(kRigPosition);
  eng::GameObject* go = eng::NewGameObject("Main Camera", rig->transform());
  go->tag = "MainCamera";
  auto* cam = go->AddComponent<eng::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = kViewHalfHeight;
  // The field is as wide as a 9:16 view: the hero at the left edge, the units walking in from
  // just past the right one. Taller phones see more sky and ground, never less field.
  cam->orthographicMinHalfWidth = kViewHalfHeight * 9.0f / 16.0f;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 120.0f;
  cam->backgroundColor = palette::kNight;
  // The ground shakes under a boss's strides.
  go->AddComponent<game::ObjectShake>();
  // The glyph shields are the one thing the player must always read: a second view of the same
  // field draws them (and only them) over the damage numbers and flying coins, under the HUD.
  const int overlay = eng::LayerMask::NameToLayer("Overlay");
  cam->cullingMask = ~eng::LayerMask::Bit(overlay);
  eng::GameObject* shieldView = eng::NewGameObject("ShieldCamera", go->transform());
  auto* shields = shieldView->AddComponent<eng::Camera>();
  shields->orthographic = true;
  shields->orthographicSize = cam->orthographicSize;
  shields->orthographicMinHalfWidth = cam->orthographicMinHalfWidth;
  shields->nearClipPlane = cam->nearClipPlane;
  shields->farClipPlane = cam->farClipPlane;
  shields->clearFlags = eng::CameraClearFlags::Depth;
  shields->cullingMask = eng::LayerMask::Bit(overlay);
  shields->overlaysUi = true;
  shields->overlaysUiBelowOrder = 0;  // over the context panels' back layer, under the scene's canvas

  // Combat holds the camera still: it only reports the pointer.
  auto* controller = rig->AddComponent<game::CameraController>();
  controller->Camera = cam;
  controller->disableControl = true;
  controller->disableZoom = true;
  controller->ignoreBoundaries = true;
  return cam;
}

void BuildSky(eng::Transform* camera) {
  // Fixed to the camera: the sky does not travel with the waves. The warm band of the horizon
  // sits just above the hills.
  AddSprite("Sky", camera, bart::DuskSky(), eng::Vec3(0.0f, 4.5f, 95.0f), kSkyOrder, eng::Vec3(1.5f, 1.0f, 1.0f));
  AddSprite("Moon", camera, bart::Moon(), eng::Vec3(3.6f, 9.6f, 90.0f), kSkyOrder + 1);
}

void BuildEarth() {
  AddSprite("Earth", nullptr, bart::Earth(), eng::Vec3(kRigPosition.x, 2.3f, kEarthZ), kEarthOrder);
}

// A cheap, repeatable scatter: the same backdrop every time the scene loads.
float Scatter(int i, int salt) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h % 10000u) / 10000.0f;
}

// The backdrop that scrolls away at each wave: both mountain ranges and the trees, rocks and
// grass of the field, spread over exactly one backdrop width so two copies join seamlessly.
eng::GameObject* BuildMountainDecor() {
  eng::GameObject* decor = eng::NewGameObject("MountainDecor");
  decor->transform()->SetPosition(eng::Vec3(kRigPosition.x, 0.0f, 0.0f));
  eng::Transform* root = decor->transform();
  AddSprite("FarRange", root, bart::FarRange(), eng::Vec3(0.0f, 1.0f, kRangeZ), kRangeOrder, eng::Vec3(1.0f, 0.6f, 1.0f));
  AddSprite("NearHills", root, bart::NearHills(), eng::Vec3(0.0f, 0.6f, kHillsZ), kHillsOrder,
            eng::Vec3(1.0f, 0.6f, 1.0f));

  const float half = bart::kRangeWidth * 0.5f;
  for (int i = 0; i < 22; ++i) {
    const float x = -half + bart::kRangeWidth * (static_cast<float>(i) + Scatter(i, 1) * 0.8f) / 22.0f;
    const float s = 0.45f + 0.35f * Scatter(i, 2);
    AddSprite("Pine", root, bart::PineTree(), eng::Vec3(x, 2.05f + 0.2f * Scatter(i, 3), kTreesZ), kTreesOrder,
              eng::Vec3(s, s, 1.0f));
  }
  for (int i = 0; i < 16; ++i) {
    const float x = -half + bart::kRangeWidth * (static_cast<float>(i) + Scatter(i, 4)) / 16.0f;
    const float y = -2.6f + 4.6f * Scatter(i, 5);
    const float s = 0.6f + 0.6f * Scatter(i, 6);
    AddSprite("Boulder", root, bart::Boulder(), eng::Vec3(x, y, kPropsZ), kPropsOrder, eng::Vec3(s, s, 1.0f));
  }
  for (int i = 0; i < 60; ++i) {
    const float x = -half + bart::kRangeWidth * (static_cast<float>(i) + Scatter(i, 7)) / 60.0f;
    const float y = -2.7f + 4.9f * Scatter(i, 8);
    const float s = 0.6f + 0.7f * Scatter(i, 9);
    AddSprite("Grass", root, bart::GrassTuft(), eng::Vec3(x, y, kPropsZ - 0.1f), kPropsOrder + 1, eng::Vec3(s, s, 1.0f));
  }
  return decor;
}

}  // namespace

Battlefield BuildBattlefield() {
  eng::LightingSettings& light = eng::RenderSettings::current;
  // From the upper left and from the camera's side, so the faces the player sees are lit.
  light.lightDirection = eng::Normalize(eng::Vec3(0.45f, -0.55f, 0.7f));
  // Blob shadows fall on a ground plane the side view never shows.
  light.shadowColor = eng::Color::Clear();

  Battlefield field;
  eng::Camera* cam = BuildCameraRig();
  BuildSky(cam->transform());
  BuildEarth();
  eng::GameObject* decor = BuildMountainDecor();

  eng::GameObject* hint = eng::NewGameObject("TracingHintSpace", cam->transform());
  hint->transform()->localPosition = kHintOffset;
  hint->transform()->localScale = eng::Vec3(kHintScale, kHintScale, 1.0f);
  field.hintSpace = hint->transform();

  if (auto prefab = game::TemplateLibrary::Find("hero")) {
    eng::GameObject* hero = eng::Instantiate(*prefab);
    hero->transform()->SetPosition(eng::Vec3(0.0f));
    field.hero = hero->transform();
  }

  eng::GameObject* level = eng::NewGameObject("LevelController");
  field.level = level->AddComponent<game::LevelController>();
  field.level->MountainDecor = decor;
  // The wave counter ends 15 % below the top of a 9:16 screen (less on taller ones).
  field.level->ShieldCeiling = 0.84f;
  // Three lanes at the hero's x; the lower ones stand nearer the camera.
  const float laneY[] = {0.9f, 0.0f, -0.9f};
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* lane = eng::NewGameObject("Lane" + std::to_string(i + 1), level->transform());
    lane->transform()->SetPosition(eng::Vec3(0.0f, laneY[i], laneY[i]));
    field.level->Lanes.emplace_back(lane->transform());
  }
  return field;
}

}  // namespace content
