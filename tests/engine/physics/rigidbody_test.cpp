// Bodies: pushing and being pushed, impulses, centre of mass, poses kept in step with transforms,
// sleep, the switches that turn physics off, and writes the simulation cannot use.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "physics_fixture.h"

namespace {

using physics_test::PhysicsTest;
using physics_test::Probe;

bool Finite(const eng::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class RigidbodyTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Ground", eng::Vec3(0, -0.5f, 0), eng::Vec3(40, 1, 40));
  }
  static eng::GameObject* Crate(const std::string& name, const eng::Vec3& at, float mass = 1.0f) {
    eng::GameObject* go = Box(name, at, eng::Vec3(1));
    go->AddComponent<eng::Rigidbody>()->SetMass(mass);
    return go;
  }
};

TEST_F(RigidbodyTest, KinematicBodiesPushDynamicOnesAndAreNotPushed) {
  // A kinematic pusher walked along +x by its transform, as game code moves it.
  struct Walker : eng::Component {
    void FixedUpdate() override { transform()->localPosition.x += 3.0f * eng::Time::deltaTime; }
  };
  eng::GameObject* pusher = Crate("Pusher", eng::Vec3(-3, 0.5f, 0), 5.0f);
  Body(pusher)->SetIsKinematic(true);
  pusher->AddComponent<Walker>();
  eng::GameObject* crate = Crate("Crate", eng::Vec3(0, 0.5f, 0));
  Steps(75);  // 1.5 s: the pusher's front reaches x = 1.5
  EXPECT_NEAR(pusher->transform()->position().x, 1.5f, 1e-3f);
  EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-4f);  // neither gravity nor the crate moved it
  EXPECT_GT(crate->transform()->position().x, 1.5f);             // shoved ahead of it

  // A dynamic crate thrown at a kinematic wall stops; the wall stays put.
  eng::GameObject* wall = Crate("Wall", eng::Vec3(10, 0.5f, 0));
  Body(wall)->SetIsKinematic(true);
  eng::GameObject* thrown = Crate("Thrown", eng::Vec3(6, 0.5f, 0), 50.0f);
  Body(thrown)->SetVelocity(eng::Vec3(20, 0, 0));
  Steps(50);
  EXPECT_EQ(wall->transform()->position(), eng::Vec3(10, 0.5f, 0));
  EXPECT_LT(thrown->transform()->position().x, 9.6f);
  // Switched back to dynamic at run time, it falls under gravity again.
  Body(wall)->SetIsKinematic(false);
  wall->transform()->localPosition = eng::Vec3(20, 5, 0);
  Steps(50);
  EXPECT_LT(wall->transform()->position().y, 3.0f);
}

TEST_F(RigidbodyTest, VelocityChangesIgnoreTheMassAndImpulsesDoNot) {
  for (float mass : {0.1f, 1.0f, 50.0f}) {
    SCOPED_TRACE(mass);
    eng::GameObject* go = Crate("Produce", eng::Vec3(0, 20, 0), mass);
    eng::Rigidbody* rb = Body(go);
    rb->SetUseGravity(false);
    rb->SetMaxAngularVelocity(1000.0f);
    rb->AddForce(eng::Vec3(5, 30, 5), eng::ForceMode::VelocityChange);
    EXPECT_NEAR(glm::length(rb->velocity() - eng::Vec3(5, 30, 5)), 0.0f, 1e-4f);
    rb->AddTorque(eng::Vec3(0, 100, 0), eng::ForceMode::VelocityChange);
    EXPECT_NEAR(rb->angularVelocity().y, 100.0f, 1e-3f);
    rb->SetVelocity(eng::Vec3(0));
    rb->AddForce(eng::Vec3(0, 10, 0), eng::ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().y, 10.0f / mass, 1e-3f);
    eng::Destroy(go);
    Steps(1);
  }
  // The default cap on spin holds tossed produce to a sane speed.
  eng::Rigidbody* spun = Body(Crate("Spun", eng::Vec3(0, 20, 0)));
  spun->AddTorque(eng::Vec3(100, 0, 0), eng::ForceMode::VelocityChange);
  EXPECT_FLOAT_EQ(glm::length(spun->angularVelocity()), eng::Rigidbody::kDefaultMaxAngularVelocity);
}

