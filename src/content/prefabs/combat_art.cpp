/*
 * Builds and animates the combat characters' bodies. CharacterRig makes the nested Body and Pose
 * objects, Part and Eyes hang coloured primitives on them, and the two animator controllers move
 * the Pose through small functions that work out the whole pose from the time spent in the current
 * state. Those functions keep nothing between frames, so one controller serves many characters.
 * Materials are shared too, through the cache in Toon.
 */
#include "content/prefabs/combat_art.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/image_painter.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace content::combat_art {

namespace {

using eng::Vec3;

constexpr float kPi = 3.14159265358979f;

// Finds the pose by position, first child of the first child, so Body must stay the root's first
// child and Pose the first child of Body. Gives null for a root without that rig, and the
// animations then do nothing.
eng::Transform* Pose(eng::Animator& animator) {
  eng::Transform* root = animator.gameObject()->transform();
  if (root->childCount() == 0) return nullptr;
  eng::Transform* body = root->GetChild(0);
  return body->childCount() > 0 ? body->GetChild(0) : nullptr;
}

// Overwrites position, scale and rotation outright, so nothing carries over from the previous
// state. Half of the height lost goes into width: a squash of 0.8 gives a width of 1.1.
void SetPose(eng::Transform* pose, float lift, float squash, float tilt) {
  pose->localPosition = Vec3(0.0f, lift, 0.0f);
  pose->localScale = Vec3(1.0f + 0.5f * (1.0f - squash), squash, 1.0f);
  pose->SetLocalEulerAngles(Vec3(0.0f, 0.0f, tilt));
}

// Swells and shrinks by 3% about every 2.4 seconds, starting from the neutral pose in which Hop
// and Cast end.
void Breathe(eng::Animator& a, float) {
  if (eng::Transform* pose = Pose(a)) SetPose(pose, 0.0f, 1.0f + 0.03f * std::sin(a.stateTime() * 2.6f), 0.0f);
}

// A quick crouch, a hop with a lean towards the hero, and a soft landing.
constexpr float kHopTime = 0.42f;
// The first 15% is the crouch, down to a height of 0.82, and the last 15% recovers from 0.88. Lift
// covers only the time between: at t = 0.5 the sine's argument is half of pi, which gives the full
// 0.45.
void Hop(eng::Animator& a, float) {
  eng::Transform* pose = Pose(a);
  if (!pose) return;
  const float t = std::min(a.stateTime() / kHopTime, 1.0f);
  const float lift = 0.45f * std::sin(kPi * std::clamp((t - 0.15f) / 0.7f, 0.0f, 1.0f));
  const float squash = t < 0.15f ? 1.0f - 1.2f * t : (t > 0.85f ? 1.0f - 0.8f * (1.0f - t) : 1.04f);
  SetPose(pose, lift, squash, 8.0f * std::sin(kPi * t));
}

// Also the delay of the hero's "Attack" to "Idle" transition, so the state ends just as the swing
// is back at zero.
constexpr float kAttackTime = 0.32f;
void Cast(eng::Animator& a, float) {
  eng::Transform* pose = Pose(a);
  if (!pose) return;
  const float t = std::min(a.stateTime() / kAttackTime, 1.0f);
  // Back, then forward past upright, then home: the staff swings at the foe on the right.
  const float swing = std::sin(kPi * t) * (t < 0.35f ? 10.0f : -16.0f);
  SetPose(pose, 0.08f * std::sin(kPi * t), 1.0f + 0.06f * std::sin(kPi * t), swing);
}

constexpr float kFallTime = 0.6f;
void Fall(eng::Animator& a, float) {
  eng::Transform* pose = Pose(a);
  if (!pose) return;
  const float t = std::min(a.stateTime() / kFallTime, 1.0f);
  // Fast at first, then settling: halfway through, this is 0.75 and the tilt 61.5 degrees. With t
  // capped at 1 the body then stays down at 82 degrees.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  SetPose(pose, -0.35f * eased, 1.0f - 0.15f * eased, 82.0f * eased);
}

}  // namespace

