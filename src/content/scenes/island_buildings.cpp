#include "content/scenes/island_buildings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "content/scenes/island_block_site.h"
#include "content/scenes/island_building_kit.h"
#include "content/scenes/island_layout.h"
#include "content/scenes/island_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/data/records.h"
#include "game/data/template_library.h"
#include "game/economy/building_block_controller.h"
#include "game/economy/building_controller.h"
#include "game/economy/building_harvest_controller.h"
#include "game/economy/harvesting_building.h"
#include "game/economy/order_box.h"
#include "game/economy/stack_box.h"
#include "game/worldui/context_ui_attacher.h"

namespace content::island {

namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Transform;
using eng::Vec3;
using namespace kit;

using Looks = std::vector<eng::Ref<eng::GameObject>>;

// Saved "b_level_<id>" and the order and upgrade keys find their building again by these ids; a
// harvesting building's stack box keeps its content under its building's id + kBoxIdOffset.
constexpr uint32_t kLumberCampId = 0x49300002u, kQuarryId = 0x49300003u, kWatchtowerId = 0x49300004u,
                   kFarmId = 0x49300005u, kIronMineId = 0x49300006u;
constexpr uint32_t kBoxIdOffset = 0x100u;

const Color kPine = Color::Hex(0x3C8F5F), kBarnRed = Color::Hex(0xB5483B), kEmber = Color::Hex(0xF4A261),
            kWhite = Color::Hex(0xFFF8EC), kShadow = Color::Hex(0x2B2B2B);

// The building on its site with its looks and order box, under a component of type B.
template <class B>
B* Place(Transform* world, const char* name, const char* id, const Site& site, uint32_t uid, Looks (*looks)(Transform*)) {
  eng::ConstructionScope scope;
  eng::GameObject* root = BuildingRoot(world, name, site, uid);
  auto* building = root->AddComponent<B>();
  building->Id = id;
  building->LevelRenders = looks(root->transform());
  // A building that employs workers shows its slots in its panel.
  constexpr bool employs = std::is_base_of_v<game::HarvestingBuilding, B>;
  building->OrderBox = OrderBoxAt(world, site.orderBox, employs ? kHarvestBuildingPanel : kBuildingPanel);
  return building;
}

float F(int i) { return static_cast<float>(i); }

// ---- lumber camp: a stump and an axe, a lean-to, a log cabin that grows, a saw shed, a mill ----

void Axe(Transform* t, const Vec3& at) {
  P(PrimitiveType::Cylinder, t, at + Vec3(0.0f, 0.25f, 0.0f), Vec3(0.6f, 0.25f, 0.6f), kLog);
  P(PrimitiveType::Cylinder, t, at + Vec3(0.0f, 0.51f, 0.0f), Vec3(0.5f, 0.01f, 0.5f), kLogEnd);
  P(PrimitiveType::Box, t, at + Vec3(0.05f, 0.85f, 0.0f), Vec3(0.07f, 0.7f, 0.07f), kDark, Vec3(0.0f, 0.0f, 15.0f));
  P(PrimitiveType::Box, t, at + Vec3(0.14f, 1.15f, 0.0f), Vec3(0.3f, 0.16f, 0.05f), kIron, Vec3(0.0f, 0.0f, 15.0f));
}

void LumberLook(Transform* t, int level) {
  if (level == 0) {
    StakedSite(t, 3.6f, kLog);
    Axe(t, Vec3(0.5f, 0.0f, 0.4f));
    Logs(t, Vec3(-1.0f, 0.0f, 0.6f), 2);
    return;
  }
  Axe(t, Vec3(1.6f, 0.0f, -1.3f));
  Logs(t, Vec3(-2.2f, 0.0f, -0.6f), std::min(2 + 2 * level, 6));
  if (level == 1) {
    // A lean-to: two posts at the front, a sloping plank roof to the ground at the back.
    for (float x : {-0.9f, 0.9f}) P(PrimitiveType::Box, t, Vec3(x, 0.7f, -0.6f), Vec3(0.14f, 1.4f, 0.14f), kDark);
    P(PrimitiveType::Box, t, Vec3(0.0f, 0.85f, 0.05f), Vec3(2.2f, 0.1f, 1.9f), kPlank, Vec3(-40.0f, 0.0f, 0.0f));
    Logs(t, Vec3(-0.3f, 0.0f, 0.2f), 3);
    return;
  }
  const float grow = F(level - 2);
  const float h = 1.4f + 0.18f * grow + (level >= 5 ? 1.0f : 0.0f);
  Cabin(t, Vec3(0.0f, 0.0f, 0.3f), 2.2f + 0.3f * grow, 1.9f + 0.15f * grow, h, kLog, kPine);
  if (level >= 3) {
    // A saw horse with a log on it.
    for (float x : {0.9f, 1.7f})
      P(PrimitiveType::Box, t, Vec3(x, 0.35f, -1.9f), Vec3(0.08f, 0.7f, 0.5f), kDark, Vec3(0.0f, 0.0f, 0.0f));
    P(PrimitiveType::Cylinder, t, Vec3(1.3f, 0.78f, -1.9f), Vec3(0.28f, 0.6f, 0.28f), kLog, Vec3(0.0f, 0.0f, 90.0f));
  }
  if (level >= 4) {
    // An open shed on posts over more logs.
    for (float x : {2.0f, 3.2f})
      for (float z : {0.0f, 1.4f}) P(PrimitiveType::Box, t, Vec3(x, 0.75f, z), Vec3(0.12f, 1.5f, 0.12f), kDark);
    P(PrimitiveType::Box, t, Vec3(2.6f, 1.55f, 0.7f), Vec3(1.6f, 0.1f, 1.8f), kPine, Vec3(0.0f, 0.0f, 8.0f));
    Logs(t, Vec3(2.3f, 0.0f, 0.7f), 6);
  }
  if (level >= 5) P(PrimitiveType::Box, t, Vec3(-0.7f, h + 0.9f, 0.6f), Vec3(0.35f, 1.2f, 0.35f), kStone);
  if (level >= 6) {
    // The mill's round blade and a pennant.
    P(PrimitiveType::Cylinder, t, Vec3(1.3f, 1.2f, -2.3f), Vec3(1.1f, 0.03f, 1.1f), kIron, Vec3(90.0f, 0.0f, 0.0f));
    P(PrimitiveType::Box, t, Vec3(1.3f, 0.4f, -2.3f), Vec3(1.4f, 0.8f, 0.5f), kPlank);
    Flag(t, Vec3(-1.6f, h + 0.6f, 0.3f), 1.4f, kPine);
  }
}

Looks LumberLooks(Transform* b) {
  static const char* const names[] = {"Site", "LeanTo", "Cabin", "SawCabin", "ShedCabin", "Lodge", "Mill"};
  Looks looks;
  for (int level = 0; level < 7; ++level) {
    eng::GameObject* look = NewLook(b, names[level], level == 0 ? Vec3(0.0f) : Vec3(2.4f + 0.3f * F(level), 2.2f, 2.2f));
    LumberLook(look->transform(), level);
    looks.emplace_back(look);
  }
  return looks;
}

// ---- quarry: a pick among rough rocks, cut blocks, a stone shed, a crane, a cart, a yard ----

void Pick(Transform* t, const Vec3& at) {
  P(PrimitiveType::Box, t, at + Vec3(0.0f, 0.45f, 0.0f), Vec3(0.07f, 0.9f, 0.07f), kDark, Vec3(0.0f, 0.0f, -20.0f));
  P(PrimitiveType::Box, t, at + Vec3(0.15f, 0.88f, 0.0f), Vec3(0.6f, 0.09f, 0.09f), kIron, Vec3(0.0f, 0.0f, -35.0f));
}

void Crane(Transform* t, const Vec3& at, float h) {
  P(PrimitiveType::Box, t, at + Vec3(0.0f, h * 0.5f, 0.0f), Vec3(0.2f, h, 0.2f), kDark);
  P(PrimitiveType::Box, t, at + Vec3(0.9f, h - 0.15f, 0.0f), Vec3(2.0f, 0.16f, 0.16f), kPlank);
  P(PrimitiveType::Box, t, at + Vec3(1.7f, h * 0.6f, 0.0f), Vec3(0.03f, h * 0.75f, 0.03f), kCanvas);
  P(PrimitiveType::Box, t, at + Vec3(1.7f, h * 0.22f, 0.0f), Vec3(0.5f, 0.42f, 0.5f), kStone);
}

void QuarryLook(Transform* t, int level) {
  if (level == 0) {
    StakedSite(t, 3.6f, kStone);
    for (int i = 0; i < 3; ++i)
      P(PrimitiveType::Sphere, t, Vec3(-0.8f + 0.8f * F(i), 0.2f, 0.5f - 0.3f * F(i % 2)), Vec3(0.7f, 0.5f, 0.6f), kStoneDark);
    Pick(t, Vec3(0.6f, 0.0f, -0.6f));
    return;
  }
  Blocks(t, Vec3(1.5f, 0.0f, -1.4f), std::min(2 + 2 * level, 9), kStone);
  Pick(t, Vec3(-1.8f, 0.0f, -1.6f));
  if (level == 1) {
    P(PrimitiveType::Box, t, Vec3(-0.5f, 0.4f, 0.4f), Vec3(1.6f, 0.8f, 0.9f), kPlank);  // a work bench
    P(PrimitiveType::Box, t, Vec3(-0.5f, 0.95f, 0.4f), Vec3(0.5f, 0.3f, 0.4f), kStone);
    return;
  }
  const float grow = F(level - 2);
  Cabin(t, Vec3(-0.7f, 0.0f, 0.6f), 2.0f + 0.35f * grow, 1.8f + 0.15f * grow, 1.4f + 0.2f * grow,
        level >= 4 ? kStone : kPlank, kRoof);
  if (level >= 3) Crane(t, Vec3(1.4f, 0.0f, 1.0f), 3.0f + 0.4f * F(level - 3));
  if (level >= 4) {
    // A cart with two wheels, loaded.
    P(PrimitiveType::Box, t, Vec3(-2.4f, 0.6f, -0.8f), Vec3(0.9f, 0.45f, 1.3f), kPlank);
    for (float x : {-2.9f, -1.9f})
      P(PrimitiveType::Cylinder, t, Vec3(x, 0.35f, -0.8f), Vec3(0.7f, 0.05f, 0.7f), kDark, Vec3(0.0f, 0.0f, 90.0f));
    Blocks(t, Vec3(-2.4f, 0.82f, -0.8f), 2, kStone);
  }
  if (level >= 5) {
    Fence(t, Vec3(-2.9f, 0.0f, 2.0f), Vec3(2.9f, 0.0f, 2.0f));
    Flag(t, Vec3(-2.2f, 2.4f, 0.8f), 1.4f, kStoneDark);
  }
}

Looks QuarryLooks(Transform* b) {
  static const char* const names[] = {"Site", "Bench", "Shed", "Crane", "Workshop", "Yard"};
  Looks looks;
  for (int level = 0; level < 6; ++level) {
    eng::GameObject* look = NewLook(b, names[level], level == 0 ? Vec3(0.0f) : Vec3(2.2f + 0.35f * F(level), 2.2f, 2.0f));
    QuarryLook(look->transform(), level);
    looks.emplace_back(look);
  }
  return looks;
}

// ---- watchtower: a lookout on posts, a roofed timber tower, a stone tower ----

void WatchLook(Transform* t, int level) {
  if (level == 0) {
    StakedSite(t, 3.0f, kTeal);
    return;
  }
  if (level <= 2) {
    const float h = level == 1 ? 2.4f : 4.2f;
    for (float x : {-0.9f, 0.9f})
      for (float z : {-0.9f, 0.9f}) P(PrimitiveType::Box, t, Vec3(x, h * 0.5f, z), Vec3(0.2f, h, 0.2f), kDark);
    P(PrimitiveType::Box, t, Vec3(0.0f, h, 0.0f), Vec3(2.3f, 0.16f, 2.3f), kPlank);
    for (float s : {-1.1f, 1.1f}) {
      P(PrimitiveType::Box, t, Vec3(0.0f, h + 0.45f, s), Vec3(2.3f, 0.1f, 0.08f), kPlank);
      P(PrimitiveType::Box, t, Vec3(s, h + 0.45f, 0.0f), Vec3(0.08f, 0.1f, 2.3f), kPlank);
    }
    // A ladder up the front.
    for (float x : {-0.25f, 0.25f})
      P(PrimitiveType::Box, t, Vec3(x, h * 0.5f, -1.2f), Vec3(0.06f, h, 0.06f), kLog, Vec3(-8.0f, 0.0f, 0.0f));
    if (level == 2) {
      for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) P(PrimitiveType::Box, t, Vec3(x, h + 0.8f, z), Vec3(0.12f, 1.6f, 0.12f), kDark);
      P(PrimitiveType::Cone, t, Vec3(0.0f, h + 2.0f, 0.0f), Vec3(3.0f, 1.2f, 3.0f), kRoof);
    }
    return;
  }
  // Stone, crenellated, with a pointed roof and a banner.
  P(PrimitiveType::Cylinder, t, Vec3(0.0f, 3.0f, 0.0f), Vec3(2.4f, 3.0f, 2.4f), kStone);
  P(PrimitiveType::Cylinder, t, Vec3(0.0f, 6.15f, 0.0f), Vec3(2.8f, 0.15f, 2.8f), kStoneDark);
  for (int k = 0; k < 8; ++k) {
    const float a = 6.2831853f * F(k) / 8.0f;
    P(PrimitiveType::Box, t, Vec3(1.25f * std::cos(a), 6.55f, 1.25f * std::sin(a)), Vec3(0.45f, 0.5f, 0.45f), kStone,
      Vec3(0.0f, -a * 57.29578f, 0.0f));
  }
  P(PrimitiveType::Cone, t, Vec3(0.0f, 7.6f, 0.0f), Vec3(2.2f, 1.8f, 2.2f), kRoof);
  P(PrimitiveType::Box, t, Vec3(0.0f, 0.8f, -1.2f), Vec3(0.8f, 1.6f, 0.1f), kDark);
  P(PrimitiveType::Box, t, Vec3(0.0f, 3.6f, -1.22f), Vec3(0.5f, 0.7f, 0.05f), kShadow);
  Flag(t, Vec3(0.0f, 8.3f, 0.0f), 1.2f, kTeal);
}