TEST_F(RigidbodyTest, CentreOfMassComesFromTheCollidersInTheBodysFrame) {
  eng::GameObject* body = eng::NewGameObject("Enemy");
  body->transform()->localPosition = eng::Vec3(10, 10, 0);
  body->transform()->SetEulerAngles(eng::Vec3(0, 90, 0));
  body->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
  // A torso box centred 1 up, and a head sphere on a child 2.5 up: the mass sits between them,
  // nearer the bigger torso.
  auto* torso = body->AddComponent<eng::BoxCollider>();
  torso->center = eng::Vec3(0, 1, 0);
  torso->size = eng::Vec3(1, 2, 1);  // volume 2
  eng::GameObject* head = eng::NewGameObject("Head", body->transform());
  head->transform()->localPosition = eng::Vec3(0, 2.5f, 0);
  head->AddComponent<eng::SphereCollider>()->radius = 0.5f;  // volume 0.5236
  const float v1 = 2.0f, v2 = 4.0f / 3.0f * eng::kPi * 0.125f;
  const float expected = (1.0f * v1 + 2.5f * v2) / (v1 + v2);
  eng::Rigidbody* rb = Body(body);
  EXPECT_NEAR(rb->centerOfMass().x, 0.0f, 1e-5f);
  EXPECT_NEAR(rb->centerOfMass().y, expected, 1e-4f);
  EXPECT_NEAR(rb->centerOfMass().z, 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - eng::Vec3(10, 10 + expected, 0)), 0.0f, 1e-4f);
  // An offset to one side shows up rotated into the body's frame, not the world's.
  torso->center = eng::Vec3(1, 1, 0);
  Steps(1);
  EXPECT_NEAR(rb->centerOfMass().x, v1 / (v1 + v2), 1e-4f);
  // The simulation turns the body about that point: spinning in place leaves it where it is.
  rb->SetAngularVelocity(eng::Vec3(0, 3, 0));
  eng::Vec3 before = rb->worldCenterOfMass();
  Steps(20);
  EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - before), 0.0f, 1e-3f);
  EXPECT_GT(glm::length(body->transform()->position() - eng::Vec3(10, 10, 0)), 0.1f);
}

TEST_F(RigidbodyTest, TransformMovesTeleportTheBodyAndStepsWriteBack) {
  eng::GameObject* go = Crate("Avatar", eng::Vec3(0, 0.5f, 0));
  eng::Rigidbody* rb = Body(go);
  Steps(20);
  EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.02f);
  // Moved by the game through its transform: the body follows from there, keeping its velocity.
  rb->SetVelocity(eng::Vec3(1, 0, 0));
  go->transform()->localPosition = eng::Vec3(5, 3, 5);
  Steps(1);
  EXPECT_NEAR(go->transform()->position().x, 5.02f, 1e-3f);
  EXPECT_LT(go->transform()->position().y, 3.0f);
  // SetPosition and SetRotation teleport at once: queries see the body there before any step.
  rb->SetPosition(eng::Vec3(-5, 0.5f, -5));
  rb->SetRotation(eng::EulerToQuat(eng::Vec3(0, 45, 0)));
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast(eng::Vec3(-5, 10, -5), eng::Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider, Col(go));
  EXPECT_NEAR(hit.point.y, 1.0f, 5e-3f);
  // A new scale means new shapes: the crate grows out of the ground.
  go->transform()->localScale = eng::Vec3(2.0f);
  Steps(30);
  ASSERT_TRUE(eng::Physics::Raycast(eng::Vec3(-5, 10, -5), eng::Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 0.05f);
  // A child of a moving parent is written back in world space.
  eng::GameObject* parent = eng::NewGameObject("Carrier");
  parent->transform()->localPosition = eng::Vec3(0, 0, 10);
  eng::GameObject* child = Crate("Carried", eng::Vec3(0, 2, 0));
  child->transform()->SetParent(parent->transform(), false);
  Steps(50);
  EXPECT_NEAR(child->transform()->position().z, 10.0f, 1e-3f);
  EXPECT_NEAR(child->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, SleepHoldsUntilSomethingWakesTheBody) {
  eng::GameObject* go = Crate("Avatar", eng::Vec3(0, 0.5f, 0));
  eng::Rigidbody* rb = Body(go);
  Steps(5);
  struct Wake {
    const char* name;
    void (*wake)(eng::Rigidbody*);
  };
  const Wake wakes[] = {
      {"velocity write", [](eng::Rigidbody* r) { r->SetVelocity(eng::Vec3(0, 1, 0)); }},
      {"pose write", [](eng::Rigidbody* r) { r->SetPosition(eng::Vec3(0, 2, 0)); }},
      {"force", [](eng::Rigidbody* r) { r->AddForce(eng::Vec3(0, 50, 0)); }},
      {"wake up", [](eng::Rigidbody* r) { r->WakeUp(); }},
      {"contact", [](eng::Rigidbody*) {
         eng::GameObject* ball = Ball("Dropped", eng::Vec3(0, 3, 0));
         Body(ball)->SetVelocity(eng::Vec3(0, -5, 0));
       }},
  };
  for (const Wake& w : wakes) {
    SCOPED_TRACE(w.name);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->velocity(), eng::Vec3(0));
    Steps(3);
    EXPECT_TRUE(rb->IsSleeping());
    w.wake(rb);
    Steps(40);
    EXPECT_FALSE(rb->IsSleeping());
  }
}

