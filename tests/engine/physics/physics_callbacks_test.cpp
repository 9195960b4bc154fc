// Trigger and collision callbacks: their timing across physics steps, who receives them, and what
// happens when the objects involved go away.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene_manager.h"
#include "physics_fixture.h"

namespace {

using physics_test::PhysicsTest;
using physics_test::Probe;

class PhysicsCallbacks : public PhysicsTest {};

TEST_F(PhysicsCallbacks, TriggerEnterStayExitFollowThePhysicsSteps) {
  struct Case {
    const char* name;
    double frameDt;
    // Steps run by the first frame, and the callbacks seen after it.
    int enterAfterFirst, stayAfterFirst;
  };
  const Case cases[] = {
      {"no step in the first frame", 1.0 / 60.0, 0, 0},
      {"one step per frame", 0.02, 1, 0},
      {"two steps per frame", 0.04, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Get().Reset();
    auto* pad = Box("Pad", eng::Vec3(0), eng::Vec3(2), true)->AddComponent<Probe>();
    eng::GameObject* ball = Ball("Ball", eng::Vec3(0), 0.3f, false);
    auto* ballProbe = ball->AddComponent<Probe>();
    Step(1, c.frameDt);
    EXPECT_EQ(pad->Count("TriggerEnter"), c.enterAfterFirst);
    EXPECT_EQ(pad->Count("TriggerStay"), c.stayAfterFirst);
    EXPECT_EQ(ballProbe->Count("TriggerEnter"), c.enterAfterFirst);  // both sides hear it
    Step(30, c.frameDt);
    EXPECT_EQ(pad->Count("TriggerEnter"), 1);
    EXPECT_EQ(pad->Count("TriggerExit"), 0);
    const int stays = pad->Count("TriggerStay");
    EXPECT_GT(stays, 10);
    // Leaving: the exit comes on the first step without the overlap, and the stays stop.
    Body(ball)->SetPosition(eng::Vec3(10, 0, 0));
    Steps(1);
    EXPECT_EQ(pad->Count("TriggerExit"), 1);
    EXPECT_EQ(pad->Count("TriggerStay"), stays);
    EXPECT_EQ(pad->log.back(), "TriggerExit Ball");
    EXPECT_FLOAT_EQ(pad->deltaSeen, eng::Time::fixedDeltaTime);
  }
}

TEST_F(PhysicsCallbacks, SwitchedOffAndOnAgainAPairStartsOverWithAnEnter) {
  // A harvestable's collider goes off when it is emptied and comes back when it regrows; the
  // slot it had is freed at the next step and taken again, and nothing of the old pair survives.
  using Toggle = void (*)(eng::GameObject* pad, eng::GameObject* ball, bool on);
  struct Case {
    const char* name;
    Toggle toggle;
    bool sameFrame;  // off and on again before any step
    int enters;      // heard by the pad over two cycles
  };
  const Case cases[] = {
      {"pad's collider", [](eng::GameObject* pad, eng::GameObject*, bool on) { pad->GetComponent<eng::Collider>()->SetEnabled(on); }, false, 3},
      {"pad's collider, one frame", [](eng::GameObject* pad, eng::GameObject*, bool on) { pad->GetComponent<eng::Collider>()->SetEnabled(on); }, true, 3},
      {"pad's object", [](eng::GameObject* pad, eng::GameObject*, bool on) { pad->SetActive(on); }, false, 3},
      {"ball's collider", [](eng::GameObject*, eng::GameObject* ball, bool on) { ball->GetComponent<eng::Collider>()->SetEnabled(on); }, false, 3},
      {"ball's body", [](eng::GameObject*, eng::GameObject* ball, bool on) { ball->GetComponent<eng::Rigidbody>()->SetEnabled(on); }, false, 3},
      // The ball's collider never leaves: the overlap goes on.
      {"ball's body, one frame", [](eng::GameObject*, eng::GameObject* ball, bool on) { ball->GetComponent<eng::Rigidbody>()->SetEnabled(on); }, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Get().Reset();
    eng::GameObject* padObject = Box("Pad", eng::Vec3(0), eng::Vec3(2), true);
    auto* pad = padObject->AddComponent<Probe>();
    eng::GameObject* ball = Ball("Ball", eng::Vec3(0), 0.3f, false);
    for (int cycle = 0; cycle < 2; ++cycle) {
      Steps(3);
      c.toggle(padObject, ball, false);
      if (!c.sameFrame) Steps(2);
      c.toggle(padObject, ball, true);
    }
    Steps(3);
    EXPECT_EQ(pad->Count("TriggerEnter"), c.enters);
    // The last pair heard is a whole one: an enter, then a stay at every step.
    auto lastEnter = std::find(pad->log.rbegin(), pad->log.rend(), "TriggerEnter Ball");
    ASSERT_NE(lastEnter, pad->log.rend());
    EXPECT_TRUE(std::all_of(pad->log.rbegin(), lastEnter, [](const std::string& l) { return l == "TriggerStay Ball"; }));
    EXPECT_EQ(pad->log.back(), "TriggerStay Ball");
    EXPECT_EQ(eng::Physics::OverlapSphere(eng::Vec3(0.8f, 0, 0), 0.1f).size(), 1u);  // the pad, found again
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(eng::Vec3(0, 5, 0), eng::Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject()->name, "Pad");
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  }
}

TEST_F(PhysicsCallbacks, StayKeepsFiringForABodyAtRestOrAsleep) {
  Box("Ground", eng::Vec3(0, -0.5f, 0), eng::Vec3(20, 1, 20));
  auto* pad = Box("Pad", eng::Vec3(0, 0.5f, 0), eng::Vec3(2, 1, 2), true)->AddComponent<Probe>();
  eng::GameObject* avatar = Ball("Avatar", eng::Vec3(0, 0.5f, 0));
  Steps(100);  // settles on the ground
  Body(avatar)->Sleep();
  int before = pad->Count("TriggerStay");
  Steps(50);
  EXPECT_TRUE(Body(avatar)->IsSleeping());
  EXPECT_EQ(pad->Count("TriggerStay"), before + 50);
  EXPECT_EQ(pad->Count("TriggerExit"), 0);
  // A still character writing zero velocity every step stays asleep and keeps reporting.
  Body(avatar)->SetVelocity(eng::Vec3(0));
  Steps(1);
  EXPECT_TRUE(Body(avatar)->IsSleeping());
  EXPECT_EQ(pad->Count("TriggerStay"), before + 51);
}

TEST_F(PhysicsCallbacks, CollisionsReportTheOtherSideOnBothObjects) {
  auto* ground = Box("Ground", eng::Vec3(0, -0.5f, 0), eng::Vec3(20, 1, 20))->AddComponent<Probe>();
  eng::GameObject* ball = Ball("Ball", eng::Vec3(0, 2, 0));
  struct Catcher : eng::Component {
    eng::Collision first;
    int enters = 0;
    void OnCollisionEnter(const eng::Collision& c) override {
      if (enters++ == 0) first = c;
    }
  };
  auto* catcher = ball->AddComponent<Catcher>();
  Steps(60);
  EXPECT_EQ(catcher->enters, 1);
  EXPECT_EQ(catcher->first.gameObject()->name, "Ground");
  EXPECT_EQ(catcher->first.rigidbody, nullptr);
  ASSERT_GT(catcher->first.contactCount, 0);
  EXPECT_GT(catcher->first.GetContact(0).normal.y, 0.9f);  // pointing up, towards the ball
  EXPECT_GT(catcher->first.relativeVelocity.y, 0.5f);      // the ground "rises" at the falling ball
  EXPECT_EQ(ground->Count("CollisionEnter"), 1);
  EXPECT_GT(ground->Count("CollisionStay"), 10);
  EXPECT_EQ(ground->log.front(), "CollisionEnter Ball");
  // Static against static, or a trigger between two static colliders, is no pair at all.
  auto* wall = Box("Wall", eng::Vec3(5, 0, 0), eng::Vec3(1), false)->AddComponent<Probe>();
  auto* zone = Box("Zone", eng::Vec3(0, 0.5f, 0), eng::Vec3(1), true)->AddComponent<Probe>();
  Steps(5);
  EXPECT_TRUE(wall->log.empty());
  EXPECT_EQ(zone->Count("TriggerEnter"), 1);  // only the ball resting in it
  EXPECT_EQ(zone->log.front(), "TriggerEnter Ball");
}

TEST_F(PhysicsCallbacks, NoCallbacksReachDestroyedInactiveOrDisabledReceivers) {
  struct Case {
    const char* name;
    void (*change)(eng::GameObject* pad, Probe* probe);
    bool padStillPaired;  // the ball keeps hearing the pad
  };
  const Case cases[] = {
      {"object marked for destruction", [](eng::GameObject* pad, Probe*) { eng::Destroy(pad); }, true},
      {"probe marked for destruction", [](eng::GameObject*, Probe* p) { eng::Destroy(p); }, true},
      {"object inactive", [](eng::GameObject* pad, Probe*) { pad->SetActive(false); }, false},
      {"probe disabled", [](eng::GameObject*, Probe* p) { p->SetEnabled(false); }, true},
      {"collider disabled", [](eng::GameObject* pad, Probe*) { pad->GetComponent<eng::Collider>()->SetEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Get().Reset();
    eng::GameObject* pad = Box("Pad", eng::Vec3(0), eng::Vec3(2), true);
    auto* probe = pad->AddComponent<Probe>();
    auto* ballProbe = Ball("Ball", eng::Vec3(0), 0.3f, false)->AddComponent<Probe>();
    Steps(2);
    ASSERT_EQ(probe->log.size(), 2u);
    c.change(pad, probe);
    size_t ballBefore = ballProbe->log.size();
    eng::Physics::Simulate(0.02f);
    eng::Physics::Simulate(0.02f);
    EXPECT_EQ(probe->log.size(), 2u);
    EXPECT_EQ(ballProbe->log.size() - ballBefore, c.padStillPaired ? 2u : 0u);
    Steps(3);  // the destruction step passes; nothing crashes and the ball's pair ends quietly
    EXPECT_EQ(ballProbe->Count("TriggerExit"), 0);
  }
}

TEST_F(PhysicsCallbacks, ACallbackMayDestroyOrDisableWhatItTouches) {
  struct Eater : eng::Component {
    int eaten = 0;
    void OnTriggerEnter(eng::Collider* other) override {
      ++eaten;
      if (other->gameObject()->name == "Crumb") eng::Destroy(other->gameObject());
      else other->SetEnabled(false);
    }
  };
  auto* eater = Box("Mouth", eng::Vec3(0), eng::Vec3(4), true)->AddComponent<Eater>();
  Ball("Crumb", eng::Vec3(0.5f, 0, 0), 0.2f, false);
  Ball("Pea", eng::Vec3(-0.5f, 0, 0), 0.2f, false);
  Steps(1);
  EXPECT_EQ(eater->eaten, 2);
  Steps(5);
  EXPECT_EQ(eater->eaten, 2);
}

TEST_F(PhysicsCallbacks, ChildCollidersReportToTheirObjectAndToTheBody) {
  eng::GameObject* cart = eng::NewGameObject("Cart");
  auto* cartProbe = cart->AddComponent<Probe>();
  cart->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
  eng::GameObject* bumper = eng::NewGameObject("Bumper", cart->transform());
  bumper->transform()->localPosition = eng::Vec3(2, 0, 0);
  bumper->AddComponent<eng::BoxCollider>()->size = eng::Vec3(0.5f);
  auto* bumperProbe = bumper->AddComponent<Probe>();
  auto* pad = Box("Pad", eng::Vec3(2, 0, 0), eng::Vec3(1), true)->AddComponent<Probe>();
  Steps(1);
  EXPECT_EQ(bumperProbe->log, std::vector<std::string>{"TriggerEnter Pad"});
  EXPECT_EQ(cartProbe->log, std::vector<std::string>{"TriggerEnter Pad"});
  EXPECT_EQ(pad->log, std::vector<std::string>{"TriggerEnter Bumper"});
  EXPECT_EQ(bumper->GetComponent<eng::Collider>()->attachedRigidbody(), cart->GetComponent<eng::Rigidbody>());
  // A trigger riding on a moving body is found where the body is after each step.
  eng::GameObject* sensor = eng::NewGameObject("Sensor", cart->transform());
  auto* zone = sensor->AddComponent<eng::SphereCollider>();
  zone->isTrigger = true;
  zone->radius = 0.05f;  // smaller than one step of travel
  cart->GetComponent<eng::Rigidbody>()->SetVelocity(eng::Vec3(0, 0, 5));
  Steps(10);
  const eng::Vec3 at = cart->transform()->position();
  EXPECT_GT(at.z, 0.9f);
  std::vector<eng::Collider*> found;
  eng::Physics::OverlapSphere(at, 0.02f, found);
  EXPECT_NE(std::find(found.begin(), found.end(), zone), found.end());
}

TEST_F(PhysicsCallbacks, ASceneUnloadInTheMiddleOfAnOverlapEndsQuietly) {
  static Probe* survivor = nullptr;
  eng::SceneManager::Register("PhysicsOverlapScene", 900, [](eng::Scene&) {
    Box("Pad", eng::Vec3(0), eng::Vec3(2), true)->AddComponent<Probe>();
    Ball("Ball", eng::Vec3(0), 0.3f, false)->AddComponent<Probe>();
  });
  eng::SceneManager::Register("PhysicsEmptyScene", 901, [](eng::Scene&) {});
  eng::Runtime::Get().LoadSceneNow(900);
  // A persistent body standing in the pad as well: it must not hear an exit from a dead pad.
  eng::GameObject* keeper = Ball("Keeper", eng::Vec3(0.5f, 0, 0), 0.2f, false);
  eng::DontDestroyOnLoad(keeper);
  survivor = keeper->AddComponent<Probe>();
  Steps(3);
  ASSERT_EQ(survivor->Count("TriggerEnter"), 1);
  eng::Runtime::Get().RequestSceneLoad(901);
  Steps(1);  // still one step with the pad, then the load at the end of the frame
  Steps(5);
  EXPECT_EQ(survivor->Count("TriggerExit"), 0);
  EXPECT_EQ(survivor->Count("TriggerStay"), 3);
}

TEST_F(PhysicsCallbacks, AReceiverMadeDuringAStepHearsTheEnterFirst) {
  // Made around something already there, during the fixed step: in FixedUpdate, or in a callback
  // of a frame that runs another step. It starts only in the next frame, and then hears the enter.
  struct Maker : eng::Component {
    bool inFixedUpdate = true, trigger = true;
    Probe* made = nullptr;
    void Make() {
      if (made) return;
      eng::GameObject* go = eng::NewGameObject("Made");
      if (trigger) {
        auto* c = go->AddComponent<eng::BoxCollider>();
        c->size = eng::Vec3(2);
        c->isTrigger = true;
      } else {
        go->transform()->localPosition = eng::Vec3(4, 0.5f, 0);  // resting on the ground
        go->AddComponent<eng::BoxCollider>();
        go->AddComponent<eng::Rigidbody>();
      }
      made = go->AddComponent<Probe>();
    }
    void FixedUpdate() override {
      if (inFixedUpdate) Make();
    }
    void OnTriggerEnter(eng::Collider*) override {
      if (!inFixedUpdate) Make();
    }
  };
  struct Case {
    const char* name;
    bool inFixedUpdate, trigger;
    double frame;
    const char* first;
  };
  const Case cases[] = {
      {"trigger made in FixedUpdate, one step a frame", true, true, 0.02, "TriggerEnter Ball"},
      {"trigger made in FixedUpdate, three steps a frame", true, true, 0.06, "TriggerEnter Ball"},
      {"trigger made in a trigger callback, two steps a frame", false, true, 0.04, "TriggerEnter Ball"},
      {"body made in FixedUpdate on the ground", true, false, 0.02, "CollisionEnter Ground"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Get().Reset();
    Box("Ground", eng::Vec3(0, -0.5f, 0), eng::Vec3(40, 1, 40));
    Ball("Ball", eng::Vec3(0), 0.3f, false);
    eng::GameObject* host = c.inFixedUpdate ? eng::NewGameObject("Host") : Box("Host", eng::Vec3(0), eng::Vec3(2), true);
    auto* maker = host->AddComponent<Maker>();
    maker->inFixedUpdate = c.inFixedUpdate;
    maker->trigger = c.trigger;
    Step(5, c.frame);
    ASSERT_NE(maker->made, nullptr);
    ASSERT_FALSE(maker->made->log.empty());
    EXPECT_EQ(maker->made->log.front(), c.first);
    EXPECT_EQ(maker->made->Count(std::string(c.first).substr(0, std::string(c.first).find(' '))), 1);
  }
  // A pair that ends before its receiver starts is never heard of: no enter, stay or exit.
  eng::Runtime::Get().Reset();
  struct Brief : eng::Component {
    eng::Rigidbody* ball = nullptr;
    Probe* made = nullptr;
    int steps = 0;
    void FixedUpdate() override {
      if (steps == 0) made = Box("Brief", eng::Vec3(0), eng::Vec3(2), true)->AddComponent<Probe>();
      if (steps == 1) ball->SetPosition(eng::Vec3(10, 0, 0));  // gone at the frame's second step
      ++steps;
    }
  };
  auto* brief = eng::NewGameObject("Host")->AddComponent<Brief>();
  brief->ball = Body(Ball("Ball", eng::Vec3(0), 0.3f, false));
  Step(1, 0.04);
  Steps(3);
  ASSERT_NE(brief->made, nullptr);
  EXPECT_TRUE(brief->made->log.empty()) << testing::PrintToString(brief->made->log);
}

}  // namespace

