#include "content/prefabs/avatar_attacks.h"

#include "content/prefabs/combat_art.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/data/template_library.h"
#include "game/combat/hp_controller.h"
#include "game/world/attack_melee.h"
#include "game/world/attack_range.h"
#include "game/world/projectile_controller.h"

namespace content {
namespace {

using combat_art::Part;
using eng::Color;
using eng::PrimitiveType;
using eng::Vec3;

constexpr const char* kArrowTemplate = "avatar_arrow";
// Arrows cross the bow's reach in about a tenth of a second (the flight time is the bow's height
// over this speed).
constexpr float kArrowSpeed = 14.0f;

// An arrow along +z: a shaft, a tip, fletching and a pale streak behind it that stays in the air
// a moment after the hit.
eng::GameObject* BuildArrow(eng::Transform* parent) {
  eng::GameObject* root = eng::NewGameObject("Arrow", parent);
  Part(PrimitiveType::Cylinder, "Shaft", root->transform(), Vec3(0.0f), Vec3(0.05f, 0.35f, 0.05f), Color::Hex(0x8A5A33),
       Vec3(90.0f, 0.0f, 0.0f));
  Part(PrimitiveType::Cone, "Tip", root->transform(), Vec3(0.0f, 0.0f, 0.38f), Vec3(0.11f, 0.14f, 0.11f),
       Color::Hex(0xC9D1D9), Vec3(90.0f, 0.0f, 0.0f));
  Part(PrimitiveType::Box, "Fletching", root->transform(), Vec3(0.0f, 0.0f, -0.3f), Vec3(0.02f, 0.16f, 0.14f),
       palette::kCoral);
  eng::GameObject* trail = Part(PrimitiveType::Box, "Trail", root->transform(), Vec3(0.0f, 0.0f, -0.9f),
                                Vec3(0.04f, 0.04f, 0.9f), Color(1.0f, 0.97f, 0.85f, 1.0f));
  trail->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  auto* shot = root->AddComponent<game::ProjectileController>();
  shot->StickToTarget = true;
  shot->AutoDestroyAfter = 2.5f;
  shot->DisableOnHit = {trail};
  return root;
}

const bool registered = game::TemplateLibrary::Register({kArrowTemplate, &BuildArrow});

}  // namespace

void AttachAvatarAttacks(eng::GameObject* root, eng::Transform* pose, const AvatarWeapons& weapons) {
  auto* melee = root->AddComponent<game::PlayerMeleeAttackController>();
  melee->MeleeAttackDamage = weapons.meleeDamage;
  melee->MeleeAttackRadius = weapons.meleeRadius;
  melee->MeleeAttackSpeed = weapons.meleeRate;
  melee->AttackVFX = "harvest_swing";
  melee->AttackSFX = "swing";
  melee->Pivot = root->transform();

  // The bow hangs on its own joint so the aim turns it, not the whole body.
  eng::GameObject* aim = eng::NewGameObject("Aim", pose);
  aim->transform()->localPosition = Vec3(0.0f, weapons.aimHeight, 0.0f);
  Part(PrimitiveType::Ring, "Bow", aim->transform(), Vec3(0.42f, 0.0f, 0.35f), Vec3(0.5f, 0.5f, 0.5f),
       Color::Hex(0x7A4B2A), Vec3(0.0f, 90.0f, 0.0f));
  eng::GameObject* tip = eng::NewGameObject("ArrowSpawn", aim->transform());
  tip->transform()->localPosition = Vec3(0.42f, 0.0f, 0.6f);
  auto* range = root->AddComponent<game::PlayerRangeAttackController>();
  range->RangeAttackDamage = weapons.arrowDamage;
  range->RangeAttackRadius = weapons.bowRadius;
  range->RangeAttackSpeed = weapons.bowRate;
  range->ProjectileSpeed = kArrowSpeed;
  range->ProjectilePrefab = game::TemplateLibrary::Find(kArrowTemplate);
  range->ProjectileSpawnPivot = tip->transform();
  range->Rotate = aim->transform();
}

}  // namespace content