TEST_F(RigidbodyTest, PhysicsOffLeavesTheBodyDrifting) {
  eng::GameObject* go = Crate("Produce", eng::Vec3(0, 0.5f, 0));
  auto* probe = go->AddComponent<Probe>();
  eng::GameObject* pad = Box("Pad", eng::Vec3(0, 0.5f, 3), eng::Vec3(2), true);
  eng::Rigidbody* rb = Body(go);
  Steps(5);
  ASSERT_EQ(probe->Count("CollisionEnter"), 1);
  rb->SetDetectCollisions(false);
  rb->SetUseGravity(false);
  rb->SetVelocity(eng::Vec3(0, -1, 3));
  rb->SetAngularVelocity(eng::Vec3(0, 2, 0));
  Steps(50);  // one second: through the ground and the pad, without a contact or a trigger
  EXPECT_NEAR(go->transform()->position().y, -0.5f, 0.01f);
  EXPECT_NEAR(go->transform()->position().z, 3.0f, 0.01f);
  EXPECT_NEAR(rb->angularVelocity().y, 2.0f, 0.2f);  // keeps its spin (a little angular drag)
  EXPECT_EQ(probe->Count("TriggerEnter"), 0);
  EXPECT_EQ(probe->Count("CollisionEnter"), 1);
  EXPECT_FALSE(rb->isKinematic());
  (void)pad;
}

TEST_F(RigidbodyTest, ABodyAddedOrRemovedLaterTakesOrLeavesTheColliders) {
  // Scenery that comes to life: a static block gets a body and falls; a produce crate loses its
  // body (it joins a stack) and stays where it is, solid, for others to land on.
  eng::GameObject* block = Box("Block", eng::Vec3(0, 3, 0), eng::Vec3(1));
  Steps(5);
  EXPECT_EQ(block->transform()->position().y, 3.0f);
  EXPECT_EQ(Col(block)->attachedRigidbody(), nullptr);
  eng::Rigidbody* rb = block->AddComponent<eng::Rigidbody>();
  Steps(60);
  EXPECT_NEAR(block->transform()->position().y, 0.5f, 0.02f);
  EXPECT_EQ(Col(block)->attachedRigidbody(), rb);
  eng::Destroy(rb);
  Steps(2);
  EXPECT_EQ(Col(block)->attachedRigidbody(), nullptr);
  eng::GameObject* ball = Ball("Ball", eng::Vec3(0, 3, 0));
  auto* probe = ball->AddComponent<Probe>();
  Steps(60);
  EXPECT_NEAR(ball->transform()->position().y, 1.5f, 0.02f);
  EXPECT_EQ(probe->log.front(), "CollisionEnter Block");
}

TEST_F(RigidbodyTest, ABodyInARecycledSlotCanBeSetUpBeforeItsFirstStep) {
  // Pooled produce: a ball goes, its slots are recycled (its collider's for a block of another
  // shape), and a new body in the old body slot is switched off and on before any step.
  eng::GameObject* old = Ball("Old", eng::Vec3(0, 3, 0));
  Steps(2);
  eng::Destroy(old);
  Steps(2);
  Box("Block", eng::Vec3(5, 0.5f, 0), eng::Vec3(1, 1, 2));
  Steps(1);
  eng::GameObject* ball = eng::NewGameObject("New");
  ball->transform()->localPosition = eng::Vec3(0, 3, 0);
  ball->AddComponent<eng::SphereCollider>()->radius = 0.5f;
  auto* rb = ball->AddComponent<eng::Rigidbody>();
  rb->SetDetectCollisions(false);
  rb->SetUseGravity(false);
  rb->SetDetectCollisions(true);
  rb->SetUseGravity(true);
  Box("Floor", eng::Vec3(0, -0.5f, 0), eng::Vec3(20, 1, 20));
  Steps(60);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f) << "it falls and lands as a fresh body";
}

