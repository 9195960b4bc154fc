#include "content/scenes/island_town.h"

#include <cstdint>

#include "content/scenes/island_building_kit.h"
#include "content/scenes/island_layout.h"
#include "content/scenes/island_stranded_workers.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/economy/building_controller.h"
#include "game/economy/order_box.h"

namespace content::island {

namespace {

using eng::PrimitiveType;
using eng::Vec3;
using namespace kit;

// Level 0: a canvas tent on poles.
eng::GameObject* Tent(eng::Transform* parent) {
  eng::GameObject* go = NewLook(parent, "Tent", Vec3(2.6f, 2.2f, 2.6f));
  eng::Transform* t = go->transform();
  P(PrimitiveType::Cone, t, Vec3(0.0f, 1.1f, 0.0f), Vec3(3.0f, 2.2f, 3.0f), kCanvas);
  P(PrimitiveType::Cylinder, t, Vec3(0.0f, 1.5f, 0.0f), Vec3(0.12f, 1.5f, 0.12f), kDark);
  return go;
}

// A timber house of `floors` storeys, `width` across, optionally on a stone base and with a tower.
eng::GameObject* House(eng::Transform* parent, const char* name, int floors, float width, bool stoneBase, bool tower) {
  eng::GameObject* go = NewLook(parent, name, Vec3(width, 3.0f, width * 0.8f));
  eng::Transform* t = go->transform();
  float y = 0.0f;
  if (stoneBase) {
    P(PrimitiveType::Box, t, Vec3(0.0f, 0.3f, 0.0f), Vec3(width + 0.4f, 0.6f, width * 0.8f + 0.4f), kStone);
    y = 0.6f;
  }
  for (int f = 0; f < floors; ++f) {
    const float w = width - 0.3f * static_cast<float>(f);
    P(PrimitiveType::Box, t, Vec3(0.0f, y + 0.8f, 0.0f), Vec3(w, 1.6f, w * 0.8f), f % 2 ? kCanvas : kPlank);
    P(PrimitiveType::Box, t, Vec3(0.0f, y + 1.62f, 0.0f), Vec3(w + 0.1f, 0.12f, w * 0.8f + 0.1f), kDark);
    y += 1.6f;
  }
  P(PrimitiveType::Cone, t, Vec3(0.0f, y + 0.7f, 0.0f), Vec3(width * 1.05f, 1.4f, width * 0.95f), kRoof);
  P(PrimitiveType::Box, t, Vec3(0.0f, (stoneBase ? 0.6f : 0.0f) + 0.55f, -width * 0.4f - 0.02f), Vec3(0.7f, 1.1f, 0.06f), kDark);
  if (tower) {
    P(PrimitiveType::Cylinder, t, Vec3(width * 0.5f, 2.2f, width * 0.3f), Vec3(1.2f, 2.2f, 1.2f), kStone);
    P(PrimitiveType::Cone, t, Vec3(width * 0.5f, 5.0f, width * 0.3f), Vec3(1.5f, 1.4f, 1.5f), kRoof);
    P(PrimitiveType::Sphere, t, Vec3(width * 0.5f, 5.8f, width * 0.3f), Vec3(0.25f), kGold);
  }
  return go;
}

// The top: the towered hall in stone, a second tower, banners and a gilded door.
eng::GameObject* Keep(eng::Transform* parent) {
  eng::GameObject* go = House(parent, "Keep", 2, 4.4f, true, true);
  eng::Transform* t = go->transform();
  P(PrimitiveType::Cylinder, t, Vec3(-2.2f, 2.0f, 1.3f), Vec3(1.0f, 2.0f, 1.0f), kStone);
  P(PrimitiveType::Cone, t, Vec3(-2.2f, 4.6f, 1.3f), Vec3(1.3f, 1.2f, 1.3f), kRoof);
  for (float x : {-1.2f, 1.2f}) P(PrimitiveType::Box, t, Vec3(x, 2.2f, -1.8f), Vec3(0.45f, 1.2f, 0.05f), kTeal);
  P(PrimitiveType::Box, t, Vec3(0.0f, 1.15f, -1.8f), Vec3(0.8f, 1.1f, 0.05f), kGold);
  Flag(t, Vec3(2.2f, 6.0f, 1.32f), 1.4f, kTeal);
  return go;
}

}  // namespace

game::BuildingController* BuildTownHall(eng::Transform* world) {
  eng::ConstructionScope scope;
  eng::GameObject* hall = BuildingRoot(world, "TownHall", kTownHallSite, kTownHallId);
  eng::Transform* t = hall->transform();
  auto* building = hall->AddComponent<game::BuildingController>();
  building->Id = "town_hall";
  building->LevelRenders = {Tent(t),
                            House(t, "Hut", 1, 2.6f, false, false),
                            House(t, "House", 1, 3.4f, true, false),
                            House(t, "Hall", 2, 3.8f, true, false),
                            House(t, "TowerHall", 2, 4.2f, true, true),
                            Keep(t)};
  building->OrderBox = OrderBoxAt(world, kTownHallSite.orderBox);
  return building;
}

void BuildIslandTown(eng::Transform* world) {
  BuildTownHall(world);
  game::BuildingController* lumberCamp = BuildLumberCamp(world);
  game::BuildingController* quarry = BuildQuarry(world);
  BuildWatchtower(world);
  game::BuildingController* farm = BuildFarm(world);
  BuildIronMine(world);
  BuildStrandedWorkers(world, lumberCamp, quarry, farm);
}

}  // namespace content::island
