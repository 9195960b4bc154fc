#include "content/scenes/island_building_kit.h"

#include <algorithm>
#include <cmath>

#include "content/prefabs/combat_art.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/unique_id.h"
#include "game/economy/order_box.h"
#include "game/worldui/context_ui_attacher.h"

namespace content::island::kit {

using eng::Color;
using eng::PrimitiveType;
using eng::Vec2;
using eng::Vec3;

eng::GameObject* P(PrimitiveType type, eng::Transform* parent, const Vec3& at, const Vec3& scale, const Color& color,
                   const Vec3& euler) {
  return combat_art::Part(type, "Part", parent, at, scale, color, euler);
}

eng::GameObject* BuildingRoot(eng::Transform* world, const char* name, const Site& site, uint32_t uniqueId) {
  eng::GameObject* go = eng::NewGameObject(name, world);
  go->transform()->localPosition = Vec3(site.foot.centre.x, 0.0f, site.foot.centre.y);
  const Vec2 d = site.orderBox - site.foot.centre;
  // Local -z turned by yaw y points along (-sin y, -cos y).
  const float yaw = glm::length(d) > 1e-3f ? std::atan2(-d.x, -d.y) * 57.29578f : 0.0f;
  go->transform()->SetLocalEulerAngles(Vec3(0.0f, std::clamp(yaw, -60.0f, 60.0f), 0.0f));
  go->AddComponent<game::UniqueID>()->SetSpecificID(uniqueId);
  return go;
}

game::OrderBox* OrderBoxAt(eng::Transform* world, Vec2 at, const char* panelId) {
  eng::GameObject* go = eng::NewGameObject("OrderBox", world);
  go->layer = eng::LayerMask::NameToLayer("Trigger");
  go->transform()->localPosition = Vec3(at.x, 0.0f, at.y);
  auto* trigger = go->AddComponent<eng::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = Vec3(2.6f, 2.0f, 2.6f);
  trigger->center = Vec3(0.0f, 1.0f, 0.0f);
  eng::Transform* t = go->transform();
  auto* box = go->AddComponent<game::OrderBox>();
  eng::GameObject* open = eng::NewGameObject("Unlocked", t);
  P(PrimitiveType::Box, open->transform(), Vec3(0.0f, 0.05f, 0.0f), Vec3(2.4f, 0.1f, 2.4f), kPlank);
  P(PrimitiveType::Box, open->transform(), Vec3(0.0f, 0.4f, 0.6f), Vec3(1.0f, 0.6f, 0.6f), kDark);
  eng::GameObject* locked = eng::NewGameObject("Locked", t);
  P(PrimitiveType::Box, locked->transform(), Vec3(0.0f, 0.05f, 0.0f), Vec3(2.4f, 0.1f, 2.4f), kStone);
  eng::GameObject* building = eng::NewGameObject("Construction", t);
  P(PrimitiveType::Box, building->transform(), Vec3(0.0f, 0.05f, 0.0f), Vec3(2.4f, 0.1f, 2.4f), kGold);
  eng::GameObject* fill = eng::NewGameObject("Fill", t);
  fill->transform()->localPosition = Vec3(-1.2f, 0.12f, -1.3f);
  P(PrimitiveType::Box, fill->transform(), Vec3(1.2f, 0.0f, 0.0f), Vec3(2.4f, 0.06f, 0.2f), kGold);
  fill->SetActive(false);
  box->UnlockedContainer = open;
  box->LockedContainer = locked;
  box->ConstructionContainer = building;
  box->FillContainer = fill;
  auto* attacher = go->AddComponent<game::ContextUIAttacher>();
  attacher->ContextUIId = panelId;
  attacher->Offset = Vec3(0.0f, 2.0f, 0.0f);
  attacher->AutoAttach = false;
  return box;
}

eng::GameObject* NewLook(eng::Transform* building, const char* name, const Vec3& solid) {
  eng::GameObject* go = eng::NewGameObject(name, building);
  go->layer = eng::LayerMask::NameToLayer("Environment");
  // Solid, so the avatar walks round what it sees; a look that is not shown blocks nothing.
  if (solid.y > 0.0f) {
    auto* walls = go->AddComponent<eng::BoxCollider>();
    walls->size = solid;
    walls->center = Vec3(0.0f, solid.y * 0.5f, 0.0f);
  }
  go->SetActive(false);
  return go;
}

void StakedSite(eng::Transform* t, float size, const Color& emblem) {
  const float h = size * 0.5f;
  // Trodden earth, flush with the grass; it casts no shadow of its own.
  P(PrimitiveType::Box, t, Vec3(0.0f, 0.02f, 0.0f), Vec3(size, 0.04f, size), kDirt)
      ->GetComponent<eng::MeshRenderer>()
      ->shadowCastingMode = eng::ShadowCastingMode::Off;
  for (float x : {-h, h})
    for (float z : {-h, h}) P(PrimitiveType::Box, t, Vec3(x, 0.35f, z), Vec3(0.14f, 0.7f, 0.14f), kPlank);
  // Cord between the stakes.
  // (Thin as they are, their shadows would darken the whole square.)
  for (float s : {-h, h}) {
    for (eng::GameObject* cord : {P(PrimitiveType::Box, t, Vec3(0.0f, 0.55f, s), Vec3(size, 0.04f, 0.04f), kCanvas),
                                  P(PrimitiveType::Box, t, Vec3(s, 0.55f, 0.0f), Vec3(0.04f, 0.04f, size), kCanvas)})
      cord->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  }
  // A signpost at the front corner with the building's colour on it.
  P(PrimitiveType::Box, t, Vec3(h - 0.4f, 0.6f, -h - 0.3f), Vec3(0.12f, 1.2f, 0.12f), kDark);
  P(PrimitiveType::Box, t, Vec3(h - 0.4f, 1.15f, -h - 0.36f), Vec3(0.9f, 0.55f, 0.08f), kPlank);
  P(PrimitiveType::Sphere, t, Vec3(h - 0.4f, 1.15f, -h - 0.42f), Vec3(0.32f, 0.32f, 0.06f), emblem);
}

void Cabin(eng::Transform* t, const Vec3& at, float w, float d, float h, const Color& walls, const Color& roof) {
  P(PrimitiveType::Box, t, at + Vec3(0.0f, h * 0.5f, 0.0f), Vec3(w, h, d), walls);
  P(PrimitiveType::Box, t, at + Vec3(0.0f, h + 0.04f, 0.0f), Vec3(w + 0.1f, 0.1f, d + 0.1f), kDark);
  // A square beam turned 45 degrees along x: the half above the walls is the gable roof.
  const float side = d * 0.78f;
  P(PrimitiveType::Box, t, at + Vec3(0.0f, h, 0.0f), Vec3(w + 0.35f, side, side), roof, Vec3(45.0f, 0.0f, 0.0f));
  const float door = std::min(1.1f, h * 0.75f);
  P(PrimitiveType::Box, t, at + Vec3(0.0f, door * 0.5f, -d * 0.5f - 0.02f), Vec3(0.6f, door, 0.06f), kDark);
  if (w > 2.2f)
    for (float x : {-w * 0.3f, w * 0.3f})
      P(PrimitiveType::Box, t, at + Vec3(x, h * 0.62f, -d * 0.5f - 0.02f), Vec3(0.4f, 0.36f, 0.05f), kGold);
}

void Logs(eng::Transform* t, const Vec3& at, int n) {
  int row = 0, placed = 0;
  // Rows of 3, 2, 1 … from the bottom.
  for (int inRow = std::min(n, 3); placed < n && inRow > 0; ++row, inRow = std::min(n - placed, inRow - 1)) {
    for (int i = 0; i < inRow && placed < n; ++i, ++placed) {
      const float z = (static_cast<float>(i) - 0.5f * static_cast<float>(inRow - 1)) * 0.32f;
      const Vec3 c = at + Vec3(0.0f, 0.16f + 0.27f * static_cast<float>(row), z);
      P(PrimitiveType::Cylinder, t, c, Vec3(0.3f, 0.6f, 0.3f), kLog, Vec3(0.0f, 0.0f, 90.0f));
      P(PrimitiveType::Cylinder, t, c + Vec3(0.6f, 0.0f, 0.0f), Vec3(0.24f, 0.02f, 0.24f), kLogEnd, Vec3(0.0f, 0.0f, 90.0f));
    }
    if (row > 4) break;
  }
}

void Blocks(eng::Transform* t, const Vec3& at, int n, const Color& color) {
  for (int i = 0; i < n; ++i) {
    const int layer = i / 3, k = i % 3;
    const Vec3 c = at + Vec3((static_cast<float>(k) - 1.0f) * 0.52f + 0.12f * static_cast<float>(layer), 0.22f + 0.44f * static_cast<float>(layer),
                             0.05f * static_cast<float>(k % 2));
    P(PrimitiveType::Box, t, c, Vec3(0.48f, 0.42f, 0.5f), (i % 2) ? color : eng::LerpColor(color, kStoneDark, 0.3f),
      Vec3(0.0f, 8.0f * static_cast<float>(k - 1), 0.0f));
  }
}

void Fence(eng::Transform* t, const Vec3& a, const Vec3& b) {
  const Vec3 d = b - a;
  const float length = glm::length(d);
  const int posts = std::max(2, static_cast<int>(length / 1.1f) + 1);
  for (int i = 0; i < posts; ++i) {
    const Vec3 p = a + d * (static_cast<float>(i) / static_cast<float>(posts - 1));
    P(PrimitiveType::Box, t, p + Vec3(0.0f, 0.4f, 0.0f), Vec3(0.12f, 0.8f, 0.12f), kDark);
  }
  const float yaw = std::atan2(d.x, d.z) * 57.29578f;
  for (float y : {0.35f, 0.65f})
    P(PrimitiveType::Box, t, (a + b) * 0.5f + Vec3(0.0f, y, 0.0f), Vec3(0.06f, 0.08f, length), kPlank, Vec3(0.0f, yaw, 0.0f));
}

void Flag(eng::Transform* t, const Vec3& at, float h, const Color& color) {
  P(PrimitiveType::Cylinder, t, at + Vec3(0.0f, h * 0.5f, 0.0f), Vec3(0.08f, h * 0.5f, 0.08f), kDark);
  P(PrimitiveType::Box, t, at + Vec3(0.38f, h - 0.3f, 0.0f), Vec3(0.7f, 0.42f, 0.04f), color);
  P(PrimitiveType::Sphere, t, at + Vec3(0.0f, h + 0.05f, 0.0f), Vec3(0.16f), kGold);
}

}  // namespace content::island::kit
