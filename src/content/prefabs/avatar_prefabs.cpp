// The base world's avatar in its two templates: "avatar", an explorer on foot in a straw hat with
// a backpack (the carried resources stack on it), and "avatar_mounted", the same explorer riding
// a sturdy round-horned mount that runs faster and sees further. Both walk with NPCController,
// steer with PlayerController and take hits with HPController; their animator has "Idle", "Run"
// (on the "Run" bool) and "Death" (on the trigger of that name, until "Revive").
#include <cmath>
#include <memory>

#include "content/prefabs/avatar_attacks.h"
#include "content/prefabs/avatar_harvester.h"
#include "content/prefabs/avatar_rig.h"
#include "content/prefabs/combat_art.h"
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
#include "game/world/highlightable_object.h"
#include "game/world/npc_controller.h"
#include "game/world/player_controller.h"

namespace content {
namespace {

using combat_art::Part;
using eng::Color;
using eng::PrimitiveType;
using eng::Vec3;

const Color kSkin = Color::Hex(0xF1C9A0);
const Color kHair = Color::Hex(0x6B4226);
const Color kBoots = Color::Hex(0x5A3A26);
const Color kPack = Color::Hex(0x2F8F83);
const Color kBedroll = palette::kCream;
const Color kFur = Color::Hex(0xA0673D);
const Color kFurLight = Color::Hex(0xD9A877);
const Color kHorn = palette::kCream;

void NoShadow(eng::GameObject* go) { go->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off; }

// A joint: an empty transform the animation turns, with the limb hanging below it.
eng::Transform* Joint(const char* name, eng::Transform* parent, const Vec3& at) {
  eng::GameObject* go = eng::NewGameObject(name, parent);
  go->transform()->localPosition = at;
  return go->transform();
}

struct Outfit {
  Color tunic, trousers, hat, band;
};
const Outfit kExplorer{palette::kCoral, Color::Hex(0x35607A), Color::Hex(0xEBCB7A), palette::kTeal};

// The explorer's upper body and head, facing +z: what both templates share.
void Explorer(eng::Transform* pose, AvatarRig* rig, float seatHeight, bool seated, const Outfit& outfit = kExplorer) {
  const Color kTunic = outfit.tunic, kTrousers = outfit.trousers, kStraw = outfit.hat, kStrawBand = outfit.band;
  eng::Transform* torso = Joint("Torso", pose, Vec3(0.0f, seatHeight, 0.0f));
  rig->Torso = torso;
  Part(PrimitiveType::Capsule, "Tunic", torso, Vec3(0.0f, 0.33f, 0.0f), Vec3(0.64f, 0.4f, 0.5f), kTunic);
  Part(PrimitiveType::Cylinder, "Belt", torso, Vec3(0.0f, 0.08f, 0.0f), Vec3(0.62f, 0.05f, 0.5f), kBoots);
  NoShadow(Part(PrimitiveType::Box, "Buckle", torso, Vec3(0.0f, 0.08f, 0.25f), Vec3(0.14f, 0.1f, 0.04f), palette::kYellow));
  // Backpack: where the carried stacks sit.
  Part(PrimitiveType::Box, "Backpack", torso, Vec3(0.0f, 0.42f, -0.33f), Vec3(0.5f, 0.55f, 0.26f), kPack);
  Part(PrimitiveType::Cylinder, "Bedroll", torso, Vec3(0.0f, 0.75f, -0.33f), Vec3(0.22f, 0.3f, 0.22f), kBedroll,
       Vec3(0.0f, 0.0f, 90.0f));
  eng::GameObject* stack = eng::NewGameObject("StackPoint", torso);
  stack->transform()->localPosition = Vec3(0.0f, 0.95f, -0.45f);
  rig->StackPoint = stack->transform();

  for (float side : {-1.0f, 1.0f}) {
    eng::Transform* shoulder = Joint(side < 0 ? "ShoulderL" : "ShoulderR", torso, Vec3(0.36f * side, 0.6f, 0.0f));
    Part(PrimitiveType::Capsule, "Arm", shoulder, Vec3(0.04f * side, -0.25f, 0.0f), Vec3(0.2f, 0.27f, 0.2f), kTunic,
         Vec3(0.0f, 0.0f, 8.0f * side));
    Part(PrimitiveType::Sphere, "Hand", shoulder, Vec3(0.08f * side, -0.55f, 0.02f), Vec3(0.2f), kSkin);
    (side < 0 ? rig->ShoulderL : rig->ShoulderR) = shoulder;
  }

  eng::Transform* head = Joint("Head", torso, Vec3(0.0f, 0.98f, 0.02f));
  rig->Head = head;
  Part(PrimitiveType::Sphere, "Face", head, Vec3(0.0f, 0.0f, 0.0f), Vec3(0.62f), kSkin);
  Part(PrimitiveType::Sphere, "Hair", head, Vec3(0.0f, 0.06f, -0.07f), Vec3(0.64f, 0.56f, 0.6f), kHair);
  for (float side : {-1.0f, 1.0f}) {
    NoShadow(Part(PrimitiveType::Sphere, "Eye", head, Vec3(0.12f * side, 0.0f, 0.28f), Vec3(0.1f, 0.14f, 0.07f), palette::kNight));
    NoShadow(Part(PrimitiveType::Sphere, "Cheek", head, Vec3(0.2f * side, -0.09f, 0.24f), Vec3(0.1f, 0.06f, 0.04f),
                  Color::Hex(0xF2A08C)));
  }
  // The straw hat, worn on the back of the head so the face shows from the camera's height.
  Part(PrimitiveType::Disc, "Brim", head, Vec3(0.0f, 0.2f, -0.1f), Vec3(0.9f, 1.0f, 0.9f), kStraw, Vec3(-24.0f, 0.0f, 0.0f));
  Part(PrimitiveType::Cylinder, "Crown", head, Vec3(0.0f, 0.31f, -0.15f), Vec3(0.48f, 0.13f, 0.48f), kStraw, Vec3(-24.0f, 0.0f, 0.0f));
  Part(PrimitiveType::Cylinder, "Band", head, Vec3(0.0f, 0.24f, -0.13f), Vec3(0.5f, 0.04f, 0.5f), kStrawBand, Vec3(-24.0f, 0.0f, 0.0f));

  for (float side : {-1.0f, 1.0f}) {
    // On foot the legs hang from the hip; seated they reach forward and out round the mount.
    eng::Transform* hip = Joint(side < 0 ? "HipL" : "HipR", pose, Vec3(0.17f * side, seatHeight + (seated ? 0.0f : 0.02f), 0.0f));
    if (seated) hip->SetLocalEulerAngles(Vec3(-60.0f, 0.0f, 35.0f * side));
    Part(PrimitiveType::Capsule, "Leg", hip, Vec3(0.0f, -0.32f, 0.0f), Vec3(0.24f, 0.32f, 0.24f), kTrousers);
    Part(PrimitiveType::Box, "Boot", hip, Vec3(0.0f, -0.66f, 0.06f), Vec3(0.24f, 0.16f, 0.34f), kBoots);
    (side < 0 ? rig->HipL : rig->HipR) = hip;
  }
}

// The parts every avatar's root carries: body, collider, locomotion, health, control, animator.
eng::GameObject* AvatarRoot(const char* name, eng::Transform* parent, float radius, float height, float speed,
                            float zoomRatio, bool player = true) {
  eng::GameObject* root = eng::NewGameObject(name, parent);
  root->layer = eng::LayerMask::NameToLayer("Player");
  auto* capsule = root->AddComponent<eng::CapsuleCollider>();
  capsule->radius = radius;
  capsule->height = height;
  capsule->center = Vec3(0.0f, height * 0.5f, 0.0f);
  auto* body = root->AddComponent<eng::Rigidbody>();
  body->SetFreezeRotation(true);
  body->SetMass(2.0f);
  auto* animator = root->AddComponent<eng::Animator>();
  animator->controller = AvatarAnimator();
  auto* npc = root->AddComponent<game::NPCController>();
  npc->MovementSpeed = speed;
  npc->Acceleration = 9.0f;
  npc->Grip = 14.0f;
  npc->CannotDrift = false;
  npc->RunTriggerBool = "Run";
  npc->Animator = animator;
  auto* health = root->AddComponent<game::HPController>();
  health->HP = 100;
  health->TeamTag = "Player";
  health->DestroyIfDead = false;  // the spawner replaces a dead avatar itself
  health->FlashOnHit = true;
  health->ShowDamageTextOnHit = true;
  health->DamageTextTemplate = "damage_text_hurt";
  health->OnHitSFX = "hit";
  health->OnDeathSFX = "death";
  if (!player) return root;
  // The explorer's health, over its head only while hurt.
  auto* bar = root->AddComponent<game::ContextUIAttacher>();
  bar->ContextUIId = "hp_bar_player";
  bar->Offset = Vec3(0.0f, height * 1.2f + 0.8f, 0.0f);
  auto* control = root->AddComponent<game::PlayerController>();
  control->RunSFX = "run_loop";
  control->CameraZoomRatio = zoomRatio;
  return root;
}

// The model a size up from its collider: the avatar must read at a glance on a phone.
constexpr float kModelScale = 1.2f;

eng::GameObject* BuildAvatar(eng::Transform* parent) {
  eng::GameObject* root = AvatarRoot("Avatar", parent, 0.42f, 1.9f, 5.0f, 1.0f);
  eng::Transform* pose = combat_art::CharacterRig(root);
  pose->parent()->localScale = Vec3(kModelScale);
  auto* rig = root->AddComponent<AvatarRig>();
  rig->Pose = pose;
  Explorer(pose, rig, 0.72f, false);
  root->GetComponent<game::NPCController>()->HipTransform = rig->Torso;
  AttachAvatarHarvester(root, rig->StackPoint.Get());
  AttachAvatarAttacks(root, pose, {12, 2.2f, 1.5f, 8, 7.0f, 1.2f, 1.25f});
  return root;
}

eng::GameObject* BuildMountedAvatar(eng::Transform* parent) {
  eng::GameObject* root = AvatarRoot("MountedAvatar", parent, 0.75f, 2.4f, 7.5f, 1.15f);
  eng::Transform* pose = combat_art::CharacterRig(root);
  pose->parent()->localScale = Vec3(kModelScale);
  auto* rig = root->AddComponent<AvatarRig>();
  rig->Pose = pose;
  rig->Mounted = true;

  // The mount: a round furry body on four stubby legs, head forward with curled horns.
  eng::Transform* mount = Joint("Mount", pose, Vec3(0.0f, 0.0f, 0.0f));
  rig->MountBody = mount;
  Part(PrimitiveType::Sphere, "Belly", mount, Vec3(0.0f, 0.95f, 0.0f), Vec3(1.35f, 1.05f, 1.9f), kFur);
  Part(PrimitiveType::Sphere, "Fleece", mount, Vec3(0.0f, 1.2f, -0.1f), Vec3(1.2f, 0.7f, 1.5f), kFurLight);
  Part(PrimitiveType::Box, "Saddle", mount, Vec3(0.0f, 1.47f, -0.05f), Vec3(0.8f, 0.12f, 0.7f), palette::kCoral);
  eng::Transform* head = Joint("MountHead", mount, Vec3(0.0f, 1.25f, 0.95f));
  rig->MountHead = head;
  Part(PrimitiveType::Sphere, "Head", head, Vec3(0.0f, 0.0f, 0.15f), Vec3(0.75f, 0.7f, 0.8f), kFur);
  Part(PrimitiveType::Sphere, "Snout", head, Vec3(0.0f, -0.12f, 0.5f), Vec3(0.5f, 0.4f, 0.35f), kFurLight);
  for (float side : {-1.0f, 1.0f}) {
    NoShadow(Part(PrimitiveType::Sphere, "Eye", head, Vec3(0.22f * side, 0.1f, 0.45f), Vec3(0.1f, 0.13f, 0.07f), palette::kNight));
    Part(PrimitiveType::Cone, "Horn", head, Vec3(0.32f * side, 0.32f, 0.05f), Vec3(0.18f, 0.42f, 0.18f), kHorn,
         Vec3(-30.0f, 0.0f, -40.0f * side));
    Part(PrimitiveType::Sphere, "Ear", head, Vec3(0.4f * side, 0.12f, -0.05f), Vec3(0.28f, 0.12f, 0.16f), kFur);
  }
  Part(PrimitiveType::Sphere, "Tail", mount, Vec3(0.0f, 1.05f, -0.98f), Vec3(0.3f), kFurLight);
  const float legs[][2] = {{-0.42f, 0.5f}, {0.42f, 0.5f}, {-0.42f, -0.5f}, {0.42f, -0.5f}};
  for (int i = 0; i < 4; ++i) {
    eng::Transform* hip = Joint("MountLeg", mount, Vec3(legs[i][0], 0.6f, legs[i][1]));
    Part(PrimitiveType::Capsule, "Leg", hip, Vec3(0.0f, -0.3f, 0.0f), Vec3(0.28f, 0.3f, 0.28f), kFur);
    Part(PrimitiveType::Cylinder, "Hoof", hip, Vec3(0.0f, -0.55f, 0.02f), Vec3(0.3f, 0.06f, 0.3f), palette::kNavy);
    rig->MountLegs[i] = hip;
  }
  Explorer(mount, rig, 1.5f, true);
  root->GetComponent<game::NPCController>()->HipTransform = rig->Torso;
  AttachAvatarHarvester(root, rig->StackPoint.Get());
  // Riding: a wider swing (the mount's horns) and a longer view for the bow.
  AttachAvatarAttacks(root, pose, {18, 2.8f, 1.5f, 10, 8.5f, 1.4f, 2.05f});
  // The camera presents the new mount when the player is made to ride.
  auto* highlight = root->AddComponent<game::HighlightableObject>();
  highlight->CameraZoom = 7.0f;
  highlight->ZoomDuration = 1.2f;
  return root;
}

// An islander: the explorer's build in other clothes, walking on its own (no player control).
eng::GameObject* BuildIslander(eng::Transform* parent) {
  static const Outfit outfits[] = {
      {palette::kTeal, Color::Hex(0x6B4A2F), Color::Hex(0xF2E3C6), palette::kCoral},
      {palette::kYellow, Color::Hex(0x264653), Color::Hex(0xE9C46A), palette::kNavy},
      {Color::Hex(0x9C6ADE), Color::Hex(0x3A3A55), Color::Hex(0xF4A261), palette::kCream},
  };
  static int next = 0;
  eng::GameObject* root = AvatarRoot("Islander", parent, 0.42f, 1.9f, 3.2f, 1.0f, false);
  root->layer = 0;
  eng::Transform* pose = combat_art::CharacterRig(root);
  pose->parent()->localScale = Vec3(kModelScale);
  auto* rig = root->AddComponent<AvatarRig>();
  rig->Pose = pose;
  Explorer(pose, rig, 0.72f, false, outfits[next++ % 3]);
  root->GetComponent<game::NPCController>()->HipTransform = rig->Torso;
  return root;
}

const bool registered = game::TemplateLibrary::Register({"avatar", &BuildAvatar}) &&
                        game::TemplateLibrary::Register({"islander", &BuildIslander}) &&
                        game::TemplateLibrary::Register({"avatar_mounted", &BuildMountedAvatar});

}  // namespace
}  // namespace content
