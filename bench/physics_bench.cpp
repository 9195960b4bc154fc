// Physics in a world the size of the base world: 500 static colliders, 60 capsule characters
// walking by velocity, 200 produce boxes tossed into the air and re-tossed as they land, and 40
// trigger pads each with a crate standing in it (asleep, still reporting). Measures one fixed
// step with its callbacks, heap allocations per step, the same world stepped by bare Bullet in
// the same run, and batches of 1,000 sphere overlaps and 1,000 ray casts.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "common/alloc_counter.h"
#include "common/bare_bullet.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace {

// The ground counts as one of these, so both worlds build 499 obstacles with loops that start at
// 1.
constexpr int kStatics = 500;
constexpr int kWalkers = 60;
constexpr int kProduce = 200;
constexpr int kPads = 40;
// Seconds per step, so the 100-step toss cycle lasts 2 s and the 300 warm-up steps last 6 s.
constexpr float kStep = 0.02f;

// A deterministic scatter over the 100 x 100 m playfield.
eng::Vec3 Spot(int i, float y) {
  float a = static_cast<float>(i) * 2.39996f;  // golden angle
  // The square root spreads the spots evenly over the disc's area; without it they would crowd the
  // centre. The remainder keeps the radius below 48 for large i.
  float r = 48.0f * std::sqrt(static_cast<float>(i % 997) / 997.0f);
  return eng::Vec3(std::cos(a) * r, y, std::sin(a) * r);
}

// The pads (order boxes, stack boxes) on a ring round the field, where the walkers do not knock
// their crates out.
eng::Vec3 PadSpot(int i) {
  // Forty pads stand 9 degrees apart, about 8.9 m from one another. At radius 57 a pad 2 m wide
  // still fits on the ground, which reaches 60 m from the centre.
  float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(kPads);
  return eng::Vec3(std::cos(a) * 57.0f, 0.5f, std::sin(a) * 57.0f);
}

// Where walker i heads at step s: a slow circle, so that they cross each other and the obstacles.
eng::Vec3 WalkVelocity(int i, uint64_t s) {
  // The heading turns 0.01 radians per step, or 0.5 per second; at 3 m/s that is a circle of about
  // 6 m radius, closed in some 628 steps. Each walker starts one radian on from the one before.
  float a = static_cast<float>(i) + static_cast<float>(s) * 0.01f;
  return eng::Vec3(std::cos(a) * 3.0f, 0.0f, std::sin(a) * 3.0f);
}

// The toss of the produce: up and out, as harvested produce flies.
eng::Vec3 TossVelocity(int i) {
  float a = static_cast<float>(i) * 1.7f;
  return eng::Vec3(std::cos(a) * 5.0f, 12.0f, std::sin(a) * 5.0f);
}

// Each toss flies about 2.4 s; tossing again every 2 s keeps the produce in the air.
bool ReTossNow(int i, uint64_t step) { return (step + static_cast<uint64_t>(i) * 7u) % 100u == 0u; }

// The count also grows during the warm-up, so a benchmark must subtract the value it had when
// measuring began.
struct PadCounter : eng::Component {
  int stays = 0;
  void OnTriggerStay(eng::Collider*) override { ++stays; }
};

// ---- our world --------------------------------------------------------------------------

struct EngineWorld {
  std::vector<eng::Rigidbody*> walkers, produce;
  std::vector<PadCounter*> pads;
  uint64_t step = 0;

