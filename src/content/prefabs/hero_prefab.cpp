// The hero of the wave combat: a small robed glyph-caster in teal with a tall hat and a staff
// whose sand-coloured tip glows, on the animator's "Idle", "Tick", "Attack" and "Death"; and the
// bolt it casts at every struck shield, a bright wisp that removes itself once it has landed, and
// the ring of sparks at its feet as it casts.
#include <memory>

#include "content/prefabs/combat_art.h"
#include "content/ui/palette.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hp_controller.h"
#include "game/data/template_library.h"
#include "game/presentation/auto_destroy.h"
#include "game/presentation/object_shake.h"

namespace content {
namespace {

namespace art = combat_art;
using eng::Color;
using eng::PrimitiveType;
using eng::Vec3;

eng::GameObject* BuildBolt(eng::Transform* parent);

eng::GameObject* BuildHero(eng::Transform* parent) {
  eng::GameObject* root = eng::NewGameObject("Hero", parent);
  eng::Transform* pose = art::CharacterRig(root);
  auto* health = root->AddComponent<game::HPController>();
  health->HP = 100;  // replaced by the configured starting HP with its boosts
  health->FlashOnHit = true;
  health->ShowDamageTextOnHit = true;
  health->DamageTextTemplate = "damage_text_hurt";  // the hero's own wounds read as a warning
  health->OnHitVFX = "hit_spark";
  health->OnHitSFX = "hit";
  health->OnDeathSFX = "death";
  health->SetColorOnDeath = Color(0.55f, 0.6f, 0.68f, 1.0f);
  root->AddComponent<eng::Animator>()->controller = art::HeroAnimator();
  auto* shake = root->transform()->GetChild(0)->gameObject()->AddComponent<game::ObjectShake>();
  shake->Time = 0.25f;
  shake->Distance = 0.15f;
  auto* hero = root->AddComponent<game::HeroController>();
  hero->ObjectShake = shake;
  hero->AttackVFX = "hero_cast";
  static const auto bolt = std::make_shared<const eng::Prefab>(eng::Prefab{"hero_bolt", &BuildBolt});
  hero->Projectile = bolt;

  const Color robe = palette::kTeal;
  art::Part(PrimitiveType::Cone, "Robe", pose, Vec3(0.0f, 1.0f, 0.0f), Vec3(1.5f, 2.0f, 1.5f), robe);
  art::Part(PrimitiveType::Cylinder, "Sash", pose, Vec3(0.0f, 1.05f, 0.0f), Vec3(0.78f, 0.07f, 0.78f), palette::kYellow);
  art::Part(PrimitiveType::Sphere, "Head", pose, Vec3(0.0f, 2.2f, 0.0f), Vec3(0.9f), palette::kSand);
  art::Part(PrimitiveType::Disc, "Brim", pose, Vec3(0.0f, 2.55f, 0.0f), Vec3(1.5f, 1.0f, 1.5f), palette::kNavy,
            Vec3(0.0f, 0.0f, -6.0f));
  art::Part(PrimitiveType::Cone, "Hat", pose, Vec3(-0.05f, 3.05f, 0.0f), Vec3(0.85f, 1.05f, 0.85f), palette::kNavy,
            Vec3(0.0f, 0.0f, -14.0f));
  // The hero faces the enemies on the right: eyes on the camera's side, looking right, and a
  // white beard under them.
  for (float side : {-1.0f, 1.0f}) {
    eng::GameObject* eye = art::Part(PrimitiveType::Sphere, "Eye", pose, Vec3(0.14f + 0.19f * side, 2.28f, -0.38f),
                                     Vec3(0.15f, 0.26f, 0.14f), palette::kNight);
    eye->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  }
  art::Part(PrimitiveType::Cone, "Beard", pose, Vec3(0.14f, 1.88f, -0.3f), Vec3(0.5f, 0.55f, 0.3f), palette::kCream,
            Vec3(0.0f, 0.0f, 180.0f));
  eng::GameObject* staff = art::Part(PrimitiveType::Cylinder, "Staff", pose, Vec3(0.75f, 1.35f, -0.5f),
                                     Vec3(0.11f, 1.1f, 0.11f), Color::Hex(0x8A5A3B), Vec3(0.0f, 0.0f, -8.0f));
  (void)staff;
  eng::GameObject* tip = art::Part(PrimitiveType::Sphere, "StaffTip", pose, Vec3(0.9f, 2.5f, -0.5f), Vec3(0.38f),
                                   palette::kCream);
  tip->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  return root;
}

std::shared_ptr<eng::Material> Additive() {
  static const auto m = [] {
    auto material = eng::Material::Copy(*eng::Material::DefaultParticle());
    material->blend = eng::BlendMode::Additive;
    return material;
  }();
  return m;
}

eng::GameObject* BuildBolt(eng::Transform* parent) {
  eng::GameObject* root = eng::NewGameObject("HeroBolt", parent);
  // Flies for a tenth of a second, then lingers while its sparks fade.
  auto* countdown = root->AddComponent<game::AutoDestroy>();
  countdown->checkForParticles = false;
  countdown->disableInsteadOfDestroy = true;  // the hero casts it again
  countdown->destroyAfter = 0.45f;
  eng::GameObject* go = eng::NewGameObject("Wisp", root->transform());
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  ps->SetSharedMaterial(Additive());
  ps->main.loop = true;
  ps->main.duration = 0.2f;
  ps->main.startLifetime = eng::MinMaxCurve(0.15f, 0.3f);
  ps->main.startSpeed = eng::MinMaxCurve(0.0f, 0.6f);
  ps->main.startSize = eng::MinMaxCurve(0.5f, 0.9f);
  ps->main.simulationSpace = eng::ParticleSimulationSpace::World;
  ps->emission.rateOverTime = 160.0f;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 1.0f;
  ps->sizeOverLifetime.end = 0.15f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color =
      eng::ColorGradient(palette::kCream, Color::Hex(0x9FF2E6), palette::kTeal.WithAlpha(0.0f), 0.35f);
  return root;
}

// A ring of teal sparks around the hero's feet and a soft flash: the glyph's power answering.
eng::GameObject* BuildCast(eng::Transform* parent) {
  eng::GameObject* root = eng::NewGameObject("HeroCast", parent);
  auto* countdown = root->AddComponent<game::AutoDestroy>();
  countdown->disableInsteadOfDestroy = true;
  countdown->destroyAfter = 0.1f;
  eng::GameObject* go = eng::NewGameObject("Sparks", root->transform());
  go->transform()->localPosition = Vec3(0.0f, 0.3f, -0.4f);
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  ps->SetSharedMaterial(Additive());
  ps->main.loop = false;
  ps->main.duration = 0.2f;
  ps->main.startLifetime = eng::MinMaxCurve(0.3f, 0.5f);
  ps->main.startSpeed = eng::MinMaxCurve(1.5f, 3.0f);
  ps->main.startSize = eng::MinMaxCurve(0.18f, 0.34f);
  ps->main.drag = 2.0f;
  ps->main.gravityModifier = -0.3f;
  ps->main.simulationSpace = eng::ParticleSimulationSpace::World;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {eng::ParticleBurst{0.0f, 14}};
  ps->shape.shape = eng::ParticleShape::Sphere;
  ps->shape.radius = 0.6f;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 1.0f;
  ps->sizeOverLifetime.end = 0.1f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = eng::ColorGradient(palette::kCream, Color::Hex(0x9FF2E6), palette::kTeal.WithAlpha(0.0f), 0.3f);
  return root;
}

const bool registered = game::TemplateLibrary::Register({"hero", &BuildHero}) &&
                        game::TemplateLibrary::Register({"hero_cast", &BuildCast}) &&
                        game::TemplateLibrary::Register({"hero_bolt", &BuildBolt});

}  // namespace
}  // namespace content
