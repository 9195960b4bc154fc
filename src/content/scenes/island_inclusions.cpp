#include "content/scenes/island_inclusions.h"

#include <cstdint>
#include <string>

#include "content/prefabs/combat_art.h"
#include "content/scenes/island_layout.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "game/core/database.h"
#include "game/core/unique_id.h"
#include "game/world/player_force_mount_trigger.h"

namespace content::island {

namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Vec3;
using combat_art::Part;

// Saved "included_Inclusion_<id> (UniqueID)" keys find their object again by these fixed ids.
constexpr uint32_t kPaddockId = 0x49400001u;

const Color kWood = Color::Hex(0x9A6233), kDarkWood = Color::Hex(0x6B4226), kHay = Color::Hex(0xE9C46A);
const Color kFur = Color::Hex(0xA0673D), kFurLight = Color::Hex(0xD9A877);

// The mount as the explorer will ride it, grazing: round and furry, head low, horns curled.
void Mount(eng::Transform* parent) {
  eng::GameObject* mount = eng::NewGameObject("Mount", parent);
  mount->transform()->SetLocalEulerAngles(Vec3(0.0f, 200.0f, 0.0f));
  eng::Transform* t = mount->transform();
  Part(PrimitiveType::Sphere, "Belly", t, Vec3(0.0f, 0.95f, 0.0f), Vec3(1.35f, 1.05f, 1.9f), kFur);
  Part(PrimitiveType::Sphere, "Fleece", t, Vec3(0.0f, 1.2f, -0.1f), Vec3(1.2f, 0.7f, 1.5f), kFurLight);
  Part(PrimitiveType::Box, "Saddle", t, Vec3(0.0f, 1.47f, -0.05f), Vec3(0.8f, 0.12f, 0.7f), palette::kCoral);
  eng::GameObject* head = eng::NewGameObject("Head", t);
  head->transform()->localPosition = Vec3(0.0f, 0.85f, 1.05f);
  head->transform()->SetLocalEulerAngles(Vec3(35.0f, 0.0f, 0.0f));
  eng::Transform* h = head->transform();
  Part(PrimitiveType::Sphere, "Skull", h, Vec3(0.0f, 0.0f, 0.15f), Vec3(0.75f, 0.7f, 0.8f), kFur);
  Part(PrimitiveType::Sphere, "Snout", h, Vec3(0.0f, -0.12f, 0.5f), Vec3(0.5f, 0.4f, 0.35f), kFurLight);
  for (float side : {-1.0f, 1.0f}) {
    Part(PrimitiveType::Sphere, "Eye", h, Vec3(0.22f * side, 0.1f, 0.45f), Vec3(0.1f, 0.13f, 0.07f), palette::kNight);
    Part(PrimitiveType::Cone, "Horn", h, Vec3(0.32f * side, 0.32f, 0.05f), Vec3(0.18f, 0.42f, 0.18f), palette::kCream,
         Vec3(-30.0f, 0.0f, -40.0f * side));
  }
  Part(PrimitiveType::Sphere, "Tail", t, Vec3(0.0f, 1.05f, -0.98f), Vec3(0.3f), kFurLight);
  const float legs[][2] = {{-0.42f, 0.5f}, {0.42f, 0.5f}, {-0.42f, -0.5f}, {0.42f, -0.5f}};
  for (const auto& leg : legs) {
    Part(PrimitiveType::Capsule, "Leg", t, Vec3(leg[0], 0.3f, leg[1]), Vec3(0.28f, 0.3f, 0.28f), kFur);
    Part(PrimitiveType::Cylinder, "Hoof", t, Vec3(leg[0], 0.05f, leg[1] + 0.02f), Vec3(0.3f, 0.06f, 0.3f), palette::kNavy);
  }
}

// A square of posts and rails round the mount, open on the side towards the middle of the island.
void Fence(eng::Transform* parent, float half) {
  for (int side = 0; side < 4; ++side) {
    for (int i = 0; i < 3; ++i) {
      const float along = -half + half * static_cast<float>(i);
      const Vec3 at = side == 0 ? Vec3(along, 0.0f, half)
                      : side == 1 ? Vec3(half, 0.0f, along)
                      : side == 2 ? Vec3(-half, 0.0f, along)
                                  : Vec3(along, 0.0f, -half);
      if (side == 3 && i == 1) continue;  // the gate
      Part(PrimitiveType::Cylinder, "Post", parent, at + Vec3(0.0f, 0.55f, 0.0f), Vec3(0.16f, 0.55f, 0.16f), kDarkWood);
    }
    const bool alongX = side == 0 || side == 3;
    for (float y : {0.45f, 0.85f}) {
      if (side == 3) {
        for (float x : {-0.75f * half, 0.75f * half})
          Part(PrimitiveType::Box, "Rail", parent, Vec3(x, y, -half), Vec3(0.5f * half, 0.08f, 0.08f), kWood);
        continue;
      }
      const Vec3 centre = side == 0 ? Vec3(0.0f, y, half) : side == 1 ? Vec3(half, y, 0.0f) : Vec3(-half, y, 0.0f);
      Part(PrimitiveType::Box, "Rail", parent, centre, alongX ? Vec3(2.0f * half, 0.08f, 0.08f) : Vec3(0.08f, 0.08f, 2.0f * half),
           kWood);
    }
  }
}

}  // namespace

void MarkIslandInclusionsSeen() {
  const std::string key = std::string(game::CircleInclusionHighlightController::kIncludedPrefix) +
                          game::CircleInclusionHighlightController::NameFor(kPaddockId) + " (UniqueID)";
  game::Database::Instance().SetData(key, true, true);
}

void BuildIslandInclusions(eng::Transform* world) {
  eng::ConstructionScope scope;
  eng::GameObject* paddock = eng::NewGameObject(game::CircleInclusionHighlightController::NameFor(kPaddockId), world);
  paddock->layer = eng::LayerMask::NameToLayer("Trigger");
  paddock->transform()->localPosition = Vec3(kMountPaddock.centre.x, 0.0f, kMountPaddock.centre.y);
  // The gate faces the middle of the island, where the explorer comes from.
  const float yaw = glm::degrees(std::atan2(-kMountPaddock.centre.x, -kMountPaddock.centre.y));
  paddock->transform()->SetLocalEulerAngles(Vec3(0.0f, yaw + 180.0f, 0.0f));
  paddock->AddComponent<game::UniqueID>()->SetSpecificID(kPaddockId);
  auto* trigger = paddock->AddComponent<eng::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = Vec3(3.2f, 2.0f, 3.2f);
  trigger->center = Vec3(0.0f, 1.0f, 0.0f);

  eng::Transform* t = paddock->transform();
  Fence(t, 1.9f);
  Mount(t);
  Part(PrimitiveType::Sphere, "Hay", t, Vec3(1.1f, 0.2f, 1.1f), Vec3(0.9f, 0.45f, 0.8f), kHay);
  Part(PrimitiveType::Box, "Trough", t, Vec3(-1.2f, 0.25f, 1.0f), Vec3(0.5f, 0.3f, 1.1f), kDarkWood);

  auto* spot = paddock->AddComponent<game::PlayerForceMountTrigger>();
  spot->DestroyGObjectIfIncluded = true;  // the mount leaves with the explorer on its back
  spot->MountDialog = kMountDialog;
  spot->DialogId = kPaddockDialog;
  spot->CameraZoom = 8.0f;
  spot->ZoomDuration = 1.5f;
}

}  // namespace content::island