TEST_F(RigidbodyTest, FrozenRotationKeepsACharacterUpright) {
  eng::GameObject* go = eng::NewGameObject("Walker");
  go->transform()->localPosition = eng::Vec3(0, 1, 0);
  auto* capsule = go->AddComponent<eng::CapsuleCollider>();
  capsule->center = eng::Vec3(0, 0, 0);
  eng::Rigidbody* rb = go->AddComponent<eng::Rigidbody>();
  rb->SetFreezeRotation(true);
  Box("Bump", eng::Vec3(2, 0.05f, 0), eng::Vec3(1, 0.1f, 1));
  for (int i = 0; i < 100; ++i) {
    eng::Vec3 v = rb->velocity();
    rb->SetVelocity(eng::Vec3(3, v.y, 0));  // locomotion writes the horizontal part only
    Steps(1);
  }
  EXPECT_GT(go->transform()->position().x, 3.0f);
  EXPECT_NEAR(glm::dot(go->transform()->up(), eng::Vec3(0, 1, 0)), 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ABadNumberSpoilsNeitherThePileNorTheBody) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    void (*write)(eng::Rigidbody*);
    bool refused;  // with an error naming the object; otherwise clamped to the speed limit
  };
  const Case cases[] = {
      {"NaN velocity", [](eng::Rigidbody* r) { r->SetVelocity(eng::Vec3(kNaN, 0, 0)); }, true},
      {"infinite velocity", [](eng::Rigidbody* r) { r->SetVelocity(eng::Vec3(kInf, 0, 0)); }, true},
      {"NaN spin", [](eng::Rigidbody* r) { r->SetAngularVelocity(eng::Vec3(0, kNaN, 0)); }, true},
      {"NaN position", [](eng::Rigidbody* r) { r->SetPosition(eng::Vec3(kNaN, 0, 0)); }, true},
      {"infinite position", [](eng::Rigidbody* r) { r->SetPosition(eng::Vec3(0, kInf, 0)); }, true},
      {"NaN rotation", [](eng::Rigidbody* r) { r->SetRotation(eng::Quat(kNaN, 0, 0, 0)); }, true},
      {"NaN transform", [](eng::Rigidbody* r) { r->transform()->localPosition.x = kNaN; }, true},
      {"infinite impulse", [](eng::Rigidbody* r) { r->AddForce(eng::Vec3(kInf, 0, 0), eng::ForceMode::Impulse); }, true},
      {"1e8 m/s", [](eng::Rigidbody* r) { r->SetVelocity(eng::Vec3(1e8f, 0, 0)); }, false},
      {"1e30 N for a step", [](eng::Rigidbody* r) { r->AddForce(eng::Vec3(1e30f, 0, 0)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Get().Reset();
    Box("Ground", eng::Vec3(0, -0.5f, 0), eng::Vec3(40, 1, 40));
    std::vector<eng::GameObject*> pile;
    for (int i = 0; i < 4; ++i) pile.push_back(Crate("Crate" + std::to_string(i), eng::Vec3(0.3f * (i % 2), 0.5f + i, 0)));
    Steps(60);
    eng::Rigidbody* struck = Body(pile[1]);
    {
      eng::LogCapture log;
      c.write(struck);
      Steps(20);
      EXPECT_EQ(log.Count(eng::LogLevel::Error), c.refused ? 1 : 0);
      if (c.refused) {
        EXPECT_EQ(log.entries().front().context.rfind("Crate1", 0), 0u) << log.entries().front().context;
      }
    }
    for (eng::GameObject* crate : pile) {
      EXPECT_TRUE(Finite(crate->transform()->position())) << crate->name;
      EXPECT_TRUE(Finite(Body(crate)->velocity())) << crate->name;
      EXPECT_LE(glm::length(Body(crate)->velocity()), eng::Rigidbody::kMaxSpeed * 1.001f) << crate->name;
    }
    // Given a good pose and velocity in the air, the struck crate flies and falls as any other.
    struck->SetPosition(eng::Vec3(5, 5, 0));
    struck->SetRotation(eng::QuatIdentity());
    struck->SetVelocity(eng::Vec3(1, 0, 0));
    struck->SetAngularVelocity(eng::Vec3(0));
    Steps(25);
    EXPECT_NEAR(pile[1]->transform()->position().x, 5.5f, 0.05f);
    EXPECT_LT(pile[1]->transform()->position().y, 4.5f);
  }
}

TEST_F(RigidbodyTest, ABodyMadeDynamicAgainStartsFromRestOrFromTheVelocityWrittenMeanwhile) {
  // A creature made kinematic while it attacks, walked 3 units in one step by its transform.
  for (bool written : {false, true}) {
    SCOPED_TRACE(written ? "velocity written while kinematic" : "nothing written");
    eng::GameObject* c = eng::NewGameObject("Creature");
    c->transform()->localPosition = eng::Vec3(0, 1, 4.0f * written);
    c->AddComponent<eng::CapsuleCollider>();
    auto* rb = c->AddComponent<eng::Rigidbody>();
    rb->SetFreezeRotation(true);
    Steps(20);
    rb->SetIsKinematic(true);
    Steps(2);
    c->transform()->localPosition.x = 3.0f;
    Steps(1);
    EXPECT_GT(glm::length(rb->velocity()), 100.0f);  // the speed of that move, while kinematic
    if (written) rb->SetVelocity(eng::Vec3(0, 0, 2));
    rb->SetIsKinematic(false);
    EXPECT_NEAR(glm::length(rb->velocity() - eng::Vec3(0, 0, written ? 2.0f : 0.0f)), 0.0f, 1e-4f);
    Steps(10);
    EXPECT_NEAR(c->transform()->position().x, 3.0f, 0.05f);
  }
}

TEST_F(RigidbodyTest, ABodyDestroyedInFixedUpdateLeavesItsObjectWhereTheGamePutsIt) {
  // Produce reaching its carrier: in FixedUpdate its body and collider go and the bare model is
  // put on the carrier's stack, in a frame of one step or of two.
  struct JoinStack : eng::Component {
    eng::Transform* pivot = nullptr;
    void FixedUpdate() override {
      if (!pivot) return;
      eng::Destroy(gameObject()->GetComponent<eng::Rigidbody>());
      eng::Destroy(gameObject()->GetComponent<eng::Collider>());
      transform()->SetParent(pivot, false);
      transform()->localPosition = eng::Vec3(-1, 2, 0);
      transform()->localRotation = eng::QuatIdentity();
      pivot = nullptr;
    }
  };
  for (double frame : {0.02, 0.04}) {
    SCOPED_TRACE(frame);
    eng::GameObject* carrier = eng::NewGameObject("Carrier");
    carrier->transform()->localPosition = eng::Vec3(5, 0, 0);
    eng::GameObject* piece = Ball("Piece", eng::Vec3(0, 3, 0), 0.2f, false);  // flying, physics off
    Body(piece)->SetDetectCollisions(false);
    Body(piece)->SetVelocity(eng::Vec3(0, 20, 0));
    Body(piece)->SetAngularVelocity(eng::Vec3(0, 0, 7));
    auto* join = piece->AddComponent<JoinStack>();
    Steps(1);
    join->pivot = carrier->transform();
    Step(1, frame);
    Steps(2);
    EXPECT_EQ(piece->transform()->localPosition, eng::Vec3(-1, 2, 0));
    EXPECT_EQ(piece->transform()->localRotation, eng::QuatIdentity());
    EXPECT_EQ(piece->GetComponent<eng::Rigidbody>(), nullptr);
  }
}

TEST_F(RigidbodyTest, ASleepingBodyFallsWhenWhatHeldItGoes) {
  struct Case {
    const char* name;
    void (*remove)(eng::GameObject* shelf);
  };
  const Case cases[] = {
      {"collider disabled", [](eng::GameObject* s) { s->GetComponent<eng::Collider>()->SetEnabled(false); }},
      {"object deactivated", [](eng::GameObject* s) { s->SetActive(false); }},
      {"object destroyed", [](eng::GameObject* s) { eng::Destroy(s); }},
      {"moved away by its transform", [](eng::GameObject* s) { s->transform()->localPosition.x = 10.0f; }},
      {"a crate below taken away", [](eng::GameObject* s) {
         eng::Destroy(s->transform()->GetChild(0)->gameObject());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Get().Reset();
    Box("Ground", eng::Vec3(0, -0.5f, 0), eng::Vec3(40, 1, 40));
    eng::GameObject* shelf = Box("Shelf", eng::Vec3(0, 2, 0), eng::Vec3(2, 0.2f, 2));
    eng::GameObject* ball = Ball("Ball", eng::Vec3(0, 2.6f, 0));
    // A stack on the other end of the shelf: the upper crate rests on the lower one.
    eng::GameObject* lower = Crate("Lower", eng::Vec3(5, 0.5f, 0));
    lower->transform()->SetParent(shelf->transform(), true);
    eng::GameObject* upper = Crate("Upper", eng::Vec3(5, 1.5f, 0));
    Steps(200);
    ASSERT_TRUE(Body(ball)->IsSleeping());
    ASSERT_TRUE(Body(upper)->IsSleeping());
    c.remove(shelf);
    Steps(60);
    eng::GameObject* fallen = std::string(c.name) == "a crate below taken away" ? upper : ball;
    EXPECT_LT(fallen->transform()->position().y, 1.0f);
  }
}

}  // namespace
