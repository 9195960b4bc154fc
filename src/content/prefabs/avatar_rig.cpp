#include "content/prefabs/avatar_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"

namespace content {

namespace {

using eng::Vec3;

constexpr float kStride = 11.0f;  // radians of the step cycle per second
constexpr float kBlendTime = 0.15f;
constexpr float kSwingTime = 0.3f;

void Turn(const eng::Ref<eng::Transform>& joint, const Vec3& euler, float blend) {
  eng::Transform* t = joint.Get();
  if (!t) return;
  const eng::Quat target = eng::EulerToQuat(euler);
  t->localRotation = blend >= 1.0f ? target : glm::slerp(t->localRotation, target, blend);
}

void Lift(const eng::Ref<eng::Transform>& joint, float y, float blend) {
  eng::Transform* t = joint.Get();
  if (!t) return;
  Vec3 p = t->localPosition;
  p.y += (y - p.y) * std::min(1.0f, blend);
  t->localPosition = p;
}

AvatarRig* RigOf(eng::Animator& a) { return a.gameObject()->GetComponent<AvatarRig>(); }
float Blend(const eng::Animator& a) { return std::min(1.0f, a.stateTime() / kBlendTime); }

}  // namespace

void AvatarRig::Idle(float t, float blend) {
  const float breath = std::sin(t * 2.4f);
  // Upright again after a fall (a revived avatar comes back through here).
  Turn(Pose, Vec3(0.0f), blend);
  Lift(Pose, 0.0f, blend);
  Turn(Torso, Vec3(1.5f * breath, 0.0f, 0.0f), blend);
  Turn(Head, Vec3(-2.0f * breath, 6.0f * std::sin(t * 0.7f), 0.0f), blend);
  Turn(ShoulderL, Vec3(3.0f * breath, 0.0f, -4.0f), blend);
  Turn(ShoulderR, Vec3(3.0f * breath, 0.0f, 4.0f), blend);
  if (!Mounted) {
    Turn(HipL, Vec3(0.0f), blend);
    Turn(HipR, Vec3(0.0f), blend);
    return;
  }
  Lift(MountBody, 0.02f * breath, blend);
  Turn(MountHead, Vec3(4.0f + 3.0f * std::sin(t * 1.3f), 0.0f, 0.0f), blend);
  for (const auto& leg : MountLegs) Turn(leg, Vec3(0.0f), blend);
}

void AvatarRig::Run(float t, float blend) {
  const float phase = t * (Mounted ? kStride * 0.8f : kStride);
  const float s = std::sin(phase);
  if (!Mounted) {
    Lift(Pose, 0.07f * std::fabs(std::cos(phase)), blend);
    Turn(Torso, Vec3(7.0f, 4.0f * s, 0.0f), blend);
    Turn(Head, Vec3(-5.0f, -3.0f * s, 0.0f), blend);
    Turn(HipL, Vec3(38.0f * s, 0.0f, 0.0f), blend);
    Turn(HipR, Vec3(-38.0f * s, 0.0f, 0.0f), blend);
    Turn(ShoulderL, Vec3(-42.0f * s, 0.0f, -6.0f), blend);
    Turn(ShoulderR, Vec3(42.0f * s, 0.0f, 6.0f), blend);
    return;
  }
  // The mount trots, diagonal legs together; the rider rocks with it.
  Lift(MountBody, 0.1f * std::fabs(std::cos(phase)), blend);
  Turn(MountHead, Vec3(-6.0f + 6.0f * std::cos(2.0f * phase), 0.0f, 0.0f), blend);
  Turn(MountLegs[0], Vec3(35.0f * s, 0.0f, 0.0f), blend);
  Turn(MountLegs[3], Vec3(35.0f * s, 0.0f, 0.0f), blend);
  Turn(MountLegs[1], Vec3(-35.0f * s, 0.0f, 0.0f), blend);
  Turn(MountLegs[2], Vec3(-35.0f * s, 0.0f, 0.0f), blend);
  Turn(Torso, Vec3(5.0f + 4.0f * std::cos(2.0f * phase), 0.0f, 0.0f), blend);
  Turn(ShoulderL, Vec3(-20.0f, 0.0f, -18.0f), blend);
  Turn(ShoulderR, Vec3(-20.0f, 0.0f, 18.0f), blend);
}

void AvatarRig::Swing(float t) {
  // The staff arm sweeps up and across, the torso turning with it, and back.
  const float k = std::sin(3.14159265f * std::min(1.0f, t / kSwingTime));
  Turn(ShoulderR, Vec3(-110.0f * k, 0.0f, 20.0f + 30.0f * k), 1.0f);
  Turn(Torso, Vec3(6.0f * k, -25.0f * k, 0.0f), 1.0f);
}

void AvatarRig::Fall(float t) {
  const float k = std::min(1.0f, t / 0.5f);
  const float eased = 1.0f - (1.0f - k) * (1.0f - k);
  Turn(Pose, Vec3(0.0f, 0.0f, 85.0f * eased), 1.0f);
  Lift(Pose, 0.25f * eased, 1.0f);
}

void AvatarRig::Wave(float t, float blend) {
  Turn(Torso, Vec3(-3.0f, 0.0f, -4.0f), blend);
  Turn(Head, Vec3(-8.0f, 0.0f, 8.0f), blend);
  Turn(ShoulderL, Vec3(0.0f, 0.0f, -6.0f), blend);
  Turn(ShoulderR, Vec3(0.0f, 0.0f, 150.0f + 22.0f * std::sin(t * 13.0f)), blend);
  Turn(HipL, Vec3(0.0f), blend);
  Turn(HipR, Vec3(0.0f), blend);
}

void AvatarRig::Cower(float t, float blend) {
  const float shiver = 2.5f * std::sin(t * 37.0f);
  Lift(Pose, -0.12f, blend);
  Turn(Torso, Vec3(24.0f, shiver, 0.0f), blend);
  Turn(Head, Vec3(12.0f, 0.0f, 0.0f), blend);
  Turn(ShoulderL, Vec3(-115.0f + shiver, 0.0f, 18.0f), blend);
  Turn(ShoulderR, Vec3(-115.0f - shiver, 0.0f, -18.0f), blend);
  Turn(HipL, Vec3(-28.0f, 0.0f, 0.0f), blend);
  Turn(HipR, Vec3(-28.0f, 0.0f, 0.0f), blend);
}

void AvatarRig::Swing(float t, float blend) {
  // Up over the head, then down in front, quick on the way down.
  const float k = std::min(1.0f, t / 0.4f);
  const float down = k < 0.35f ? 0.0f : 1.0f - std::pow(1.0f - (k - 0.35f) / 0.65f, 3.0f);
  const float raise = std::min(1.0f, k / 0.35f);
  Turn(ShoulderR, Vec3(-30.0f - 140.0f * raise + 140.0f * down, 0.0f, 6.0f), blend);
  Turn(Torso, Vec3(-6.0f + 16.0f * down, 0.0f, 0.0f), blend);
  Turn(Head, Vec3(-4.0f + 8.0f * down, 0.0f, 0.0f), blend);
}

namespace {

// The "Run" bool and the Idle and Run states every character rig shares (Idle first: the default).
void AddWalkStates(eng::AnimatorController& c) {
  c.AddBool("Run");
  c.AddState("Idle").OnUpdate([](eng::Animator& a, float) {
    if (AvatarRig* rig = RigOf(a)) rig->Idle(a.stateTime(), Blend(a));
  });
  c.AddState("Run").OnUpdate([](eng::Animator& a, float) {
    if (AvatarRig* rig = RigOf(a)) rig->Run(a.stateTime(), Blend(a));
  });
}

}  // namespace

const std::shared_ptr<const eng::AnimatorController>& WorkerAnimator() {
  static const std::shared_ptr<const eng::AnimatorController> controller = [] {
    auto c = std::make_shared<eng::AnimatorController>("Worker");
    AddWalkStates(*c);
    c->AddBool("Scared");
    c->AddTrigger("Select");
    c->AddTrigger("Attack");
    c->AddState("Wave").OnUpdate([](eng::Animator& a, float) {
      if (AvatarRig* rig = RigOf(a)) rig->Wave(a.stateTime(), Blend(a));
    });
    c->AddState("Cower").OnUpdate([](eng::Animator& a, float) {
      if (AvatarRig* rig = RigOf(a)) rig->Cower(a.stateTime(), Blend(a));
    });
    c->AddState("Swing").OnUpdate([](eng::Animator& a, float) {
      if (AvatarRig* rig = RigOf(a)) rig->Swing(a.stateTime(), 1.0f);
    });
    c->AddTransition("Idle", "Run").WhenBool("Run", true);
    c->AddTransition("Run", "Idle").WhenBool("Run", false);
    c->AddAnyStateTransition("Cower").WhenBool("Scared", true);
    c->AddTransition("Cower", "Idle").WhenBool("Scared", false);
    c->AddAnyStateTransition("Wave").WhenTrigger("Select");
    c->AddTransition("Wave", "Idle").AfterSeconds(1.3f);
    // A tool stroke with every hit, from whatever the worker was doing.
    c->AddAnyStateTransition("Swing").WhenTrigger("Attack");
    c->AddTransition("Swing", "Idle").AfterSeconds(0.45f);
    return c;
  }();
  return controller;
}

const std::shared_ptr<const eng::AnimatorController>& AvatarAnimator() {
  static const std::shared_ptr<const eng::AnimatorController> controller = [] {
    auto c = std::make_shared<eng::AnimatorController>("Avatar");
    AddWalkStates(*c);
    c->AddTrigger("Death");
    c->AddTrigger("Revive");
    c->AddTrigger("Attack");
    c->AddState("Death").OnUpdate([](eng::Animator& a, float) {
      if (AvatarRig* rig = RigOf(a)) rig->Fall(a.stateTime());
    });
    c->AddState("Attack").OnUpdate([](eng::Animator& a, float) {
      if (AvatarRig* rig = RigOf(a)) rig->Swing(a.stateTime());
    });
    c->AddTransition("Idle", "Run").WhenBool("Run", true);
    for (const char* from : {"Idle", "Run"}) c->AddTransition(from, "Attack").WhenTrigger("Attack");
    c->AddTransition("Attack", "Idle").AfterSeconds(kSwingTime);
    c->AddTransition("Run", "Idle").WhenBool("Run", false);
    c->AddAnyStateTransition("Death").WhenTrigger("Death");
    c->AddTransition("Death", "Idle").WhenTrigger("Revive");
    return c;
  }();
  return controller;
}

}  // namespace content
