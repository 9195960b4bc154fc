// NPCController on the real physics step: the same walk rendered at 30, 60 and 144 frames per
// second follows the same path, and each of the locomotion's behaviours shows in it.
#include "game/world/npc_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace {

using eng::Vec3;

struct Sample {
  double time;
  Vec3 position;
  Vec3 forward;
  Vec3 velocity;
};

// Plays a script of commands from Update, as the avatar's input or an enemy's brain would, and
// records where the body was at the end of every frame.
class Script : public eng::Component {
 public:
  std::function<void(game::NPCController&, double t)> commands;
  eng::Ref<game::NPCController> npc;
  std::vector<Sample> samples;

  void Update() override {
    if (npc && commands) commands(*npc, eng::Time::time);
  }
  void LateUpdate() override {
    eng::Rigidbody* body = npc->GetRigidbody();
    samples.push_back({eng::Time::time, body->position(), body->rotation() * Vec3(0, 0, 1), body->velocity()});
  }
};

float Speed(const Sample& s) { return std::hypot(s.velocity.x, s.velocity.z); }
const Sample& SampleAt(const std::vector<Sample>& path, double t) {
  for (const Sample& s : path)
    if (s.time >= t) return s;
  return path.back();
}
float Yaw(const Vec3& f) { return std::atan2(f.x, f.z); }

struct Row {
  const char* name;
  double seconds;
  std::function<void(game::NPCController&)> setUp;
  std::function<void(game::NPCController&, double t)> commands;
  // What the path must show, checked on the 60 fps run.
  std::function<void(const std::vector<Sample>&, const game::NPCController&)> check;
};

class Locomotion : public testing_support::EngineTest {
 protected:
  // One character on flat ground facing +z, driven by the row's script at `fps`.
  static std::vector<Sample> Walk(const Row& row, double fps, const game::NPCController** out = nullptr) {
    eng::Runtime::Get().Reset();
    eng::GameObject* ground = eng::NewGameObject("Ground");
    ground->transform()->SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<eng::BoxCollider>()->size = Vec3(200, 1, 200);

    eng::GameObject* go = eng::NewGameObject("Walker");
    go->transform()->SetPosition(Vec3(0, 0, 0));
    auto* capsule = go->AddComponent<eng::CapsuleCollider>();
    capsule->center = Vec3(0, 0.9f, 0);
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->SetFreezeRotation(true);
    auto* npc = go->AddComponent<game::NPCController>();
    npc->MovementSpeed = 4.0f;
    npc->Acceleration = 5.0f;
    npc->Grip = 6.0f;
    if (row.setUp) row.setUp(*npc);
    auto* script = go->AddComponent<Script>();
    script->npc = npc;
    script->commands = row.commands;
    const double end = row.seconds;
    while (eng::Time::time < end) eng::Runtime::Get().Frame(1.0 / fps);
    if (out) *out = npc;
    return script->samples;
  }

  // The reference path's position at time t, interpolated between its samples.
  static Vec3 At(const std::vector<Sample>& path, double t) {
    for (size_t i = 1; i < path.size(); ++i)
      if (path[i].time >= t) {
        const double a = (t - path[i - 1].time) / (path[i].time - path[i - 1].time);
        return glm::mix(path[i - 1].position, path[i].position, static_cast<float>(a));
      }
    return path.back().position;
  }
};

const Vec3 kRight(1, 0, 0);
const Vec3 kForward(0, 0, 1);