  EngineWorld() {
    eng::Runtime::Get().Reset();
    eng::ConstructionScope scope;
    eng::GameObject* ground = eng::NewGameObject("Ground");
    // The ground is 1 m thick, so its centre at -0.5 puts the top at y = 0, the level on which the
    // other heights are based.
    ground->transform()->localPosition = eng::Vec3(0, -0.5f, 0);
    ground->AddComponent<eng::BoxCollider>()->size = eng::Vec3(120, 1, 120);
    for (int i = 1; i < kStatics; ++i) {
      eng::GameObject* go = eng::NewGameObject("Obstacle");
      go->transform()->localPosition = Spot(i * 3 + 1, 0.75f);
      go->AddComponent<eng::BoxCollider>()->size = eng::Vec3(1.0f, 1.5f, 1.0f);
    }
    for (int i = 0; i < kWalkers; ++i) {
      eng::GameObject* go = eng::NewGameObject("Walker");
      go->transform()->localPosition = Spot(i * 11 + 5, 1.0f);
      go->AddComponent<eng::CapsuleCollider>();
      auto* rb = go->AddComponent<eng::Rigidbody>();
      // Keeps the capsules upright when they bump into things; the bare world does the same with a
      // zero angular factor.
      rb->SetFreezeRotation(true);
      walkers.push_back(rb);
    }
    for (int i = 0; i < kProduce; ++i) {
      eng::GameObject* go = eng::NewGameObject("Produce");
      go->transform()->localPosition = Spot(i * 5 + 2, 1.0f + static_cast<float>(i % 7));
      go->AddComponent<eng::BoxCollider>()->size = eng::Vec3(0.4f);
      auto* rb = go->AddComponent<eng::Rigidbody>();
      rb->SetMass(0.2f);
      produce.push_back(rb);
    }
    for (int i = 0; i < kPads; ++i) {
      eng::Vec3 at = PadSpot(i);
      eng::GameObject* pad = eng::NewGameObject("Pad");
      pad->transform()->localPosition = at;
      auto* trigger = pad->AddComponent<eng::BoxCollider>();
      trigger->size = eng::Vec3(2.0f, 1.0f, 2.0f);
      trigger->isTrigger = true;
      pads.push_back(pad->AddComponent<PadCounter>());
      eng::GameObject* crate = eng::NewGameObject("Crate");
      // The crate is 0.8 m high and shares the pad's centre at 0.5, so it starts 0.1 m above the
      // ground and drops into place inside the trigger.
      crate->transform()->localPosition = at;
      crate->AddComponent<eng::BoxCollider>()->size = eng::Vec3(0.8f);
      crate->AddComponent<eng::Rigidbody>();
    }
  }

  void Drive() {
    for (int i = 0; i < kWalkers; ++i) {
      eng::Vec3 v = WalkVelocity(i, step);
      v.y = walkers[static_cast<size_t>(i)]->velocity().y;  // locomotion keeps the body's own fall
      walkers[static_cast<size_t>(i)]->SetVelocity(v);
    }
    for (int i = 0; i < kProduce; ++i) {
      // Tosses are staggered by 7 steps per box. As 7 and 100 share no factor, the 200 boxes
      // spread evenly over the cycle and exactly two are tossed in each step, which keeps the load
      // level.
      if (!ReTossNow(i, step)) continue;
      eng::Rigidbody* rb = produce[static_cast<size_t>(i)];
      rb->SetPosition(Spot(i * 5 + 2, 1.0f));
      // The toss below adds to the current velocity, so the speed left from the last flight must
      // be cleared first.
      rb->SetVelocity(eng::Vec3(0));
      rb->AddForce(TossVelocity(i), eng::ForceMode::VelocityChange);
      rb->AddTorque(eng::Vec3(0, 100, 0), eng::ForceMode::VelocityChange);
    }
  }

  // Drive reads the step number before it goes up. BareWorld::Step keeps the same order, so both
  // worlds get the same walking directions and tosses at the same step.
  void Step() {
    Drive();
    eng::Physics::Simulate(kStep);
    ++step;
  }
};

// ---- the same world in bare Bullet ------------------------------------------------------

struct BareWorld : bench_support::BareBullet {
  std::vector<btRigidBody*> walkers, produce;
  std::vector<btCollisionObject*> pads;
  uint64_t step = 0;
  int stays = 0;

