// "Game_Base": the base world, an island in the sea. The avatar lands on the jetty of the south
// beach and walks with the floating joystick while the camera follows from a three-quarter view;
// the menu button leads back. The builders it calls:
// island_terrain (land, sea, walls), island_props (dressing), island_resources (forest, quarry),
// island_enemies (creature packs).
#include "content/prefabs/selection_colliders.h"
#include "content/scenes/island_base_hud.h"
#include "content/scenes/island_chests.h"
#include "content/scenes/island_circle.h"
#include "content/scenes/island_enemies.h"
#include "content/scenes/island_hud.h"
#include "content/scenes/island_inclusions.h"
#include "content/scenes/island_layout.h"
#include "content/scenes/island_props.h"
#include "content/scenes/island_scene.h"
#include "content/scenes/island_terrain.h"
#include "content/scenes/island_town.h"
#include "content/scenes/island_tutorial.h"
#include "content/scenes/dialog_panels.h"
#include "content/scenes/presentation_kit.h"
#include "content/scenes/scene_kit.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "game/data/game_config.h"
#include "game/economy/input_selection.h"
#include "game/world/camera_controller.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/player_spawner_controller.h"

namespace content {

namespace {

using eng::Vec3;

// Three-quarter view from the south: screen right is world +x and screen up is world +z, so a
// drag on the joystick walks the way the finger goes.
const Vec3 kCameraAngles(52.0f, 0.0f, 0.0f);
constexpr float kCameraDistance = 40.0f;

void Build(eng::Scene&) { BuildIsland(); }

const bool registered = (eng::SceneManager::Register(kBaseWorldScene, kBaseIndex, Build), true);

}  // namespace

game::PlayerSpawnerController* AddIslandSpawner() {
  eng::GameObject* go = eng::NewGameObject("PlayerSpawner");
  auto* spawner = go->AddComponent<game::PlayerSpawnerController>();
  // The mentor shows how to walk, on the first visit only.
  spawner->StartDialog = kIslandWelcomeDialog;
  for (const Vec3& p : island::SpawnPoints()) {
    eng::GameObject* point = eng::NewGameObject("SpawnPoint", go->transform());
    point->transform()->SetPosition(p);
    // Facing the jetty behind: the player meets the explorer's face first.
    point->transform()->SetLocalEulerAngles(Vec3(0.0f, 170.0f, 0.0f));
    spawner->PlayerSpawnPoints.emplace_back(point);
  }
  return spawner;
}

void BuildIslandEconomy(eng::Transform* world) {
  island::BuildLandCircle(world);
  eng::GameObject* resources = eng::NewGameObject("Resources", world);
  island::BuildIslandResources(resources->transform(), island::Spots());
  island::BuildIslandChests(world);
  island::BuildIslandEnemies(world);
  island::BuildIslandTown(world);
  island::BuildIslandInclusions(world);
  MakeBuildingsSelectable(world);
}

IslandScene BuildIsland() {
  IslandScene scene;
  eng::RenderSettings::ResetToDefaults();
  eng::LightingSettings& light = eng::RenderSettings::current;
  // Afternoon sun from the south-west, behind the camera's left shoulder.
  light.lightDirection = eng::Normalize(Vec3(0.45f, -0.8f, 0.4f));
  light.shadeColor = eng::Color(0.7f, 0.72f, 0.86f);
  light.shadowColor = eng::Color(0.1f, 0.2f, 0.12f, 0.28f);

  AddPlayableSceneBasics(kBaseWorldScene);

  eng::GameObject* rig = eng::NewGameObject("CameraRig");
  eng::GameObject* camGo = eng::NewGameObject("Main Camera", rig->transform());
  camGo->tag = "MainCamera";
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->orthographic = true;
  const game::GameConfig* config = game::GameConfig::Instance();
  cam->orthographicSize = config && config->CameraOrthoSizeBasic > 0.0f ? config->CameraOrthoSizeBasic : 11.0f;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 120.0f;
  cam->backgroundColor = eng::Color::Hex(0x1F7FA8);
  camGo->transform()->SetLocalEulerAngles(kCameraAngles);
  camGo->transform()->localPosition = -camGo->transform()->forward() * kCameraDistance;
  auto* controller = rig->AddComponent<game::CameraController>();
  controller->Camera = cam;
  // The avatar moves the rig; a pan or a pinch would fight it. Drags are still reported.
  controller->disableControl = true;
  controller->disableZoom = true;
  controller->ignoreBoundaries = true;
  scene.rig = controller;
  eng::NewGameObject("CameraHighlights")->AddComponent<game::CameraHighlightController>();
  // Taps on buildings and workers (after the rig, whose gestures it listens to).
  eng::NewGameObject("InputSelection")->AddComponent<game::InputSelection>();

  eng::GameObject* world = eng::NewGameObject("Island");
  scene.world = world->transform();
  island::BuildTerrain(scene.world);
  island::BuildProps(scene.world);
  BuildIslandEconomy(scene.world);

  AddBackgroundMusic("music_island");
  AddAmbience("ambience_sea");
  eng::Canvas* canvas = AddSceneCanvas();
  canvas->gameObject()->tag = "Canvas";
  scene.canvas = canvas->transform();
  AddPresentationControllers();
  island::BuildIslandHud(scene.canvas);
  island::BuildBaseWorldHud(scene.canvas);
  AddDialogPanels(scene.canvas, SettingsButtonCorner::TopRight);

  // Last, so everything the avatar looks for at its set-up is in place.
  scene.spawner = AddIslandSpawner();
  // The guiding line for a new player, over the objects built above.
  island::BuildIslandTutorial(scene.world);
  return scene;
}

}  // namespace content
