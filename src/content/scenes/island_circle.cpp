#include "content/scenes/island_circle.h"

#include "content/scenes/scene_kit.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/world/circle_land_controller.h"

namespace content::island {

namespace {

// A flat band on the ground, about 0.7 units wide at the first land's size (the ring scales with the
// circle, so the band widens as the land grows).
eng::GameObject* GroundRing(const char* name, eng::Transform* parent, const eng::Color& color, float height) {
  static const auto mesh = eng::Primitives::MakeRing(0.4825f, 192);
  eng::GameObject* go = eng::NewGameObject(name, parent);
  go->transform()->localPosition = eng::Vec3(0.0f, height, 0.0f);
  auto* renderer = go->AddComponent<eng::MeshRenderer>();
  renderer->mesh = mesh;
  renderer->SetSharedMaterial(ToonMaterial(color));
  renderer->shadowCastingMode = eng::ShadowCastingMode::Off;
  return go;
}

}  // namespace

game::CircleLandController* BuildLandCircle(eng::Transform* world) {
  eng::ConstructionScope scope;
  eng::GameObject* go = eng::NewGameObject("LandCircle", world);
  auto* circle = go->AddComponent<game::CircleLandController>();
  circle->Diameter = kFirstLandDiameter;
  circle->MaxAddedDiameter = 0.0f;
  circle->HealingCircleVFX = GroundRing("LandEdge", go->transform(), palette::kCream, 0.35f);
  circle->UpgradeCircleVFX = GroundRing("GrowthRing", go->transform(), palette::kYellow, 0.4f);
  return circle;
}

}  // namespace content::island