const Row kRows[] = {
    {"accelerate from rest", 2.0, nullptr,
     [](game::NPCController& npc, double) { npc.SetMovementDir(kForward, false); },
     [](const std::vector<Sample>& path, const game::NPCController& npc) {
       // The heading eases in: slow at first, at full speed after a second.
       EXPECT_LT(Speed(SampleAt(path, 0.1)), 0.5f * npc.MovementSpeed);
       EXPECT_NEAR(Speed(path.back()), npc.MovementSpeed, 0.05f);
       EXPECT_NEAR(path.back().position.x, 0.0f, 1e-3f);
       EXPECT_GT(path.back().position.z, 4.0f);
     }},
    {"turn at grip", 1.5, nullptr,
     [](game::NPCController& npc, double) { npc.SetMovementDir(kRight, true); },
     [](const std::vector<Sample>& path, const game::NPCController& npc) {
       // A quarter turn at 6 rad/s takes about 0.26 s, never faster.
       for (const Sample& s : path) {
         const float turned = Yaw(s.forward);
         EXPECT_LE(turned, npc.Grip * static_cast<float>(s.time) + 1e-3f) << "at " << s.time;
       }
       EXPECT_NEAR(Yaw(SampleAt(path, 0.4).forward), eng::kPi * 0.5f, 1e-3f);
       // The heading went straight to +x (instantVel), so it slid sideways while turning.
       EXPECT_NEAR(path.back().position.z, 0.0f, 1e-3f);
     }},
    {"stop gliding, then stop at once", 4.0, nullptr,
     [](game::NPCController& npc, double t) {
       if (t < 1.5) npc.SetMovementDir(kForward, true);
       else if (t < 2.5) npc.Stop(false);
       else if (t < 3.0) npc.SetMovementDir(kForward, true);
       else npc.Stop(true);
     },
     [](const std::vector<Sample>& path, const game::NPCController& npc) {
       // Gliding: half the acceleration, so still moving a fifth of a second after the stop.
       EXPECT_GT(Speed(SampleAt(path, 1.7)), 0.3f * npc.MovementSpeed);
       EXPECT_LT(Speed(SampleAt(path, 2.45)), 0.2f * npc.MovementSpeed);
       // Stop(true): no velocity from the first step after it.
       EXPECT_NEAR(Speed(SampleAt(path, 3.05)), 0.0f, 1e-3f);
       EXPECT_FALSE(npc.IsAccelerating());
     }},
    {"boost and ease back", 4.0,
     [](game::NPCController& npc) { npc.BoostMovementSpeed(1.5f, 1.0f); },
     [](game::NPCController& npc, double) { npc.SetMovementDir(kForward, false); },
     [](const std::vector<Sample>& path, const game::NPCController& npc) {
       // Five times the heading rate: at full boosted speed within a quarter second.
       EXPECT_NEAR(Speed(SampleAt(path, 0.3)), 1.5f * npc.MovementSpeed, 0.1f);
       EXPECT_FALSE(npc.IsMovementSpeedBoosted());
       // Eased back by dt per step: between the two speeds a moment after the boost, near base at the end.
       const float after = Speed(SampleAt(path, 1.5));
       EXPECT_LT(after, 1.5f * npc.MovementSpeed - 0.1f);
       EXPECT_GT(after, npc.MovementSpeed + 0.1f);
       EXPECT_NEAR(Speed(path.back()), npc.MovementSpeed, 0.25f * npc.MovementSpeed);
     }},
    {"kinematic body turns without moving", 1.0,
     [](game::NPCController& npc) { npc.GetRigidbody()->SetIsKinematic(true); },
     [](game::NPCController& npc, double) { npc.SetMovementDir(-kRight, false); },
     [](const std::vector<Sample>& path, const game::NPCController&) {
       EXPECT_NEAR(Yaw(path.back().forward), -eng::kPi * 0.5f, 1e-3f);
       EXPECT_NEAR(glm::length(path.back().position), 0.0f, 1e-4f);
     }},
    {"cannot drift keeps going after stop", 2.0,
     [](game::NPCController& npc) { npc.CannotDrift = true; },
     [](game::NPCController& npc, double t) {
       if (t < 0.5) npc.SetMovementDir(kRight, false);
       else npc.Stop(true);
     },
     [](const std::vector<Sample>& path, const game::NPCController& npc) {
       EXPECT_NEAR(Speed(path.back()), npc.MovementSpeed, 0.1f);  // less the ground's friction
     }},
};

TEST_F(Locomotion, EveryRenderRateWalksTheSamePath) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const game::NPCController* npc = nullptr;
    const std::vector<Sample> reference = Walk(row, 60.0, &npc);
    ASSERT_FALSE(reference.empty());
    row.check(reference, *npc);
    for (double fps : {30.0, 144.0}) {
      SCOPED_TRACE(fps);
      const std::vector<Sample> path = Walk(row, fps);
      // Commands land on a different step by up to a frame; nothing more may differ.
      float worst = 0.0f;
      for (const Sample& s : path) worst = std::max(worst, glm::length(s.position - At(reference, s.time)));
      EXPECT_LT(worst, 0.2f);
    }
  }
}

TEST_F(Locomotion, DirectionIsNormalisedBeforeItsHeightIsDropped) {
  eng::GameObject* go = eng::NewGameObject("Walker");
  auto* npc = go->AddComponent<game::NPCController>();
  npc->SetMovementDir(Vec3(0, 1, 1), false);
  EXPECT_NEAR(npc->GetMovementDirection().z, 0.7071f, 1e-4f);
  EXPECT_EQ(npc->GetMovementDirection().y, 0.0f);
  // A zero vector still walks: a halt with the run flag on.
  npc->SetMovementDir(Vec3(0.0f), true);
  EXPECT_TRUE(npc->IsAccelerating());
  EXPECT_EQ(npc->currentMovementDirection, Vec3(0.0f));
  npc->MultMovemementSpeed(-3.0f);
  EXPECT_EQ(npc->GetTotalMovementSpeed(), 0.0f);
}

TEST_F(Locomotion, RunFlagFollowsWalkingAndAnAnimatorlessCharacterIsSafe) {
  auto controller = std::make_shared<eng::AnimatorController>("Runner");
  controller->AddBool("Run");
  controller->AddState("Idle");
  eng::GameObject* go = eng::NewGameObject("Walker");
  auto* animator = go->AddComponent<eng::Animator>();
  animator->controller = controller;
  auto* npc = go->AddComponent<game::NPCController>();
  npc->RunTriggerBool = "Run";
  npc->Animator = animator;
  npc->SetMovementDir(kForward, false);
  EXPECT_TRUE(animator->GetBool("Run"));
  npc->currentMovementDirection = Vec3(0.3f);
  npc->Stop(false);
  EXPECT_FALSE(animator->GetBool("Run"));
  // Stopping again changes nothing, not even the eased heading.
  npc->Stop(true);
  EXPECT_EQ(npc->currentMovementDirection, Vec3(0.3f));

  // The first frame's Stop(true) with a run flag but no animator.
  eng::GameObject* bare = eng::NewGameObject("Bare");
  auto* lone = bare->AddComponent<game::NPCController>();
  lone->RunTriggerBool = "Run";
  lone->SetMovementDir(kRight, false);
  Step();
  lone->Stop(true);
  EXPECT_FALSE(lone->IsAccelerating());
}

}  // namespace
