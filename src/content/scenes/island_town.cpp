#include "content/scenes/island_town.h"

#include <cstdint>

#include "content/prefabs/combat_art.h"
#include "content/scenes/island_layout.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "game/core/unique_id.h"
#include "game/economy/building_controller.h"
#include "game/economy/order_box.h"

namespace content::island {

namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Vec3;

constexpr uint32_t kTownHallId = 0x49300001u;

const Color kPlank = Color::Hex(0xB07A4F), kDark = Color::Hex(0x6B4226), kStone = Color::Hex(0xB8B2A7),
            kRoof = Color::Hex(0xC0504D), kCanvas = Color::Hex(0xEADBC0), kGold = Color::Hex(0xE9C46A);

eng::GameObject* Look(eng::Transform* parent, const char* name) {
  eng::GameObject* go = eng::NewGameObject(name, parent);
  return go;
}

// Level 0: a canvas tent on poles.
eng::GameObject* Tent(eng::Transform* parent) {
  eng::GameObject* go = Look(parent, "Tent");
  eng::Transform* t = go->transform();
  combat_art::Part(PrimitiveType::Cone, "Canvas", t, Vec3(0.0f, 1.1f, 0.0f), Vec3(3.0f, 2.2f, 3.0f), kCanvas);
  combat_art::Part(PrimitiveType::Cylinder, "Pole", t, Vec3(0.0f, 1.5f, 0.0f), Vec3(0.12f, 1.5f, 0.12f), kDark);
  return go;
}

// A timber house of `floors` storeys, `width` across, optionally on a stone base and with a tower.
eng::GameObject* House(eng::Transform* parent, const char* name, int floors, float width, bool stoneBase, bool tower) {
  eng::GameObject* go = Look(parent, name);
  eng::Transform* t = go->transform();
  float y = 0.0f;
  if (stoneBase) {
    combat_art::Part(PrimitiveType::Box, "Base", t, Vec3(0.0f, 0.3f, 0.0f), Vec3(width + 0.4f, 0.6f, width * 0.8f + 0.4f), kStone);
    y = 0.6f;
  }
  for (int f = 0; f < floors; ++f) {
    const float w = width - 0.3f * static_cast<float>(f);
    combat_art::Part(PrimitiveType::Box, "Walls", t, Vec3(0.0f, y + 0.8f, 0.0f), Vec3(w, 1.6f, w * 0.8f), f % 2 ? kCanvas : kPlank);
    combat_art::Part(PrimitiveType::Box, "Beam", t, Vec3(0.0f, y + 1.62f, 0.0f), Vec3(w + 0.1f, 0.12f, w * 0.8f + 0.1f), kDark);
    y += 1.6f;
  }
  combat_art::Part(PrimitiveType::Cone, "Roof", t, Vec3(0.0f, y + 0.7f, 0.0f), Vec3(width * 1.05f, 1.4f, width * 0.95f), kRoof);
  combat_art::Part(PrimitiveType::Box, "Door", t, Vec3(0.0f, (stoneBase ? 0.6f : 0.0f) + 0.55f, -width * 0.4f - 0.02f),
                   Vec3(0.7f, 1.1f, 0.06f), kDark);
  if (tower) {
    combat_art::Part(PrimitiveType::Cylinder, "Tower", t, Vec3(width * 0.5f, 2.2f, width * 0.3f), Vec3(1.2f, 2.2f, 1.2f), kStone);
    combat_art::Part(PrimitiveType::Cone, "Spire", t, Vec3(width * 0.5f, 5.0f, width * 0.3f), Vec3(1.5f, 1.4f, 1.5f), kRoof);
    combat_art::Part(PrimitiveType::Sphere, "Finial", t, Vec3(width * 0.5f, 5.8f, width * 0.3f), Vec3(0.25f), kGold);
  }
  return go;
}

game::OrderBox* BuildOrderBox(eng::Transform* parent, const Vec3& at) {
  eng::GameObject* go = eng::NewGameObject("OrderBox", parent);
  go->layer = eng::LayerMask::NameToLayer("Trigger");
  go->transform()->localPosition = at;
  auto* trigger = go->AddComponent<eng::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = Vec3(2.6f, 2.0f, 2.6f);
  trigger->center = Vec3(0.0f, 1.0f, 0.0f);
  eng::Transform* t = go->transform();
  auto* box = go->AddComponent<game::OrderBox>();
  eng::GameObject* open = eng::NewGameObject("Unlocked", t);
  combat_art::Part(PrimitiveType::Box, "Pad", open->transform(), Vec3(0.0f, 0.05f, 0.0f), Vec3(2.4f, 0.1f, 2.4f), kPlank);
  combat_art::Part(PrimitiveType::Box, "Crate", open->transform(), Vec3(0.0f, 0.4f, 0.6f), Vec3(1.0f, 0.6f, 0.6f), kDark);
  eng::GameObject* locked = eng::NewGameObject("Locked", t);
  combat_art::Part(PrimitiveType::Box, "Pad", locked->transform(), Vec3(0.0f, 0.05f, 0.0f), Vec3(2.4f, 0.1f, 2.4f), kStone);
  eng::GameObject* building = eng::NewGameObject("Construction", t);
  combat_art::Part(PrimitiveType::Box, "Pad", building->transform(), Vec3(0.0f, 0.05f, 0.0f), Vec3(2.4f, 0.1f, 2.4f), kGold);
  eng::GameObject* fill = eng::NewGameObject("Fill", t);
  fill->transform()->localPosition = Vec3(-1.2f, 0.12f, -1.3f);
  combat_art::Part(PrimitiveType::Box, "Bar", fill->transform(), Vec3(1.2f, 0.0f, 0.0f), Vec3(2.4f, 0.06f, 0.2f), kGold);
  fill->SetActive(false);
  box->UnlockedContainer = open;
  box->LockedContainer = locked;
  box->ConstructionContainer = building;
  box->FillContainer = fill;
  return box;
}

}  // namespace

void BuildIslandTown(eng::Transform* world) {
  eng::ConstructionScope scope;
  eng::GameObject* hall = eng::NewGameObject("TownHall", world);
  hall->transform()->localPosition = Vec3(kTownHallSite.foot.centre.x, 0.0f, kTownHallSite.foot.centre.y);
  hall->AddComponent<game::UniqueID>()->SetSpecificID(kTownHallId);
  // Solid: the avatar walks round the hall, not through it.
  auto* walls = hall->AddComponent<eng::BoxCollider>();
  walls->size = Vec3(3.0f, 3.0f, 2.6f);
  walls->center = Vec3(0.0f, 1.5f, 0.0f);
  hall->layer = eng::LayerMask::NameToLayer("Environment");
  eng::Transform* t = hall->transform();
  auto* building = hall->AddComponent<game::BuildingController>();
  building->Id = "town_hall";
  building->LevelRenders = {Tent(t), House(t, "Hut", 1, 2.6f, false, false), House(t, "House", 1, 3.4f, true, false),
                            House(t, "Hall", 2, 3.8f, true, false), House(t, "TowerHall", 2, 4.2f, true, true)};
  building->OrderBox = BuildOrderBox(world, Vec3(kTownHallSite.orderBox.x, 0.0f, kTownHallSite.orderBox.y));
}

}  // namespace content::island