  btCollisionObject* Static(btCollisionShape* shape, const eng::Vec3& at, bool trigger) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o->forceActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
    return objects.back().get();
  }
  btRigidBody* Body(btCollisionShape* shape, float mass, const eng::Vec3& at) {
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    auto b = std::make_unique<btRigidBody>(info);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    b->setSleepingThresholds(0.15f, 0.2f);
    world.addRigidBody(b.get());
    btRigidBody* raw = b.get();
    objects.push_back(std::move(b));
    return raw;
  }

  BareWorld() {
    Static(Shape(new btBoxShape(btVector3(60, 0.5f, 60))), eng::Vec3(0, -0.5f, 0), false);
    btCollisionShape* obstacle = Shape(new btBoxShape(btVector3(0.5f, 0.75f, 0.5f)));
    for (int i = 1; i < kStatics; ++i) Static(obstacle, Spot(i * 3 + 1, 0.75f), false);
    btCollisionShape* capsule = Shape(new btCapsuleShape(0.5f, 1.0f));
    for (int i = 0; i < kWalkers; ++i) {
      btRigidBody* b = Body(capsule, 1.0f, Spot(i * 11 + 5, 1.0f));
      b->setAngularFactor(0.0f);
      walkers.push_back(b);
    }
    btCollisionShape* box = Shape(new btBoxShape(btVector3(0.2f, 0.2f, 0.2f)));
    for (int i = 0; i < kProduce; ++i) {
      btRigidBody* b = Body(box, 0.2f, Spot(i * 5 + 2, 1.0f + static_cast<float>(i % 7)));
      b->setCcdMotionThreshold(0.2f);
      b->setCcdSweptSphereRadius(0.16f);
      produce.push_back(b);
    }
    btCollisionShape* pad = Shape(new btBoxShape(btVector3(1.0f, 0.5f, 1.0f)));
    btCollisionShape* crate = Shape(new btBoxShape(btVector3(0.4f, 0.4f, 0.4f)));
    for (int i = 0; i < kPads; ++i) {
      eng::Vec3 at = PadSpot(i);
      pads.push_back(Static(pad, at, true));
      Body(crate, 1.0f, at);
    }
  }

  void Step() {
    for (int i = 0; i < kWalkers; ++i) {
      btRigidBody* b = walkers[static_cast<size_t>(i)];
      eng::Vec3 v = WalkVelocity(i, step);
      b->setLinearVelocity(btVector3(v.x, b->getLinearVelocity().y(), v.z));
      // Setting a velocity doesn't wake a sleeping body, so without this call a walker that had
      // come to rest would stay put.
      b->activate(true);
    }
    for (int i = 0; i < kProduce; ++i) {
      if (!ReTossNow(i, step)) continue;
      btRigidBody* b = produce[static_cast<size_t>(i)];
      eng::Vec3 at = Spot(i * 5 + 2, 1.0f);
      btTransform t(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
      b->setWorldTransform(t);
      // Moved together with the world transform, so that the body keeps no interpolation state
      // from the place where it landed.
      b->setInterpolationWorldTransform(t);
      eng::Vec3 v = TossVelocity(i);
      b->setLinearVelocity(btVector3(v.x, v.y, v.z));
      b->setAngularVelocity(btVector3(0, 7, 0));
      b->activate(true);
    }
    // With zero substeps Bullet advances once by exactly the time given, with no accumulator, so
    // one call is one step.
    world.stepSimulation(kStep, 0, kStep);
    // The least a game needs from a step: which trigger pads have something in them.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      // A manifold can outlive its contacts while the bounding boxes still overlap, so empty ones
      // don't count as touching.
      if (m->getNumContacts() == 0) continue;
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      // Either body may be the trigger, so the flags are combined. A touching pair adds one per
      // manifold, however many contact points it has.
      if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) ++stays;
    }
    ++step;
  }
};

// Six simulated seconds let the crates settle and take each produce box through three tosses, so
// that measuring starts in the steady state.
void Warm(EngineWorld& w) {
  eng::Runtime::Get().Frame(0.0);  // Starts, so that the pads hear their stays
  for (int i = 0; i < 300; ++i) w.Step();
}