Looks WatchLooks(Transform* b) {
  static const char* const names[] = {"Site", "Lookout", "TimberTower", "StoneTower"};
  Looks looks;
  for (int level = 0; level < 4; ++level) {
    eng::GameObject* look = NewLook(b, names[level], level == 0 ? Vec3(0.0f) : Vec3(2.2f, 3.0f, 2.2f));
    WatchLook(look->transform(), level);
    looks.emplace_back(look);
  }
  return looks;
}

// ---- farm: furrows, a field and a scarecrow, a thatched hut, a red barn, a silo, a windmill ----

void Field(Transform* t, const Vec3& at, int rows, int perRow) {
  for (int r = 0; r < rows; ++r) {
    P(PrimitiveType::Box, t, at + Vec3(0.0f, 0.04f, 0.55f * F(r)), Vec3(0.5f * F(perRow), 0.08f, 0.35f), kDirt);
    for (int i = 0; i < perRow; ++i)
      P(PrimitiveType::Cone, t, at + Vec3(0.5f * (F(i) - 0.5f * F(perRow - 1)), 0.32f, 0.55f * F(r)), Vec3(0.28f, 0.5f, 0.28f),
        (i + r) % 3 ? kWheat : kThatch);
  }
}

void FarmLook(Transform* t, int level) {
  if (level == 0) {
    StakedSite(t, 4.0f, kWheat);
    for (int r = 0; r < 3; ++r) P(PrimitiveType::Box, t, Vec3(0.0f, 0.06f, -0.9f + 0.9f * F(r)), Vec3(3.0f, 0.08f, 0.35f), kDirt);
    return;
  }
  Field(t, Vec3(-1.8f, 0.0f, -2.2f), 2 + std::min(level, 3), 4 + level / 2);
  if (level <= 2) {
    // A scarecrow.
    P(PrimitiveType::Box, t, Vec3(-3.1f, 0.8f, -1.2f), Vec3(0.08f, 1.6f, 0.08f), kDark);
    P(PrimitiveType::Box, t, Vec3(-3.1f, 1.2f, -1.2f), Vec3(0.9f, 0.08f, 0.08f), kDark);
    P(PrimitiveType::Box, t, Vec3(-3.1f, 1.15f, -1.2f), Vec3(0.45f, 0.5f, 0.25f), kTeal);
    P(PrimitiveType::Sphere, t, Vec3(-3.1f, 1.6f, -1.2f), Vec3(0.32f), kCanvas);
    P(PrimitiveType::Cone, t, Vec3(-3.1f, 1.85f, -1.2f), Vec3(0.5f, 0.25f, 0.5f), kThatch);
  }
  if (level == 2) Cabin(t, Vec3(0.8f, 0.0f, 0.6f), 2.0f, 1.8f, 1.3f, kCanvas, kThatch);
  if (level >= 3) {
    Cabin(t, Vec3(0.8f, 0.0f, 0.6f), 2.8f + 0.3f * F(level - 3), 2.2f, 1.9f + 0.2f * F(level - 3), kBarnRed, kDark);
    P(PrimitiveType::Box, t, Vec3(0.8f, 0.55f, -0.52f), Vec3(0.9f, 0.08f, 0.04f), kWhite, Vec3(0.0f, 0.0f, 45.0f));
    P(PrimitiveType::Box, t, Vec3(0.8f, 0.55f, -0.52f), Vec3(0.9f, 0.08f, 0.04f), kWhite, Vec3(0.0f, 0.0f, -45.0f));
    Fence(t, Vec3(-3.4f, 0.0f, -3.0f), Vec3(-3.4f, 0.0f, 0.6f));
  }
  if (level >= 4) {
    P(PrimitiveType::Cylinder, t, Vec3(2.9f, 1.6f, 1.2f), Vec3(1.1f, 1.6f, 1.1f), kStone);
    P(PrimitiveType::Cone, t, Vec3(2.9f, 3.55f, 1.2f), Vec3(1.3f, 0.7f, 1.3f), kRoof);
  }
  if (level >= 5) {
    // A windmill behind the barn.
    P(PrimitiveType::Cone, t, Vec3(-1.0f, 2.0f, 1.8f), Vec3(1.4f, 4.0f, 1.4f), kCanvas);
    for (int k = 0; k < 4; ++k)
      P(PrimitiveType::Box, t, Vec3(-1.0f, 3.7f, 1.35f), Vec3(0.3f, 2.6f, 0.04f), kPlank, Vec3(0.0f, 0.0f, 45.0f + 90.0f * F(k)));
    Flag(t, Vec3(2.9f, 3.9f, 1.2f), 1.0f, kWheat);
  }
}

