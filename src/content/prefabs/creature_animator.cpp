#include "content/prefabs/creature_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace content {

namespace {

using eng::Vec3;

constexpr float kPi = 3.14159265358979f;
constexpr float kBlendTime = 0.15f;
constexpr float kLungeTime = 0.32f;
constexpr float kFallTime = 0.45f;

eng::Transform* Pose(eng::Animator& a) {
  eng::Transform* root = a.gameObject()->transform();
  if (root->childCount() == 0) return nullptr;
  eng::Transform* body = root->GetChild(0);
  return body->childCount() > 0 ? body->GetChild(0) : nullptr;
}

// Blends the pose towards (offset, euler angles, vertical squash) so a state change never snaps.
void Move(eng::Animator& a, const Vec3& offset, const Vec3& euler, float squash) {
  eng::Transform* pose = Pose(a);
  if (!pose) return;
  const float k = std::min(1.0f, a.stateTime() / kBlendTime);
  pose->localPosition += (offset - pose->localPosition) * k;
  pose->localRotation = glm::slerp(pose->localRotation, eng::EulerToQuat(euler), k);
  const Vec3 scale(1.0f + 0.4f * (1.0f - squash), squash, 1.0f + 0.4f * (1.0f - squash));
  pose->localScale += (scale - pose->localScale) * k;
}

void Idle(eng::Animator& a, float) {
  const float t = a.stateTime();
  Move(a, Vec3(0.0f), Vec3(0.0f, 0.0f, 0.0f), 1.0f + 0.035f * std::sin(t * 2.4f));
}

void Run(eng::Animator& a, float) {
  const float phase = a.stateTime() * 13.0f;
  Move(a, Vec3(0.0f, 0.1f * std::fabs(std::sin(phase)), 0.0f), Vec3(5.0f, 0.0f, 7.0f * std::sin(phase)),
       1.0f - 0.05f * std::fabs(std::cos(phase)));
}

// A quick dip forward and back: the blow.
void Lunge(eng::Animator& a, float) {
  const float s = std::sin(kPi * std::min(1.0f, a.stateTime() / kLungeTime));
  if (eng::Transform* pose = Pose(a)) {
    pose->localPosition = Vec3(0.0f, 0.05f * s, 0.45f * s);
    pose->localRotation = eng::EulerToQuat(Vec3(18.0f * s, 0.0f, 0.0f));
    pose->localScale = Vec3(1.0f + 0.12f * s, 1.0f - 0.12f * s, 1.0f + 0.12f * s);
  }
}

void Fall(eng::Animator& a, float) {
  const float k = std::min(1.0f, a.stateTime() / kFallTime);
  const float eased = 1.0f - (1.0f - k) * (1.0f - k);
  if (eng::Transform* pose = Pose(a)) {
    pose->localPosition = Vec3(0.0f, -0.15f * eased, 0.0f);
    pose->localRotation = eng::EulerToQuat(Vec3(0.0f, 0.0f, 80.0f * eased));
    pose->localScale = Vec3(1.0f);
  }
}

}  // namespace

const std::shared_ptr<const eng::AnimatorController>& CreatureAnimator() {
  static const std::shared_ptr<const eng::AnimatorController> controller = [] {
    auto c = std::make_shared<eng::AnimatorController>("Creature");
    c->AddBool("Run");
    for (const char* trigger : {"Attack", "Death", "Revive"}) c->AddTrigger(trigger);
    c->AddState("Idle").OnUpdate(Idle);
    c->AddState("Run").OnUpdate(Run);
    c->AddState("Attack").OnUpdate(Lunge);
    c->AddState("Death").OnUpdate(Fall);
    c->AddTransition("Idle", "Run").WhenBool("Run", true);
    c->AddTransition("Run", "Idle").WhenBool("Run", false);
    for (const char* from : {"Idle", "Run"}) c->AddTransition(from, "Attack").WhenTrigger("Attack");
    c->AddTransition("Attack", "Idle").AfterSeconds(kLungeTime);
    c->AddAnyStateTransition("Death").WhenTrigger("Death");
    c->AddTransition("Death", "Idle").WhenTrigger("Revive");
    return c;
  }();
  return controller;
}

}  // namespace content
