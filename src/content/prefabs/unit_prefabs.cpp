// The five enemy units of the wave combat, built from toon primitives so each reads by its
// silhouette at a glance on a phone: the squat horned brute (melee), the tall hooded slinger with
// its glowing orb (range), the plated knight whose armour breaks off (armored), the round
// wheel-rider ringed by its spinning band (cycle) and the sheet ghost drawn in sprites so it can
// fade (ghost). Each has a "Tick" hop, health that flashes and shows damage numbers, and a shield
// mount above its head. Also the slinger's arcing shot and the poof a unit leaves when it dies.
#include <cmath>
#include <iterator>
#include <memory>

#include "content/prefabs/combat_art.h"
#include "content/ui/palette.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/image_painter.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/boss_unit_controller.h"
#include "game/combat/ghost_unit_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/melee_unit_controller.h"
#include "game/combat/range_unit_controller.h"
#include "game/combat/stacked_shield_units.h"
#include "game/combat/unit_projectile_controller.h"
#include "game/data/template_library.h"
#include "game/presentation/auto_destroy.h"
#include "game/presentation/object_shake.h"

namespace content {
namespace {

namespace art = combat_art;
using eng::Color;
using eng::PrimitiveType;
using eng::Vec2;
using eng::Vec3;

// Shields float this high over a unit's feet, a little towards the camera.
const Vec3 kShieldMount(0.0f, 3.35f, -0.8f);

// The builders fill this with a bare braced list, so the field order is part of the contract: {30,
// 8, 1.2f, 1.0f} means hp 30, damage 8, tickTime 1.2 and step 1.0. Swapping hp and damage here
// would still compile and silently trade the two values in all five units.
struct UnitTuning {
  int hp;
  int damage;
  float tickTime;
  float step;
};

// The unit's root: health with its feedback, the animator, the shake and the shield mount.
template <class T>
T* UnitRoot(const char* name, eng::Transform* parent, const UnitTuning& tuning, eng::Transform*& pose) {
  // T is the unit's controller and must offer Damage, TickTime, MoveStepSize, ObjectShake and
  // ShieldParent, which are written below. The result comes back in two parts: the controller as
  // the return value and, through pose, the transform that the builders hang the body on.
  eng::GameObject* root = eng::NewGameObject(name, parent);
  pose = art::CharacterRig(root);
  auto* health = root->AddComponent<game::HPController>();
  health->HP = tuning.hp;
  health->DestroyIfDead = true;
  health->FlashOnHit = true;
  health->ShowDamageTextOnHit = true;
  // Templates and effects are given by name, not as objects. "enemy_poof" is the key that
  // BuildPoof is registered under at the end of this file, so renaming it means changing both
  // places.
  health->DamageTextTemplate = "damage_text";
  health->PerfectDamageTextTemplate = "damage_text_perfect";
  health->OnHitVFX = "hit_spark";
  health->OnHitSFX = "hit";
  health->OnDeathVFX = "enemy_poof";
  health->OnDeathSFX = "death";
  root->AddComponent<eng::Animator>()->controller = art::UnitAnimator();
  // The shake goes on the root's first child, so CharacterRig must have added one by now.
  // ShieldMount is created afterwards and cannot take index 0; keep that order.
  auto* shake = root->transform()->GetChild(0)->gameObject()->AddComponent<game::ObjectShake>();
  shake->Time = 0.18f;
  shake->Distance = 0.12f;
  T* unit = root->AddComponent<T>();
  unit->Damage = tuning.damage;
  unit->TickTime = tuning.tickTime;
  unit->MoveStepSize = tuning.step;
  unit->ObjectShake = shake;
  // The mount hangs from the root, beside the rig and not under pose, so motion applied to pose
  // does not carry the shields along. Its height is the same for all units, whatever the size of
  // the body.
  eng::GameObject* mount = eng::NewGameObject("ShieldMount", root->transform());
  mount->transform()->localPosition = kShieldMount;
  unit->ShieldParent = mount->transform();
  return unit;
}

// The object itself must carry a MeshRenderer, as the result of GetComponent is used without a
// check. This is for parts that stand for light: the slinger's orb and the core of its shot.
void NoShadow(eng::GameObject* go) { go->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off; }

// ---- melee: a squat coral brute with horns and a club ----

eng::GameObject* BuildMelee(eng::Transform* parent) {
  eng::Transform* pose = nullptr;
  // Bodies face -x, towards the hero, so eyes and weapons sit at negative x, and negative z is the
  // side nearer the camera. The other builders keep to the same convention.
  auto* unit = UnitRoot<game::MeleeUnitController>("Brute", parent, {30, 8, 1.2f, 1.0f}, pose);
  unit->AttackVFX = "hit_spark";
  const Color hide = palette::kCoral;
  const Color belly = palette::kSand;
  art::Part(PrimitiveType::Sphere, "Torso", pose, Vec3(0.0f, 1.05f, 0.0f), Vec3(1.9f, 1.75f, 1.5f), hide);
  art::Part(PrimitiveType::Sphere, "Belly", pose, Vec3(-0.35f, 0.95f, -0.35f), Vec3(1.1f, 1.1f, 0.8f), belly);
  // side is -1 for the near leg and horn and +1 for the far ones. The legs are also staggered
  // along x, at -0.15 and 0.15, so that the far one shows from the side. The horns lean apart for
  // the same effect: 20 - 10 = 10 degrees near, 20 + 10 = 30 far.
  for (float side : {-1.0f, 1.0f}) {
    art::Part(PrimitiveType::Capsule, "Leg", pose, Vec3(0.15f * side, 0.25f, 0.45f * side), Vec3(0.45f, 0.22f, 0.45f),
              Color::Hex(0xB9523A));
    art::Part(PrimitiveType::Cone, "Horn", pose, Vec3(-0.15f, 2.0f, 0.5f * side), Vec3(0.32f, 0.6f, 0.32f), palette::kCream,
              Vec3(0.0f, 0.0f, 20.0f + 10.0f * side));
  }
  art::Eyes(pose, Vec3(-0.78f, 1.4f, -0.55f), 0.55f, 0.3f, palette::kNavy);
  eng::GameObject* club = art::Part(PrimitiveType::Cylinder, "Club", pose, Vec3(-0.9f, 1.0f, -0.8f),
                                    Vec3(0.22f, 0.5f, 0.22f), Color::Hex(0x8A5A3B), Vec3(0.0f, 0.0f, 35.0f));
  // As a child of the club, the head inherits its tilt and its uneven scale. The large x and z
  // factors make up for that: 0.22 * 1.9 = 0.42 across and 0.5 * 0.9 = 0.45 along the shaft, which
  // is nearly round. Rescaling the club distorts the head unless these change too.
  art::Part(PrimitiveType::Sphere, "ClubHead", club->transform(), Vec3(0.0f, 1.0f, 0.0f), Vec3(1.9f, 0.9f, 1.9f),
            Color::Hex(0x6E4630));
  return unit->gameObject();
}

// ---- range: a tall hooded slinger with a glowing orb on its staff ----

eng::GameObject* BuildProjectile(eng::Transform* parent);

eng::GameObject* BuildRange(eng::Transform* parent) {
  eng::Transform* pose = nullptr;
  // The lowest health and damage of the five, paired with the longest tick.
  auto* unit = UnitRoot<game::RangeUnitController>("Slinger", parent, {20, 6, 2.2f, 1.0f}, pose);
  const Color robe = palette::kNavy;
  art::Part(PrimitiveType::Cone, "Robe", pose, Vec3(0.0f, 1.0f, 0.0f), Vec3(1.3f, 2.0f, 1.3f), robe);
  art::Part(PrimitiveType::Sphere, "Head", pose, Vec3(0.0f, 2.15f, 0.0f), Vec3(0.85f), palette::kDusk);
  art::Part(PrimitiveType::Cone, "Hood", pose, Vec3(0.05f, 2.6f, 0.0f), Vec3(0.95f, 1.0f, 0.95f), robe,
            Vec3(0.0f, 0.0f, -12.0f));
  art::Eyes(pose, Vec3(-0.33f, 2.15f, -0.3f), 0.34f, 0.2f, palette::kYellow);
  eng::GameObject* staff = art::Part(PrimitiveType::Cylinder, "Staff", pose, Vec3(-0.65f, 1.3f, -0.55f),
                                     Vec3(0.1f, 0.95f, 0.1f), Color::Hex(0x8A5A3B), Vec3(0.0f, 0.0f, 8.0f));
  eng::GameObject* orb = art::Part(PrimitiveType::Sphere, "Orb", pose, Vec3(-0.8f, 2.35f, -0.55f), Vec3(0.42f),
                                   palette::kYellow);
  NoShadow(orb);
  (void)staff;
  // The pivot is the orb's own transform, so moving the orb in the model also moves the point
  // handed to the controller, and pose carries both.
  unit->ShootPivot = orb->transform();
  // Made once and shared by all slingers. It holds only the name and the build function, so no
  // shot exists yet and no library lookup is needed here. The same pair is registered at the end
  // of the file; keep the two in step.
  static const auto shot = std::make_shared<const eng::Prefab>(eng::Prefab{"unit_shot", &BuildProjectile});
  unit->ProjectilePefab = shot;
  return unit->gameObject();
}

// ---- armored: an orange knight behind muted plates that break off ----

eng::GameObject* BuildArmored(eng::Transform* parent) {
  eng::Transform* pose = nullptr;
  auto* unit = UnitRoot<game::ArmoredUnitController>("Knight", parent, {60, 10, 1.6f, 0.8f}, pose);
  // Matches the three plates put into ArmorPieces below. Change both counts together so that each
  // broken shield has a plate to go with it.
  unit->Shields = 3;
  art::Part(PrimitiveType::Capsule, "Body", pose, Vec3(0.0f, 1.2f, 0.0f), Vec3(1.4f, 0.65f, 1.2f), palette::kOrange);
  art::Part(PrimitiveType::Sphere, "Helm", pose, Vec3(0.0f, 2.25f, 0.0f), Vec3(1.05f), palette::kMuted);
  art::Part(PrimitiveType::Box, "Visor", pose, Vec3(-0.45f, 2.2f, -0.15f), Vec3(0.2f, 0.18f, 0.6f), palette::kNight);
  art::Part(PrimitiveType::Cone, "Plume", pose, Vec3(0.15f, 2.85f, 0.0f), Vec3(0.3f, 0.55f, 0.3f), palette::kCoral,
            Vec3(0.0f, 0.0f, -25.0f));
  for (float side : {-1.0f, 1.0f})
    art::Part(PrimitiveType::Capsule, "Leg", pose, Vec3(0.1f, 0.25f, 0.4f * side), Vec3(0.45f, 0.25f, 0.45f),
              Color::Hex(0xC7793F));
  // Front first: the plate nearest the hero goes with the first broken shield.
  const Vec3 plates[] = {Vec3(-0.75f, 1.25f, -0.25f), Vec3(-0.55f, 1.85f, -0.55f), Vec3(-0.55f, 0.65f, -0.55f)};
  for (const Vec3& at : plates) {
    eng::GameObject* plate = art::Part(PrimitiveType::Box, "Plate", pose, at, Vec3(0.22f, 0.6f, 0.95f),
                                       Color::Hex(0x8FA8B0), Vec3(0.0f, 20.0f, 0.0f));
    // The rivet is a child of its plate, so it leaves with it, and its numbers are multiplied by
    // the plate's scale. Along x the offset is -0.6 * 0.22 = -0.13, just outside the plate's face
    // at -0.11, so the rivet sticks out towards the hero.
    art::Part(PrimitiveType::Sphere, "Rivet", plate->transform(), Vec3(-0.6f, 0.0f, 0.0f), Vec3(0.5f, 0.25f, 0.2f),
              palette::kCream);
    unit->ArmorPieces.emplace_back(plate);
  }
  return unit->gameObject();
}

// ---- cycle: a round yellow rider inside a spinning band ----

eng::GameObject* BuildCycle(eng::Transform* parent) {
  eng::Transform* pose = nullptr;
  auto* unit = UnitRoot<game::CycleUnitController>("WheelRider", parent, {45, 8, 1.3f, 1.0f}, pose);
  unit->Shields = 3;
  art::Part(PrimitiveType::Sphere, "Body", pose, Vec3(0.0f, 1.25f, 0.0f), Vec3(1.6f), palette::kYellow);
  // The quarter turn about x stands the ring upright, facing the side camera. At 2.5 and 2.2
  // across, both bands clear the body, which is 1.6 wide.
  art::Part(PrimitiveType::Ring, "Band", pose, Vec3(0.0f, 1.25f, 0.0f), Vec3(2.5f, 1.0f, 2.5f), palette::kTeal,
            Vec3(-90.0f, 0.0f, 0.0f));
  art::Part(PrimitiveType::Ring, "Band2", pose, Vec3(0.0f, 1.25f, 0.0f), Vec3(2.2f, 1.0f, 2.2f), palette::kNavy,
            Vec3(-90.0f, 0.0f, 45.0f));
  art::Part(PrimitiveType::Sphere, "Hub", pose, Vec3(0.0f, 0.15f, 0.0f), Vec3(0.5f), palette::kNavy);
  art::Eyes(pose, Vec3(-0.62f, 1.5f, -0.45f), 0.5f, 0.32f, palette::kNavy);
  return unit->gameObject();
}

// ---- ghost: a cream sheet with a wavy hem, in sprites so it can fade ----

std::shared_ptr<eng::Sprite> GhostSheet() {
  // Painted on the first call and then shared by all ghosts, so a change to the returned sprite
  // would show on each of them. Rows count up from the bottom of the image.
  static const auto sprite = [] {
    eng::Image img(200, 256);
    eng::ImagePainter p(img);
    std::vector<Vec2> outline;
    // Both ends are included, which makes 25 points: from (186, 150) on the right, over the top at
    // (100, 246), to (14, 150) on the left.
    for (int i = 0; i <= 24; ++i) {  // the dome
      const float a = 3.14159265f * static_cast<float>(i) / 24.0f;
      outline.emplace_back(100.0f + 86.0f * std::cos(a), 150.0f + 96.0f * std::sin(a));
    }
    // 41 points, swinging 14 pixels either side of row 18. The lowest possible row is 4, which
    // leaves a little room for the outline's stroke inside the image.
    for (int i = 0; i <= 40; ++i) {  // the hem, left to right along the bottom
      const float x = 14.0f + 172.0f * static_cast<float>(i) / 40.0f;
      outline.emplace_back(x, 18.0f + 14.0f * std::sin(static_cast<float>(i) * 0.8f));
    }
    std::vector<Vec2> shape;
    shape.insert(shape.end(), outline.begin(), outline.begin() + 25);
    for (int i = 40; i >= 0; --i) shape.push_back(outline[25 + static_cast<size_t>(i)]);
    p.FillPolygon(shape, eng::Paint::Linear(palette::kCream, Vec2(60, 240), Color::Hex(0xBFD6DC), Vec2(140, 10)));
    p.StrokePolygon(shape, 6.0f, eng::Paint::Solid(Color::Hex(0x9DB8C0)));
    // The face sits left of the image's centre line at 100, with the eyes at 62 and 112, so that
    // the ghost looks towards the hero like the solid units.
    p.FillCircle(Vec2(62, 168), 17, eng::Paint::Solid(palette::kNight));
    p.FillCircle(Vec2(112, 168), 17, eng::Paint::Solid(palette::kNight));
    p.FillCircle(Vec2(58, 174), 5, eng::Paint::Solid(palette::kCream));
    p.FillCircle(Vec2(108, 174), 5, eng::Paint::Solid(palette::kCream));
    p.FillRoundedRect(eng::Rect{70, 118, 30, 18}, 9, eng::Paint::Solid(palette::kNight.WithAlpha(0.8f)));
    // At 90 pixels a unit the sheet is about 2.2 wide and 2.8 high. The pivot is the middle of the
    // lower edge, so the Sheet object's y is where the hem begins.
    return eng::MakeSprite(std::move(img), "GhostSheet", 90.0f, Vec2(0.5f, 0.0f));
  }();
  return sprite;
}

std::shared_ptr<eng::Sprite> GhostGlow() {
  static const auto sprite = [] {
    eng::Image img(128, 128);
    eng::ImagePainter(img).SoftCircle(Vec2(64, 64), 36, 26, eng::Paint::Solid(palette::kMuted.WithAlpha(0.55f)));
    return eng::MakeSprite(std::move(img), "GhostGlow", 40.0f);
  }();
  return sprite;
}

eng::GameObject* BuildGhost(eng::Transform* parent) {
  eng::Transform* pose = nullptr;
  auto* unit = UnitRoot<game::GhostUnitController>("Ghost", parent, {30, 7, 1.1f, 1.0f}, pose);
  // This has to follow UnitRoot, which turns the flash on for all units.
  unit->GetComponent<game::HPController>()->FlashOnHit = false;  // sprites: no toon meshes to flash
  eng::GameObject* glow = eng::NewGameObject("Glow", pose);
  glow->transform()->localPosition = Vec3(0.0f, 1.4f, 0.3f);
  auto* glowSprite = glow->AddComponent<eng::SpriteRenderer>();
  glowSprite->sprite = GhostGlow();
  eng::GameObject* sheet = eng::NewGameObject("Sheet", pose);
  sheet->transform()->localPosition = Vec3(0.0f, 0.2f, 0.0f);
  auto* sheetSprite = sheet->AddComponent<eng::SpriteRenderer>();
  sheetSprite->sprite = GhostSheet();
  // Keeps the body over the glow, which stays at the default order; sorting order decides between
  // blended sprites before depth does.
  sheetSprite->sortingOrder = 1;
  // The controller reaches only the sprites listed here, so another sprite added to the body must
  // join the list to fade with the rest.
  unit->BodySprites = {glowSprite, sheetSprite};
  return unit->gameObject();
}

// ---- boss: the warlord, a hulking plum ogre in a gold crown, nearly twice as big as the rest ----

// Its shields ride in front of its chest, towards the hero: above its head they would reach
// the counters at the top of the screen.
const Vec3 kBossShieldMount(-1.9f, 2.9f, -2.8f);
constexpr float kBossScale = 1.85f;

eng::GameObject* BuildBoss(eng::Transform* parent) {
  eng::Transform* pose = nullptr;
  auto* unit = UnitRoot<game::BossUnitController>("Warlord", parent, {60, 10, 1.6f, 1.0f}, pose);
  unit->Shields = 4;
  unit->AttackVFX = "hit_spark";
  unit->ShieldParent.Get()->localPosition = kBossShieldMount;
  auto* shake = unit->ObjectShake.Get();
  shake->Distance = 0.08f;  // a heavy body barely rocks
  // The body, not the pose: the animator owns the pose's scale (its breathing).
  pose->parent()->localScale = Vec3(kBossScale);
  const Color hide = Color::Hex(0x6B3F7A);
  const Color belly = Color::Hex(0x9A6FA6);
  const Color steel = Color::Hex(0x8FA8B0);
  art::Part(PrimitiveType::Sphere, "Torso", pose, Vec3(0.0f, 1.35f, 0.0f), Vec3(2.3f, 2.2f, 1.8f), hide);
  art::Part(PrimitiveType::Sphere, "Belly", pose, Vec3(-0.45f, 1.15f, -0.4f), Vec3(1.3f, 1.3f, 0.9f), belly);
  art::Part(PrimitiveType::Sphere, "Head", pose, Vec3(-0.25f, 2.55f, 0.0f), Vec3(1.15f, 1.05f, 1.05f), hide);
  art::Eyes(pose, Vec3(-0.72f, 2.65f, -0.45f), 0.42f, 0.26f, palette::kCoral);
  for (float side : {-1.0f, 1.0f}) {
    art::Part(PrimitiveType::Cone, "Tusk", pose, Vec3(-0.78f, 2.22f, 0.22f * side), Vec3(0.14f, 0.34f, 0.14f), palette::kCream,
              Vec3(0.0f, 0.0f, 15.0f));
    art::Part(PrimitiveType::Capsule, "Leg", pose, Vec3(0.15f, 0.3f, 0.55f * side), Vec3(0.6f, 0.3f, 0.6f), Color::Hex(0x55305F));
    art::Part(PrimitiveType::Capsule, "Arm", pose, Vec3(-0.2f, 1.3f, 1.05f * side), Vec3(0.5f, 0.65f, 0.5f), hide,
              Vec3(0.0f, 0.0f, 25.0f));
    art::Part(PrimitiveType::Sphere, "Fist", pose, Vec3(-0.55f, 0.6f, 1.1f * side), Vec3(0.62f), belly);
  }
  // A crown of five gold points on a band.
  art::Part(PrimitiveType::Cylinder, "CrownBand", pose, Vec3(-0.2f, 3.05f, 0.0f), Vec3(0.85f, 0.12f, 0.85f), palette::kYellow);
  for (int i = 0; i < 5; ++i) {
    const float a = (static_cast<float>(i) - 2.0f) * 0.55f;
    art::Part(PrimitiveType::Cone, "CrownPoint", pose, Vec3(-0.2f - 0.38f * std::cos(a), 3.32f, 0.38f * std::sin(a)),
              Vec3(0.16f, 0.36f, 0.16f), palette::kYellow);
  }
  // Front first: chest plate, then the shoulder plates; each breaks off with a shield.
  const Vec3 plates[] = {Vec3(-1.05f, 1.45f, -0.35f), Vec3(-0.3f, 2.05f, -1.05f), Vec3(-0.3f, 2.05f, 1.05f)};
  const Vec3 plateSizes[] = {Vec3(0.25f, 0.9f, 1.1f), Vec3(0.8f, 0.3f, 0.6f), Vec3(0.8f, 0.3f, 0.6f)};
  for (size_t i = 0; i < std::size(plates); ++i) {
    eng::GameObject* plate = art::Part(PrimitiveType::Box, "Plate", pose, plates[i], plateSizes[i], steel, Vec3(0.0f, 20.0f, 0.0f));
    art::Part(PrimitiveType::Cone, "Spike", plate->transform(), Vec3(0.0f, 0.9f, 0.0f), Vec3(0.35f, 1.2f, 0.35f), palette::kCream);
    unit->ArmorPieces.emplace_back(plate);
  }
  // A great stone maul over its shoulder.
  eng::GameObject* haft = art::Part(PrimitiveType::Cylinder, "Haft", pose, Vec3(0.35f, 2.1f, 1.35f), Vec3(0.16f, 1.1f, 0.16f),
                                    Color::Hex(0x8A5A3B), Vec3(0.0f, 0.0f, -30.0f));
  art::Part(PrimitiveType::Box, "Maul", haft->transform(), Vec3(0.0f, 1.0f, 0.0f), Vec3(3.2f, 0.55f, 2.8f), palette::kMuted);
  return unit->gameObject();
}

// ---- the slinger's shot and the poof ----

std::shared_ptr<eng::Material> GlowParticles() {
  static const auto m = [] {
    // The default particle material is shared, and BuildPoof uses it as it is. Setting the blend
    // mode on a copy keeps the poof from turning additive as well.
    auto material = eng::Material::Copy(*eng::Material::DefaultParticle());
    material->blend = eng::BlendMode::Additive;
    return material;
  }();
  return m;
}

eng::GameObject* BuildProjectile(eng::Transform* parent) {
  eng::GameObject* root = eng::NewGameObject("UnitShot", parent);
  root->AddComponent<game::UnitProjectileController>()->MovementTime = 1.1f;  // it destroys itself on landing
  eng::GameObject* core = art::Part(PrimitiveType::Sphere, "Core", root->transform(), Vec3(0.0f), Vec3(0.5f), palette::kYellow);
  NoShadow(core);
  eng::GameObject* trail = eng::NewGameObject("Trail", root->transform());
  auto* ps = trail->AddComponent<eng::ParticleSystem>();
  ps->SetSharedMaterial(GlowParticles());
  // The flight takes 1.1 seconds, longer than the 1.0 second cycle, so without looping the trail
  // would stop just before landing.
  ps->main.loop = true;
  ps->main.duration = 1.0f;
  ps->main.startLifetime = eng::MinMaxCurve(0.25f, 0.4f);
  ps->main.startSpeed = 0.0f;
  ps->main.startSize = eng::MinMaxCurve(0.35f, 0.55f);
  // Particles stay where they were emitted while the shot moves on, and with a start speed of 0
  // this alone draws the trail. In local space they would travel along with the core as a clump.
  // At 40 a second and lives of up to 0.4 seconds, about 16 are alive at most.
  ps->main.simulationSpace = eng::ParticleSimulationSpace::World;
  ps->emission.rateOverTime = 40.0f;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 1.0f;
  ps->sizeOverLifetime.end = 0.1f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = eng::ColorGradient(palette::kYellow.WithAlpha(0.8f), palette::kOrange.WithAlpha(0.0f));
  return root;
}

// A puff of dust: `scale` 1 is a unit's vanishing; the small grey one marks a stroke that did not
// count, where the finger lifted.
struct PuffLook {
  const char* name;
  float scale;
  int count;
  eng::Color from, to;
};

eng::GameObject* BuildPuff(eng::Transform* parent, const PuffLook& look) {
  eng::GameObject* root = eng::NewGameObject(look.name, parent);
  auto* countdown = root->AddComponent<game::AutoDestroy>();
  countdown->disableInsteadOfDestroy = true;
  countdown->destroyAfter = 0.1f;
  eng::GameObject* go = eng::NewGameObject("Puffs", root->transform());
  go->transform()->SetLocalEulerAngles(Vec3(-90.0f, 0.0f, 0.0f));
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  ps->SetSharedMaterial(eng::Material::DefaultParticle());
  ps->main.loop = false;
  ps->main.duration = 0.3f;
  ps->main.startLifetime = eng::MinMaxCurve(0.45f, 0.75f);
  ps->main.startSpeed = eng::MinMaxCurve(2.0f * look.scale, 4.5f * look.scale);
  ps->main.startSize = eng::MinMaxCurve(0.6f * look.scale, 1.1f * look.scale);
  ps->main.drag = 3.0f;
  ps->main.gravityModifier = -0.1f;
  ps->main.simulationSpace = eng::ParticleSimulationSpace::World;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {eng::ParticleBurst{0.0f, look.count}};
  ps->shape.shape = eng::ParticleShape::Sphere;
  ps->shape.radius = 0.5f * look.scale;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 0.7f;
  ps->sizeOverLifetime.end = 1.4f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = eng::ColorGradient(look.from, look.to);
  return root;
}

eng::GameObject* BuildPoof(eng::Transform* parent) {
  return BuildPuff(parent, {"EnemyPoof", 1.0f, 16, palette::kCream.WithAlpha(0.9f), palette::kMuted.WithAlpha(0.0f)});
}

eng::GameObject* BuildStrokeMiss(eng::Transform* parent) {
  return BuildPuff(parent, {"StrokeMiss", 0.6f, 11, palette::kMuted.WithAlpha(0.8f), palette::kMuted.WithAlpha(0.0f)});
}

const bool registered = game::TemplateLibrary::Register({"unit_melee", &BuildMelee}) &&
                        game::TemplateLibrary::Register({"unit_range", &BuildRange}) &&
                        game::TemplateLibrary::Register({"unit_armored", &BuildArmored}) &&
                        game::TemplateLibrary::Register({"unit_cycle", &BuildCycle}) &&
                        game::TemplateLibrary::Register({"unit_ghost", &BuildGhost}) &&
                        game::TemplateLibrary::Register({"unit_boss", &BuildBoss}) &&
                        game::TemplateLibrary::Register({"unit_shot", &BuildProjectile}) &&
                        game::TemplateLibrary::Register({"enemy_poof", &BuildPoof}) &&
                        game::TemplateLibrary::Register({"stroke_miss", &BuildStrokeMiss});

}  // namespace
}  // namespace content
