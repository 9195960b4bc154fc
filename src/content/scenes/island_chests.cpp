#include "content/scenes/island_chests.h"

#include <cstdint>
#include <vector>

#include "content/prefabs/combat_art.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "game/core/unique_id.h"
#include "game/presentation/auto_destroy.h"
#include "game/world/chest_controller.h"
#include "game/world/highlightable_object.h"

namespace content::island {

namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Vec3;

// Saved "rewarded_<id>" keys find their chest again by these fixed ids.
constexpr uint32_t kFirstChestId = 0x49200001u;

struct ChestSpot {
  Vec3 position;
  float yaw;
  std::vector<game::GuaranteedResource> contents;
  int xp;
};

eng::GameObject* BuildChest(eng::Transform* parent, const ChestSpot& spot, uint32_t id) {
  const Color wood = Color::Hex(0x9A6233), dark = Color::Hex(0x6B4226), gold = Color::Hex(0xE9C46A);
  eng::GameObject* root = eng::NewGameObject("Chest", parent);
  root->layer = eng::LayerMask::NameToLayer("Trigger");
  root->transform()->localPosition = spot.position;
  root->transform()->SetLocalEulerAngles(Vec3(0.0f, spot.yaw, 0.0f));
  root->AddComponent<game::UniqueID>()->SetSpecificID(id);
  auto* trigger = root->AddComponent<eng::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = Vec3(2.4f, 2.0f, 2.0f);
  trigger->center = Vec3(0.0f, 1.0f, 0.0f);

  eng::Transform* t = root->transform();
  combat_art::Part(PrimitiveType::Box, "Body", t, Vec3(0.0f, 0.4f, 0.0f), Vec3(1.4f, 0.8f, 0.9f), wood);
  for (float x : {-0.55f, 0.55f})
    combat_art::Part(PrimitiveType::Box, "Band", t, Vec3(x, 0.42f, 0.0f), Vec3(0.12f, 0.84f, 0.94f), dark);
  combat_art::Part(PrimitiveType::Box, "Lock", t, Vec3(0.0f, 0.62f, -0.47f), Vec3(0.22f, 0.26f, 0.06f), gold);

  // The closed lid goes at the opening; the open one, tipped back, shows instead.
  eng::GameObject* closed = eng::NewGameObject("LidClosed", t);
  combat_art::Part(PrimitiveType::Cylinder, "Lid", closed->transform(), Vec3(0.0f, 0.8f, 0.0f), Vec3(0.9f, 0.7f, 0.9f), wood,
                   Vec3(0.0f, 0.0f, 90.0f));
  eng::GameObject* open = eng::NewGameObject("LidOpen", t);
  open->transform()->localPosition = Vec3(0.0f, 0.85f, 0.45f);
  open->transform()->SetLocalEulerAngles(Vec3(-70.0f, 0.0f, 0.0f));
  combat_art::Part(PrimitiveType::Box, "Lid", open->transform(), Vec3(0.0f, 0.0f, -0.45f), Vec3(1.4f, 0.2f, 0.9f), wood);
  combat_art::Part(PrimitiveType::Box, "Coins", t, Vec3(0.0f, 0.81f, 0.0f), Vec3(1.2f, 0.06f, 0.7f), gold);

  // A glint over the lid while the chest stands in the land.
  eng::GameObject* glint = combat_art::Part(PrimitiveType::Sphere, "Glint", t, Vec3(0.0f, 1.6f, 0.0f), Vec3(0.22f), gold);

  eng::GameObject* pivot = eng::NewGameObject("SpawnPivot", t);
  pivot->transform()->localPosition = Vec3(0.0f, 1.0f, 0.0f);

  auto* countdown = root->AddComponent<game::AutoDestroy>();
  countdown->autoStart = false;  // a closed chest waits; the opening starts the countdown
  countdown->destroyAfter = 6.0f;

  // The camera comes over while the lid opens (no pop: the chest is already in view).
  auto* presented = root->AddComponent<game::HighlightableObject>();
  presented->CameraZoom = 8.0f;
  presented->ZoomDuration = 1.5f;
  presented->PunchScaleOnHighlight = false;

  auto* chest = root->AddComponent<game::ChestController>();
  chest->SpawnPivot = pivot->transform();
  chest->GuaranteedResources = spot.contents;
  chest->RewardOneTime = true;
  chest->RewardXP = spot.xp;
  chest->DestroyWhenRewarded = {closed, glint};
  chest->ActiveWhenRewarded = {open};
  chest->ActiveWhenInCircle = {glint};
  chest->AutoDestroy = countdown;
  return root;
}

}  // namespace

void BuildIslandChests(eng::Transform* world) {
  eng::ConstructionScope scope;
  eng::GameObject* chests = eng::NewGameObject("Chests", world);
  // One in the first land; the others where the land reaches at about levels 3 and 6.
  const std::vector<ChestSpot> spots = {
      {Vec3(9.0f, 0.0f, -15.0f), -20.0f, {{"wood", 8}, {"stone", 4}}, 15},
      {Vec3(18.0f, 0.0f, -22.0f), 35.0f, {{"wheat", 6}, {"wood", 6}}, 20},
      {Vec3(-8.0f, 0.0f, 36.0f), 180.0f, {{"iron", 5}, {"gem", 2}}, 40},
  };
  uint32_t id = kFirstChestId;
  for (const ChestSpot& spot : spots) BuildChest(chests->transform(), spot, id++);
}

}  // namespace content::island