Looks FarmLooks(Transform* b) {
  static const char* const names[] = {"Site", "Field", "Hut", "Barn", "Silo", "Windmill"};
  Looks looks;
  for (int level = 0; level < 6; ++level) {
    eng::GameObject* look = NewLook(b, names[level], level < 2 ? Vec3(0.0f) : Vec3(2.6f, 2.2f, 2.0f));
    FarmLook(look->transform(), level);
    looks.emplace_back(look);
  }
  return looks;
}

// ---- iron mine: a boarded hole in a rock mound, a timbered mouth with rails and a cart, a
// shed and an ore heap, a furnace, a smelter ----

void MineLook(Transform* t, int level) {
  P(PrimitiveType::Sphere, t, Vec3(0.0f, 0.0f, 1.4f), Vec3(5.2f, 3.6f + 0.3f * F(level), 3.4f), kStoneDark);
  P(PrimitiveType::Sphere, t, Vec3(-1.7f, 0.0f, 1.9f), Vec3(2.6f, 2.4f, 2.4f), kStone);
  P(PrimitiveType::Box, t, Vec3(0.0f, 0.75f, -0.25f), Vec3(1.3f, 1.5f, 0.1f), kShadow);
  if (level == 0) {
    StakedSite(t, 3.0f, kIron);
    for (int k = 0; k < 3; ++k)
      P(PrimitiveType::Box, t, Vec3(0.0f, 0.4f + 0.4f * F(k), -0.32f), Vec3(1.5f, 0.18f, 0.06f), kPlank, Vec3(0.0f, 0.0f, 8.0f - 8.0f * F(k)));
    return;
  }
  // Timbers round the mouth and rails out of it.
  for (float x : {-0.75f, 0.75f}) P(PrimitiveType::Box, t, Vec3(x, 0.85f, -0.35f), Vec3(0.2f, 1.7f, 0.2f), kLog);
  P(PrimitiveType::Box, t, Vec3(0.0f, 1.75f, -0.35f), Vec3(1.9f, 0.22f, 0.26f), kLog);
  for (float x : {-0.3f, 0.3f}) P(PrimitiveType::Box, t, Vec3(x, 0.04f, -1.4f), Vec3(0.06f, 0.06f, 2.2f), kIron);
  for (int k = 0; k < 4; ++k) P(PrimitiveType::Box, t, Vec3(0.0f, 0.02f, -0.6f - 0.55f * F(k)), Vec3(0.9f, 0.04f, 0.14f), kDark);
  P(PrimitiveType::Box, t, Vec3(0.0f, 0.4f, -1.9f), Vec3(0.8f, 0.45f, 0.7f), kIron);
  P(PrimitiveType::Sphere, t, Vec3(0.0f, 0.65f, -1.9f), Vec3(0.6f, 0.3f, 0.5f), kStoneDark);
  if (level >= 2) {
    Cabin(t, Vec3(2.2f, 0.0f, -0.4f), 1.6f + 0.2f * F(level - 2), 1.6f, 1.3f + 0.15f * F(level - 2), kPlank, kIron);
    for (int i = 0; i < 3 + level; ++i)
      P(PrimitiveType::Sphere, t, Vec3(-1.9f + 0.35f * F(i % 3), 0.2f + 0.25f * F(i / 3), -1.6f + 0.2f * F(i % 2)), Vec3(0.45f), kIron);
  }
  if (level >= 3) {
    // A furnace with its glow and a chimney.
    P(PrimitiveType::Box, t, Vec3(-2.3f, 0.6f, 0.2f), Vec3(1.2f, 1.2f, 1.2f), kStone);
    P(PrimitiveType::Sphere, t, Vec3(-2.3f, 0.45f, -0.42f), Vec3(0.5f, 0.4f, 0.1f), kEmber);
    P(PrimitiveType::Cylinder, t, Vec3(-2.3f, 1.9f + 0.3f * F(level - 3), 0.3f), Vec3(0.45f, 0.8f + 0.3f * F(level - 3), 0.45f), kStoneDark);
  }
  if (level >= 4) Flag(t, Vec3(1.2f, 2.6f, 1.0f), 1.5f, kEmber);
}

