// The base world's island scene, built as its registered builder builds it (the data check and
// the tests build it the same way).
#pragma once

namespace eng {
class Transform;
}

namespace game {
class CameraController;
class PlayerSpawnerController;
}  // namespace game

namespace content {

inline constexpr const char* kBaseWorldScene = "Game_Base";
// The mentor's welcome on the first visit; it holds the avatar until it is read.
inline constexpr const char* kIslandWelcomeDialog = "Dialog_island_0";
// Played once, when the camera presents the first worker a building grants.
inline constexpr const char* kNewWorkerDialog = "Dialog_worker_0";

struct IslandScene {
  eng::Transform* world = nullptr;   // land, sea, dressing and resources
  eng::Transform* canvas = nullptr;  // the HUD canvas, tagged "Canvas"
  game::CameraController* rig = nullptr;
  game::PlayerSpawnerController* spawner = nullptr;
};

IslandScene BuildIsland();
// Everything of the island its economy is made of, under `world`: the land circle, the resources,
// chests, creature packs and buildings (tappable). The data check reads the island's economy
// from this build.
void BuildIslandEconomy(eng::Transform* world);
// The avatar's spawner with its spawn points on the landing.
game::PlayerSpawnerController* AddIslandSpawner();

}  // namespace content
