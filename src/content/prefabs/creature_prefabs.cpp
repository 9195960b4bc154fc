// The island's hostile creatures, each its own shape and way of fighting so a player tells them
// apart at a glance from the camera's height:
// - "creature_crab": a low, wide shore crab with raised claws; quick pinches, little health.
// - "creature_boar": a bulky tusked boar; slow heavy charges, lots of health.
// - "creature_wisp": a tall, thin hooded spirit with glowing orbs; fast on its feet, steady blows.
// Every creature has a capsule on a dynamic body (upright), locomotion, health on the "Enemy"
// side, the creatures' animator and an NPCEnemyController; its HipTransform is where the avatar's
// arrows stick.
#include <string>

#include "content/prefabs/combat_art.h"
#include "content/prefabs/creature_animator.h"
#include "content/ui/palette.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/hp_controller.h"
#include "game/worldui/context_ui_attacher.h"
#include "game/data/template_library.h"
#include "game/world/npc_controller.h"
#include "game/world/npc_enemy_controller.h"

namespace content {
namespace {

using combat_art::Part;
using eng::Color;
using eng::PrimitiveType;
using eng::Vec3;

struct Kind {
  const char* name;
  float radius, height, speed;
  int hp, damage;
  float attackDelay;
  float hipHeight;
};

void NoShadow(eng::GameObject* go) { go->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off; }

// The parts every creature shares; returns the pose its looks hang on.
eng::Transform* CreatureRoot(eng::GameObject*& root, eng::Transform* parent, const Kind& k) {
  root = eng::NewGameObject(k.name, parent);
  root->layer = eng::LayerMask::NameToLayer("Enemy");
  auto* capsule = root->AddComponent<eng::CapsuleCollider>();
  capsule->radius = k.radius;
  capsule->height = k.height;
  capsule->center = Vec3(0.0f, k.height * 0.5f, 0.0f);
  auto* body = root->AddComponent<eng::Rigidbody>();
  body->SetFreezeRotation(true);
  body->SetMass(2.0f);
  auto* npc = root->AddComponent<game::NPCController>();
  npc->MovementSpeed = k.speed;
  npc->Acceleration = 7.0f;
  npc->Grip = 10.0f;
  auto* health = root->AddComponent<game::HPController>();
  health->HP = k.hp;
  health->TeamTag = "Enemy";
  health->FlashOnHit = true;
  health->ShowDamageTextOnHit = true;
  health->OnHitVFX = "hit_spark";
  health->OnHitSFX = "hit";
  health->OnDeathVFX = "enemy_poof";
  health->OnDeathSFX = "death";
  health->SetColorOnDeath = Color(0.45f, 0.45f, 0.5f, 1.0f);
  auto* enemy = root->AddComponent<game::NPCEnemyController>();
  enemy->Damage = k.damage;
  enemy->AttackDelay = k.attackDelay;
  enemy->IdleThinkTime = eng::Vec2(3.0f, 8.0f);
  enemy->AttackVFX = "hit_spark";
  enemy->AttackSFX = "creature_grunt";
  // Its health over its head once it has been hit (the creature attaches it, and lets it go when healed).
  auto* bar = root->AddComponent<game::ContextUIAttacher>();
  bar->ContextUIId = "hp_bar_enemy";
  bar->Offset = Vec3(0.0f, k.height + 0.7f, 0.0f);
  bar->AutoAttach = false;
  eng::Transform* pose = combat_art::CharacterRig(root);
  // Waddles while it walks, lunges at each blow, topples when killed.
  auto* animator = root->AddComponent<eng::Animator>();
  animator->controller = CreatureAnimator();
  npc->Animator = animator;
  npc->RunTriggerBool = "Run";
  eng::GameObject* hip = eng::NewGameObject("Hip", pose);
  hip->transform()->localPosition = Vec3(0.0f, k.hipHeight, 0.0f);
  npc->HipTransform = hip->transform();
  return pose;
}

eng::GameObject* BuildCrab(eng::Transform* parent) {
  const Kind kind{"Crab", 0.6f, 1.2f, 4.2f, 30, 4, 0.7f, 0.5f};
  eng::GameObject* root = nullptr;
  eng::Transform* pose = CreatureRoot(root, parent, kind);
  const Color shell = Color::Hex(0xE4572E), belly = Color::Hex(0xF6C28B), claw = Color::Hex(0xC2412A);
  Part(PrimitiveType::Sphere, "Shell", pose, Vec3(0.0f, 0.5f, 0.0f), Vec3(1.3f, 0.55f, 1.0f), shell);
  Part(PrimitiveType::Sphere, "Belly", pose, Vec3(0.0f, 0.38f, 0.05f), Vec3(1.1f, 0.3f, 0.85f), belly);
  for (float side : {-1.0f, 1.0f}) {
    // Claws up and forward, the crab's outline from above.
    Part(PrimitiveType::Capsule, "Arm", pose, Vec3(0.62f * side, 0.6f, 0.4f), Vec3(0.16f, 0.3f, 0.16f), claw,
         Vec3(50.0f, 0.0f, -35.0f * side));
    Part(PrimitiveType::Sphere, "Claw", pose, Vec3(0.8f * side, 0.85f, 0.7f), Vec3(0.42f, 0.3f, 0.5f), claw);
    for (int leg = 0; leg < 3; ++leg)
      Part(PrimitiveType::Capsule, "Leg", pose, Vec3(0.6f * side, 0.22f, 0.25f - 0.28f * static_cast<float>(leg)),
           Vec3(0.1f, 0.28f, 0.1f), claw, Vec3(0.0f, 0.0f, 60.0f * side));
    Part(PrimitiveType::Cylinder, "Stalk", pose, Vec3(0.2f * side, 0.85f, 0.35f), Vec3(0.07f, 0.15f, 0.07f), shell);
    NoShadow(Part(PrimitiveType::Sphere, "Eye", pose, Vec3(0.2f * side, 1.02f, 0.35f), Vec3(0.16f), palette::kCream));
    NoShadow(Part(PrimitiveType::Sphere, "Pupil", pose, Vec3(0.2f * side, 1.04f, 0.42f), Vec3(0.08f), palette::kNight));
  }
  return root;
}

eng::GameObject* BuildBoar(eng::Transform* parent) {
  const Kind kind{"Boar", 0.8f, 1.8f, 3.4f, 80, 9, 1.4f, 0.9f};
  eng::GameObject* root = nullptr;
  eng::Transform* pose = CreatureRoot(root, parent, kind);
  const Color hide = Color::Hex(0xA47551), mane = Color::Hex(0x5D4037), snout = Color::Hex(0xD7A98C);
  Part(PrimitiveType::Sphere, "Body", pose, Vec3(0.0f, 0.9f, -0.1f), Vec3(1.3f, 1.1f, 1.9f), hide);
  Part(PrimitiveType::Box, "Mane", pose, Vec3(0.0f, 1.5f, -0.1f), Vec3(0.25f, 0.35f, 1.5f), mane);
  Part(PrimitiveType::Sphere, "Head", pose, Vec3(0.0f, 0.95f, 0.95f), Vec3(0.85f, 0.8f, 0.8f), hide);
  Part(PrimitiveType::Cylinder, "Snout", pose, Vec3(0.0f, 0.85f, 1.35f), Vec3(0.4f, 0.15f, 0.4f), snout,
       Vec3(90.0f, 0.0f, 0.0f));
  for (float side : {-1.0f, 1.0f}) {
    Part(PrimitiveType::Cone, "Tusk", pose, Vec3(0.24f * side, 0.85f, 1.45f), Vec3(0.1f, 0.35f, 0.1f), palette::kCream,
         Vec3(-40.0f, 0.0f, -25.0f * side));
    Part(PrimitiveType::Cone, "Ear", pose, Vec3(0.3f * side, 1.35f, 0.85f), Vec3(0.2f, 0.3f, 0.12f), mane,
         Vec3(-20.0f, 0.0f, -30.0f * side));
    NoShadow(Part(PrimitiveType::Sphere, "Eye", pose, Vec3(0.25f * side, 1.1f, 1.25f), Vec3(0.12f), Color::Hex(0xFFD54F)));
    for (float front : {-1.0f, 1.0f})
      Part(PrimitiveType::Capsule, "Leg", pose, Vec3(0.42f * side, 0.3f, 0.55f * front - 0.1f), Vec3(0.28f, 0.3f, 0.28f),
           mane);
  }
  return root;
}

eng::GameObject* BuildWisp(eng::Transform* parent) {
  const Kind kind{"Wisp", 0.45f, 2.4f, 4.8f, 45, 6, 1.0f, 1.3f};
  eng::GameObject* root = nullptr;
  eng::Transform* pose = CreatureRoot(root, parent, kind);
  const Color robe = Color::Hex(0x5E60CE), hood = Color::Hex(0x3A0CA3), glow = Color::Hex(0x80FFDB);
  Part(PrimitiveType::Cone, "Robe", pose, Vec3(0.0f, 0.85f, 0.0f), Vec3(0.95f, 0.85f, 0.95f), robe);
  Part(PrimitiveType::Sphere, "Hood", pose, Vec3(0.0f, 1.85f, 0.0f), Vec3(0.75f, 0.8f, 0.75f), hood);
  NoShadow(Part(PrimitiveType::Sphere, "Face", pose, Vec3(0.0f, 1.8f, 0.22f), Vec3(0.5f, 0.5f, 0.4f), palette::kNight));
  for (float side : {-1.0f, 1.0f}) {
    NoShadow(Part(PrimitiveType::Sphere, "Eye", pose, Vec3(0.11f * side, 1.85f, 0.42f), Vec3(0.12f, 0.09f, 0.05f), glow));
    Part(PrimitiveType::Sphere, "Orb", pose, Vec3(0.62f * side, 1.25f, 0.3f), Vec3(0.26f), glow);
  }
  Part(PrimitiveType::Cone, "Tip", pose, Vec3(0.0f, 2.35f, -0.1f), Vec3(0.3f, 0.35f, 0.3f), hood, Vec3(-25.0f, 0.0f, 0.0f));
  return root;
}

const bool registered = game::TemplateLibrary::Register({"creature_crab", &BuildCrab}) &&
                        game::TemplateLibrary::Register({"creature_boar", &BuildBoar}) &&
                        game::TemplateLibrary::Register({"creature_wisp", &BuildWisp});

}  // namespace
}  // namespace content