Looks MineLooks(Transform* b) {
  static const char* const names[] = {"Site", "Mouth", "Shed", "Furnace", "Smelter"};
  Looks looks;
  for (int level = 0; level < 5; ++level) {
    eng::GameObject* look = NewLook(b, names[level], Vec3(4.0f, 2.4f, 1.6f));
    MineLook(look->transform(), level);
    looks.emplace_back(look);
  }
  return looks;
}

// The most workers the building's rows ever give slots for.
int TopUnitCount(const char* id) {
  const game::DataLoader& data = game::DataLoader::Instance();
  int top = 0;
  for (int level = 0;; ++level) {
    const game::BuildingUpgradeData* row = data.GetBuildingUpgradeData(id, level, false);
    if (!row) return top;
    top = std::max(top, row->unitCount);
  }
}

// A harvesting building with its stack box at `box` (the pallet square to the camera, its workers
// waiting in a row on its near side). Every slot its rows open comes with a free worker.
game::BuildingHarvestController* PlaceHarvesting(Transform* world, const char* name, const char* id, const Site& site,
                                                 uint32_t uid, Looks (*looks)(Transform*), eng::Vec2 box) {
  auto* building = Place<game::BuildingHarvestController>(world, name, id, site, uid, looks);
  building->StartUnitCount = TopUnitCount(id);
  building->SpawnStartUnitDialogId = kNewWorkerDialog;
  if (auto prefab = game::TemplateLibrary::Find("stack_box")) {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::Instantiate(*prefab, world);
    go->name = std::string(name) + "Box";
    go->transform()->localPosition = Vec3(box.x, 0.0f, box.y);
    go->GetComponent<game::UniqueID>()->SetSpecificID(uid + kBoxIdOffset);
    building->StackBox = go->GetComponent<game::StackBox>();
  }
  return building;
}

}  // namespace