std::shared_ptr<eng::Material> Toon(const eng::Color& color) {
  static std::map<std::tuple<float, float, float, float>, std::shared_ptr<eng::Material>> cache;
  // Keyed by the exact channel values. A new colour inserts an empty slot that is filled below.
  // Parts of one colour share the material, so editing it in place would change them all.
  auto& slot = cache[{color.r, color.g, color.b, color.a}];
  if (!slot) {
    eng::Image img(4, 4);
    eng::ImagePainter(img).Clear(color);
    slot = eng::Material::Copy(*eng::Material::DefaultToon());
    slot->SetMainTexture(eng::MakeTexture(std::move(img), "CombatToon"));
    slot->SetMainColor(eng::Color::White());
  }
  return slot;
}

eng::GameObject* Part(eng::PrimitiveType type, const char* name, eng::Transform* parent, const Vec3& position,
                      const Vec3& scale, const eng::Color& color, const Vec3& euler) {
  eng::GameObject* go = eng::CreatePrimitive(type, name, parent, Toon(color));
  go->transform()->localPosition = position;
  go->transform()->localScale = scale;
  go->transform()->SetLocalEulerAngles(euler);
  return go;
}

void Eyes(eng::Transform* head, const Vec3& centre, float spacing, float size, const eng::Color& pupil) {
  for (float side : {-1.0f, 1.0f}) {
    // Side by side as the camera sees them, the far one a touch deeper into the head.
    const Vec3 at = centre + Vec3(side * spacing * 0.5f, 0.0f, side > 0.0f ? 0.08f : 0.0f);
    eng::GameObject* white =
        Part(eng::PrimitiveType::Sphere, "Eye", head, at, Vec3(size), eng::Color::Hex(0xFFF8EC));
    white->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
    // A child of the white, so its numbers are fractions of the eye: for a size of 0.2 the pupil
    // is 0.11 across and sits 0.064 towards the hero.
    eng::GameObject* dot = Part(eng::PrimitiveType::Sphere, "Pupil", white->transform(), Vec3(-0.32f, 0.0f, -0.1f),
                                Vec3(0.55f), pupil);
    dot->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  }
}

eng::Transform* CharacterRig(eng::GameObject* root) {
  eng::GameObject* body = eng::NewGameObject("Body", root->transform());
  eng::GameObject* pose = eng::NewGameObject("Pose", body->transform());
  return pose->transform();
}

// Unlike Pose, this does not check for missing children: call it only on a root that went through
// CharacterRig.
eng::Transform* PoseOf(eng::GameObject* root) { return root->transform()->GetChild(0)->GetChild(0); }

const std::shared_ptr<const eng::AnimatorController>& UnitAnimator() {
  static const std::shared_ptr<const eng::AnimatorController> controller = [] {
    auto c = std::make_shared<eng::AnimatorController>("CombatUnit");
    c->AddTrigger("Tick");
    c->AddState("Idle").OnUpdate(Breathe);
    c->AddState("Tick").OnUpdate(Hop);
    c->AddAnyStateTransition("Tick").WhenTrigger("Tick");
    c->AddTransition("Tick", "Idle").AfterSeconds(kHopTime);
    return c;
  }();
  return controller;
}

const std::shared_ptr<const eng::AnimatorController>& HeroAnimator() {
  static const std::shared_ptr<const eng::AnimatorController> controller = [] {
    auto c = std::make_shared<eng::AnimatorController>("Hero");
    for (const char* trigger : {"Tick", "Attack", "Death", "Revive"}) c->AddTrigger(trigger);
    c->AddState("Idle").OnUpdate(Breathe);
    c->AddState("Tick").OnUpdate(Hop);
    c->AddState("Attack").OnUpdate(Cast);
    c->AddState("Death").OnUpdate(Fall);
    c->AddAnyStateTransition("Death").WhenTrigger("Death");
    // Listed state by state instead of from any state, because "Death" must not be left by an
    // attack or a tick; "Revive" is its one way out.
    for (const char* from : {"Idle", "Tick", "Attack"}) {
      c->AddTransition(from, "Attack").WhenTrigger("Attack");
      c->AddTransition(from, "Tick").WhenTrigger("Tick");
    }
    c->AddTransition("Tick", "Idle").AfterSeconds(kHopTime);
    c->AddTransition("Attack", "Idle").AfterSeconds(kAttackTime);
    c->AddTransition("Death", "Idle").WhenTrigger("Revive");
    return c;
  }();
  return controller;
}

}  // namespace content::combat_art