void BM_PhysicsStep_BaseWorld(benchmark::State& state) {
  EngineWorld w;
  Warm(w);
  int staysBefore = 0;
  for (auto* p : w.pads) staysBefore += p->stays;
  uint64_t allocsBefore = bench_support::AllocationCount();
  uint64_t steps = 0;
  for (auto _ : state) {
    w.Step();
    ++steps;
  }
  uint64_t allocs = bench_support::AllocationCount() - allocsBefore;
  // Starts at minus the earlier total, so adding the final counts leaves just the stays of the
  // measured steps.
  int stays = -staysBefore;
  for (auto* p : w.pads) stays += p->stays;
  state.counters["allocs_per_step"] = static_cast<double>(allocs) / static_cast<double>(steps);
  state.counters["pad_stays_per_step"] = static_cast<double>(stays) / static_cast<double>(steps);
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_PhysicsStep_BaseWorld)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep_BareBullet(benchmark::State& state) {
  BareWorld w;
  for (int i = 0; i < 300; ++i) w.Step();
  int staysBefore = w.stays;
  uint64_t steps = 0;
  for (auto _ : state) {
    w.Step();
    ++steps;
  }
  state.counters["trigger_pairs_per_step"] = static_cast<double>(w.stays - staysBefore) / static_cast<double>(steps);
}
BENCHMARK(BM_PhysicsStep_BareBullet)->Unit(benchmark::kMicrosecond);

// Both worlds stepped in turn within one run, so that the load of the machine hits them alike:
// the ratio of their step times is the wrapper's overhead.
void BM_PhysicsStep_OursOverBare(benchmark::State& state) {
  EngineWorld ours;
  Warm(ours);
  BareWorld bare;
  for (int i = 0; i < 300; ++i) bare.Step();
  using Clock = std::chrono::steady_clock;
  double oursTotal = 0.0, bareTotal = 0.0;
  for (auto _ : state) {
    // The middle time stamp ends one step and starts the other. The benchmark's own time covers
    // both worlds together, so read the counters for the separate costs.
    auto t0 = Clock::now();
    ours.Step();
    auto t1 = Clock::now();
    bare.Step();
    auto t2 = Clock::now();
    oursTotal += std::chrono::duration<double, std::micro>(t1 - t0).count();
    bareTotal += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = oursTotal / n;
  state.counters["bare_us"] = bareTotal / n;
  state.counters["ratio"] = bareTotal > 0.0 ? oursTotal / bareTotal : 0.0;
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_PhysicsStep_OursOverBare)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere1000(benchmark::State& state) {
  EngineWorld w;
  Warm(w);
  std::vector<eng::Collider*> found;
  // The vector is reused by all the queries, so its storage is allocated up front instead of
  // during the timed loop. The world isn't stepped there either, so each batch asks the same 1,000
  // questions.
  found.reserve(64);
  size_t total = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) total += static_cast<size_t>(eng::Physics::OverlapSphere(Spot(i, 0.5f), 3.0f, found));
    benchmark::DoNotOptimize(total);
  }
  state.counters["hits_per_query"] = static_cast<double>(total) / (1000.0 * static_cast<double>(state.iterations()));
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_OverlapSphere1000)->Unit(benchmark::kMicrosecond);

void BM_Raycast1000(benchmark::State& state) {
  EngineWorld w;
  Warm(w);
  size_t hits = 0;
  eng::RaycastHit hit;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      // Taps: from a camera high above the field down onto it at a slant.
      eng::Vec3 target = Spot(i, 0.5f);
      // The direction points from the origin straight back at the target, about 42 m away. If
      // nothing is struck sooner, the ray reaches the ground half a metre lower, well within the
      // 100 m range.
      eng::Ray ray(target + eng::Vec3(0, 30, -30), eng::Vec3(0, -1, 1));
      hits += eng::Physics::Raycast(ray, hit, 100.0f) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations()));
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMicrosecond);

}  // namespace