game::BuildingController* BuildLumberCamp(Transform* world) {
  return PlaceHarvesting(world, "LumberCamp", "lumber_camp", kLumberCampSite, kLumberCampId, &LumberLooks, {-23.5f, -12.0f});
}

game::BuildingController* BuildQuarry(Transform* world) {
  return PlaceHarvesting(world, "Quarry", "quarry", kQuarrySite, kQuarryId, &QuarryLooks, {20.5f, -10.0f});
}

// Its site lies under two pines and two boulders: they have to go before the tower can be built.
game::BuildingController* BuildWatchtower(Transform* world) {
  auto* tower = Place<game::BuildingBlockController>(world, "Watchtower", "watchtower", kWatchtowerSite, kWatchtowerId, &WatchLooks);
  static const char* const kCover[kWatchtowerCoverCount] = {"harvest_wood_a", "harvest_stone_a", "harvest_wood_b",
                                                             "harvest_stone_b"};
  CoverSite(tower, world, kWatchtowerSite, kWatchtowerCoverFirstId, kCover, kWatchtowerCoverCount);
  auto* panel = tower->gameObject()->AddComponent<game::ContextUIAttacher>();
  panel->ContextUIId = "building_block";
  panel->Offset = Vec3(0.0f, 3.4f, 0.0f);
  return tower;
}

game::BuildingController* BuildFarm(Transform* world) {
  return PlaceHarvesting(world, "Farm", "farm", kFarmSite, kFarmId, &FarmLooks, {-27.5f, -17.0f});
}

game::BuildingController* BuildIronMine(Transform* world) {
  return PlaceHarvesting(world, "IronMine", "iron_mine", kIronMineSite, kIronMineId, &MineLooks, {22.5f, 27.5f});
}

}  // namespace content::island
