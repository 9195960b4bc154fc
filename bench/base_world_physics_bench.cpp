// Physics of a busy base world, one fixed step at a time, the way the game will load it:
//   60 capsule characters steered by velocity and turned every step (1 avatar, 9 workers, 50
//   creatures in 5 groups of 10 whose members ignore each other), 400 static harvestables (trees
//   and rocks) in 20 clusters under container objects, 200 small produce bodies in the air (100
//   tossed with collisions on, 100 homing with physics off and moved by position), 40 trigger
//   boxes with 9 workers standing still in them, and per step 30 sphere overlaps and 30 rays
//   (line-of-fire line casts, a wall check and a tap ray through everything).
// The game's calls are the ones its code makes: characters turned by MoveRotation and homing
// produce moved by MovePosition (both drawn in between steps), re-tossed produce teleported.
// The same world is stepped by bare Bullet in the same run. Allocations count both operator new
// and Bullet's own allocator. BM_BaseWorldFrame144 runs whole frames at 144 fps (a step every
// 2.9 frames, every body drawn in between on the others).
// Goals: ours at most 0.45 ms per step with its queries, at most 1.15 times bare Bullet, and no
// allocation per step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/alloc_counter.h"
#include "common/bullet_alloc_counter.h"
#include "common/bare_bullet.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr int kClusters = 20, kPerCluster = 20;  // 400 harvestables
constexpr int kGroups = 5, kPerGroup = 10;        // 50 creatures
constexpr int kWorkers = 9;                       // + 1 avatar = 60 characters
constexpr int kTossed = 100, kHoming = 100;       // 200 produce
constexpr int kBoxes = 40;
constexpr int kOverlaps = 30, kRays = 30;
constexpr float kStep = 0.02f;
constexpr float kPi = 3.14159265f;

// A small deterministic generator, the same sequence for both worlds.
struct Lcg {
  uint32_t s;
  explicit Lcg(uint32_t seed) : s(seed) {}
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

eng::Vec3 Ring(int i, int n, float radius, float y) {
  float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
  return eng::Vec3(std::cos(a) * radius, y, std::sin(a) * radius);
}

// The layout both worlds are built from.
struct Layout {
  struct Harvestable {
    eng::Vec3 local;  // relative to its cluster
    bool tree;
  };
  std::vector<eng::Vec3> clusters;
  std::vector<Harvestable> harvestables;  // kClusters x kPerCluster
  std::vector<eng::Vec3> groups, characters, boxes, tossed, homing;
  Layout() {
    Lcg r(7);
    for (int c = 0; c < kClusters; ++c) {
      clusters.push_back(Ring(c, kClusters, 34.0f, 0.0f));
      for (int i = 0; i < kPerCluster; ++i)
        harvestables.push_back({eng::Vec3(r.Range(-6, 6), 0.0f, r.Range(-6, 6)), i % 2 == 0});
    }
    for (int g = 0; g < kGroups; ++g) groups.push_back(Ring(g, kGroups, 24.0f, 0.0f) + eng::Vec3(3, 0, 3));
    characters.push_back(eng::Vec3(0, 1, 0));  // the avatar
    for (int i = 0; i < kBoxes; ++i) boxes.push_back(Ring(i, kBoxes, 14.0f, 0.5f));
    for (int w = 0; w < kWorkers; ++w) characters.push_back(boxes[static_cast<size_t>(w * 4)] + eng::Vec3(0, 0.5f, 0));
    for (int g = 0; g < kGroups; ++g)
      for (int i = 0; i < kPerGroup; ++i)
        characters.push_back(groups[static_cast<size_t>(g)] + eng::Vec3(r.Range(-4, 4), 1.0f, r.Range(-4, 4)));
    for (int i = 0; i < kTossed; ++i) tossed.push_back(Ring(i, kTossed, 30.0f, 1.0f + static_cast<float>(i % 9)));
    for (int i = 0; i < kHoming; ++i) homing.push_back(Ring(i, kHoming, 20.0f + static_cast<float>(i % 13), 3.0f));
  }
  eng::Vec3 HarvestableWorld(size_t i) const { return clusters[i / kPerCluster] + harvestables[i].local; }
};
const Layout& World() {
  static const Layout layout;
  return layout;
}

// Where character i heads at step s. Workers (1..9) stand still in their boxes.
eng::Vec3 Heading(int i, uint64_t s) {
  if (i >= 1 && i <= kWorkers) return eng::Vec3(0.0f);
  float a = static_cast<float>(i) * 0.7f + static_cast<float>(s) * 0.013f;
  return eng::Vec3(std::cos(a), 0.0f, std::sin(a));
}
constexpr float kWalkSpeed = 4.0f;

eng::Vec3 TossVelocity(int i, uint64_t s) {
  float a = static_cast<float>(i) * 1.7f + static_cast<float>(s) * 0.001f;
  return eng::Vec3(std::cos(a) * 5.0f, 15.0f, std::sin(a) * 5.0f);
}
bool ReToss(int i, uint64_t s) { return (s + static_cast<uint64_t>(i) * 3u) % 160u == 0u; }

// Query spots of step s: harvest ticks and attacks round the avatar and workers.
eng::Vec3 QuerySpot(int q, uint64_t s, const std::vector<eng::Vec3>& characterPositions) {
  return characterPositions[static_cast<size_t>((q * 7 + static_cast<int>(s)) % 60)];
}

// ---- our world --------------------------------------------------------------------------

struct StayCounter : eng::Component {
  int stays = 0;
  void OnTriggerStay(eng::Collider*) override { ++stays; }
};
struct BumpCounter : eng::Component {
  int enters = 0;
  void OnCollisionEnter(const eng::Collision&) override { ++enters; }
};

struct OurWorld {
  std::vector<eng::Rigidbody*> characters, tossed, homing;
  std::vector<float> homingSpeed;
  std::vector<eng::Vec3> positions;
  std::vector<eng::Collider*> found;
  std::vector<eng::RaycastHit> hits;
  std::vector<StayCounter*> boxes;
  uint64_t step = 0;
  size_t answers = 0;
  uint32_t harvestMask, enemyMask, wallMask;

  explicit OurWorld(bool parentedStatics) {
    eng::Runtime::Get().Reset();
    const Layout& L = World();
    const int player = eng::LayerMask::NameToLayer("Player"), enemy = eng::LayerMask::NameToLayer("Enemy");
    const int harvestable = eng::LayerMask::NameToLayer("Harvestable"), produce = eng::LayerMask::NameToLayer("Produce");
    const int trigger = eng::LayerMask::NameToLayer("Trigger"), wall = eng::LayerMask::NameToLayer("EnvironmentWall");
    harvestMask = eng::LayerMask::Bit(harvestable);
    enemyMask = eng::LayerMask::Bit(enemy);
    wallMask = eng::LayerMask::Bit(wall);
    eng::ConstructionScope scope;
    eng::GameObject* ground = eng::NewGameObject("Ground");
    ground->transform()->localPosition = eng::Vec3(0, -0.5f, 0);
    ground->AddComponent<eng::BoxCollider>()->size = eng::Vec3(120, 1, 120);
    for (int k = 0; k < 4; ++k) {  // the boundary walls
      eng::GameObject* w = eng::NewGameObject("Wall");
      w->layer = wall;
      w->transform()->localPosition = Ring(k, 4, 50.0f, 1.0f);
      w->transform()->localRotation = eng::EulerToQuat(eng::Vec3(0, 90.0f * static_cast<float>(k), 0));
      w->AddComponent<eng::BoxCollider>()->size = eng::Vec3(1, 2, 100);
    }
    for (int c = 0; c < kClusters; ++c) {
      eng::GameObject* cluster = eng::NewGameObject("Cluster");
      cluster->transform()->localPosition = L.clusters[static_cast<size_t>(c)];
      for (int i = 0; i < kPerCluster; ++i) {
        const size_t n = static_cast<size_t>(c * kPerCluster + i);
        const auto& h = L.harvestables[n];
        eng::GameObject* go = eng::NewGameObject(h.tree ? "Tree" : "Rock", parentedStatics ? cluster->transform() : nullptr);
        go->layer = harvestable;
        go->transform()->localPosition = (parentedStatics ? h.local : L.HarvestableWorld(n)) + eng::Vec3(0, h.tree ? 1.5f : 0.5f, 0);
        if (h.tree) {
          auto* cap = go->AddComponent<eng::CapsuleCollider>();
          cap->radius = 0.4f;
          cap->height = 3.0f;
        } else {
          go->AddComponent<eng::BoxCollider>()->size = eng::Vec3(1.2f, 1.0f, 1.2f);
        }
      }
    }
    for (int i = 0; i < kBoxes; ++i) {
      eng::GameObject* box = eng::NewGameObject("StackBox");
      box->layer = trigger;
      box->transform()->localPosition = L.boxes[static_cast<size_t>(i)];
      auto* c = box->AddComponent<eng::BoxCollider>();
      c->size = eng::Vec3(2.0f, 1.0f, 2.0f);
      c->isTrigger = true;
      boxes.push_back(box->AddComponent<StayCounter>());
    }
    std::vector<eng::Collider*> groupColliders;
    for (size_t i = 0; i < L.characters.size(); ++i) {
      eng::GameObject* go = eng::NewGameObject(i == 0 ? "Avatar" : (i <= kWorkers ? "Worker" : "Creature"));
      go->layer = i <= kWorkers ? player : enemy;
      go->transform()->localPosition = L.characters[i];
      auto* cap = go->AddComponent<eng::CapsuleCollider>();
      cap->radius = 0.5f;
      cap->height = 2.0f;
      auto* rb = go->AddComponent<eng::Rigidbody>();
      rb->SetFreezeRotation(true);
      if (i > kWorkers) {
        go->AddComponent<BumpCounter>();
        groupColliders.push_back(cap);
      }
      characters.push_back(rb);
    }
    // Each group's creatures ignore each other (as an idle group does).
    for (int g = 0; g < kGroups; ++g)
      for (int a = 0; a < kPerGroup; ++a)
        for (int b = a + 1; b < kPerGroup; ++b)
          eng::Physics::IgnoreCollision(groupColliders[static_cast<size_t>(g * kPerGroup + a)],
                                        groupColliders[static_cast<size_t>(g * kPerGroup + b)], true);
    for (int i = 0; i < kTossed; ++i) {
      eng::GameObject* go = eng::NewGameObject("Produce");
      go->layer = produce;
      go->transform()->localPosition = L.tossed[static_cast<size_t>(i)];
      go->AddComponent<eng::BoxCollider>()->size = eng::Vec3(0.3f);
      auto* rb = go->AddComponent<eng::Rigidbody>();
      rb->SetMass(0.2f);
      tossed.push_back(rb);
    }
    for (int i = 0; i < kHoming; ++i) {
      eng::GameObject* go = eng::NewGameObject("Produce");
      go->layer = produce;
      go->transform()->localPosition = L.homing[static_cast<size_t>(i)];
      go->AddComponent<eng::BoxCollider>()->size = eng::Vec3(0.3f);
      auto* rb = go->AddComponent<eng::Rigidbody>();
      rb->SetMass(0.2f);
      rb->SetDetectCollisions(false);
      rb->SetUseGravity(false);
      rb->SetAngularVelocity(eng::Vec3(0, 7, 0));
      homing.push_back(rb);
      homingSpeed.push_back(0.0f);
    }
    positions.resize(characters.size());
    found.reserve(128);
    hits.reserve(128);
  }

  void Drive() {
    for (size_t i = 0; i < characters.size(); ++i) {
      eng::Rigidbody* rb = characters[i];
      eng::Vec3 h = Heading(static_cast<int>(i), step);
      if (h != eng::Vec3(0.0f)) rb->MoveRotation(eng::LookRotation(h));  // the locomotion turns every step
      eng::Vec3 v = h * kWalkSpeed;
      v.y = rb->velocity().y;
      rb->SetVelocity(v);
    }
    for (int i = 0; i < kTossed; ++i) {
      if (!ReToss(i, step)) continue;
      eng::Rigidbody* rb = tossed[static_cast<size_t>(i)];
      rb->SetPosition(World().tossed[static_cast<size_t>(i)]);
      rb->SetVelocity(eng::Vec3(0));
      rb->AddForce(TossVelocity(i, step), eng::ForceMode::VelocityChange);
      rb->AddTorque(eng::Vec3(0, 100, 0), eng::ForceMode::VelocityChange);
    }
    // Homing produce: moved by position towards its harvester, faster every step.
    for (int i = 0; i < kHoming; ++i) {
      eng::Rigidbody* rb = homing[static_cast<size_t>(i)];
      float& speed = homingSpeed[static_cast<size_t>(i)];
      const eng::Vec3 target = characters[static_cast<size_t>(i % (kWorkers + 1))]->position() + eng::Vec3(0, 2, 0);
      const eng::Vec3 p = rb->position();
      eng::Vec3 d = target - p;
      if (glm::dot(d, d) < 1.0f) {  // arrived: a new piece comes off a harvestable
        rb->SetPosition(World().HarvestableWorld(static_cast<size_t>((i * 37 + static_cast<int>(step)) % 400)) + eng::Vec3(0, 3, 0));
        speed = 0.0f;
        continue;
      }
      rb->MovePosition(p + eng::Normalize(d) * speed * kStep);
      speed += 50.0f * kStep;
    }
  }

  void Queries() {
    for (size_t i = 0; i < characters.size(); ++i) positions[i] = characters[i]->position();
    for (int q = 0; q < kOverlaps; ++q) {
      const bool harvest = q < 10;
      answers += static_cast<size_t>(eng::Physics::OverlapSphere(QuerySpot(q, step, positions), harvest ? 2.5f : 4.0f, found,
                                                                 harvest ? harvestMask : enemyMask));
    }
    for (int r = 0; r < kRays - 2; ++r) {  // line of fire from the avatar or a worker to a creature
      const eng::Vec3 from = positions[static_cast<size_t>(r % (kWorkers + 1))] + eng::Vec3(0, 1, 0);
      const eng::Vec3 to = positions[static_cast<size_t>(kWorkers + 1 + (r * 13 + static_cast<int>(step)) % 50)] + eng::Vec3(0, 1, 0);
      answers += eng::Physics::Linecast(from, to, harvestMask) ? 1u : 0u;
    }
    const eng::Vec3 a = positions[0] + eng::Vec3(0, 1, 0);
    answers += eng::Physics::Linecast(a, a + Heading(0, step) * 2.0f, wallMask) ? 1u : 0u;
    // A tap: a ray from the camera above and behind the avatar, through everything.
    eng::Ray tap(positions[0] + eng::Vec3(0, 30, -30), eng::Vec3(0.05f, -1.0f, 1.0f));
    answers += static_cast<size_t>(eng::Physics::RaycastAll(tap, hits));
  }

  void Step() {
    Drive();
    eng::Physics::Simulate(kStep);
    ++step;
  }
};

// ---- the same world in bare Bullet ------------------------------------------------------

struct BareWorld : bench_support::BareBullet {
  enum Group : int { kStatic = 1, kHarvest = 2, kCharacter = 4, kEnemy = 8, kProduce = 16, kTrigger = 32, kWall = 64 };
  std::vector<btRigidBody*> characters, tossed, homing;
  std::vector<float> homingSpeed;
  std::vector<eng::Vec3> positions;
  std::vector<const btCollisionObject*> found;
  uint64_t step = 0;
  size_t answers = 0;
  int stays = 0, contacts = 0;

  static btTransform Pose(const eng::Vec3& at, const eng::Quat& q = eng::QuatIdentity()) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(at.x, at.y, at.z));
  }
  btCollisionObject* Static(btCollisionShape* shape, const btTransform& pose, int group, bool trigger) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(pose);
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o->forceActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o->setUserIndex(group);
    // Statics meet only bodies; triggers likewise.
    world.addCollisionObject(o.get(), group, kCharacter | kEnemy | kProduce);
    objects.push_back(std::move(o));
    return objects.back().get();
  }
  btRigidBody* Body(btCollisionShape* shape, float mass, const eng::Vec3& at, int group, int mask) {
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    auto b = std::make_unique<btRigidBody>(info);
    b->setWorldTransform(Pose(at));
    b->setSleepingThresholds(0.15f, 0.2f);
    b->setUserIndex(group);
    world.addRigidBody(b.get(), group, mask);
    btRigidBody* raw = b.get();
    objects.push_back(std::move(b));
    return raw;
  }

  BareWorld() {
    const Layout& L = World();
    const int all = kStatic | kHarvest | kCharacter | kEnemy | kProduce | kTrigger | kWall;
    Static(Shape(new btBoxShape(btVector3(60, 0.5f, 60))), Pose(eng::Vec3(0, -0.5f, 0)), kStatic, false);
    btCollisionShape* wall = Shape(new btBoxShape(btVector3(0.5f, 1, 50)));
    for (int k = 0; k < 4; ++k)
      Static(wall, Pose(Ring(k, 4, 50.0f, 1.0f), eng::EulerToQuat(eng::Vec3(0, 90.0f * static_cast<float>(k), 0))), kWall, false);
    btCollisionShape* tree = Shape(new btCapsuleShape(0.4f, 2.2f));
    btCollisionShape* rock = Shape(new btBoxShape(btVector3(0.6f, 0.5f, 0.6f)));
    for (size_t n = 0; n < L.harvestables.size(); ++n) {
      const bool t = L.harvestables[n].tree;
      Static(t ? tree : rock, Pose(L.HarvestableWorld(n) + eng::Vec3(0, t ? 1.5f : 0.5f, 0)), kHarvest, false);
    }
    btCollisionShape* box = Shape(new btBoxShape(btVector3(1.0f, 0.5f, 1.0f)));
    for (const eng::Vec3& at : L.boxes) Static(box, Pose(at), kTrigger, true);
    btCollisionShape* capsule = Shape(new btCapsuleShape(0.5f, 1.0f));
    for (size_t i = 0; i < L.characters.size(); ++i) {
      const int group = i <= kWorkers ? kCharacter : kEnemy;
      btRigidBody* b = Body(capsule, 1.0f, L.characters[i], group, all);
      b->setAngularFactor(0.0f);
      characters.push_back(b);
    }
    for (int g = 0; g < kGroups; ++g)
      for (int a = 0; a < kPerGroup; ++a)
        for (int b = a + 1; b < kPerGroup; ++b) {
          btRigidBody* x = characters[static_cast<size_t>(kWorkers + 1 + g * kPerGroup + a)];
          btRigidBody* y = characters[static_cast<size_t>(kWorkers + 1 + g * kPerGroup + b)];
          x->setIgnoreCollisionCheck(y, true);
          y->setIgnoreCollisionCheck(x, true);
        }
    btCollisionShape* piece = Shape(new btBoxShape(btVector3(0.15f, 0.15f, 0.15f)));
    for (int i = 0; i < kTossed; ++i) {
      btRigidBody* b = Body(piece, 0.2f, L.tossed[static_cast<size_t>(i)], kProduce, all);
      b->setCcdMotionThreshold(0.15f);
      b->setCcdSweptSphereRadius(0.12f);
      tossed.push_back(b);
    }
    for (int i = 0; i < kHoming; ++i) {
      btRigidBody* b = Body(piece, 0.2f, L.homing[static_cast<size_t>(i)], kProduce, 0);  // meets nothing
      b->setGravity(btVector3(0, 0, 0));
      b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      b->setAngularVelocity(btVector3(0, 7, 0));
      homing.push_back(b);
      homingSpeed.push_back(0.0f);
    }
    positions.resize(characters.size());
    found.reserve(128);
  }

  static eng::Vec3 At(const btCollisionObject* o) {
    const btVector3& p = o->getWorldTransform().getOrigin();
    return eng::Vec3(p.x(), p.y(), p.z());
  }
  static void Teleport(btRigidBody* b, const eng::Vec3& at) {
    btTransform t = b->getWorldTransform();
    t.setOrigin(btVector3(at.x, at.y, at.z));
    b->setWorldTransform(t);
    b->setInterpolationWorldTransform(t);
    b->activate(true);
  }

  void Drive() {
    for (size_t i = 0; i < characters.size(); ++i) {
      btRigidBody* b = characters[i];
      eng::Vec3 h = Heading(static_cast<int>(i), step);
      if (h != eng::Vec3(0.0f)) {
        btTransform t = b->getWorldTransform();
        eng::Quat q = eng::LookRotation(h);
        t.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
        b->setWorldTransform(t);
        b->setInterpolationWorldTransform(t);
        b->activate(true);
      }
      eng::Vec3 v = h * kWalkSpeed;
      b->setLinearVelocity(btVector3(v.x, b->getLinearVelocity().y(), v.z));
      if (v != eng::Vec3(0.0f)) b->activate(true);
    }
    for (int i = 0; i < kTossed; ++i) {
      if (!ReToss(i, step)) continue;
      btRigidBody* b = tossed[static_cast<size_t>(i)];
      Teleport(b, World().tossed[static_cast<size_t>(i)]);
      eng::Vec3 v = TossVelocity(i, step);
      b->setLinearVelocity(btVector3(v.x, v.y, v.z));
      b->setAngularVelocity(btVector3(0, 7, 0));
    }
    for (int i = 0; i < kHoming; ++i) {
      btRigidBody* b = homing[static_cast<size_t>(i)];
      float& speed = homingSpeed[static_cast<size_t>(i)];
      const eng::Vec3 target = At(characters[static_cast<size_t>(i % (kWorkers + 1))]) + eng::Vec3(0, 2, 0);
      const eng::Vec3 p = At(b);
      eng::Vec3 d = target - p;
      if (glm::dot(d, d) < 1.0f) {
        Teleport(b, World().HarvestableWorld(static_cast<size_t>((i * 37 + static_cast<int>(step)) % 400)) + eng::Vec3(0, 3, 0));
        speed = 0.0f;
        continue;
      }
      Teleport(b, p + eng::Normalize(d) * speed * kStep);
      speed += 50.0f * kStep;
    }
  }

  // Candidates of a box query that pass the group test: the least a sphere overlap costs.
  struct AabbCollector : btBroadphaseAabbCallback {
    int mask = 0;
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() & mask) out->push_back(o);
      return true;
    }
  };

  void Queries() {
    for (size_t i = 0; i < characters.size(); ++i) positions[i] = At(characters[i]);
    for (int q = 0; q < kOverlaps; ++q) {
      const bool harvest = q < 10;
      const float r = harvest ? 2.5f : 4.0f;
      const eng::Vec3 c = QuerySpot(q, step, positions);
      found.clear();
      AabbCollector cb;
      cb.mask = harvest ? kHarvest : kEnemy;
      cb.out = &found;
      broadphase.aabbTest(btVector3(c.x - r, c.y - r, c.z - r), btVector3(c.x + r, c.y + r, c.z + r), cb);
      answers += found.size();
    }
    auto line = [&](const eng::Vec3& a, const eng::Vec3& b, int mask) {
      btVector3 from(a.x, a.y, a.z), to(b.x, b.y, b.z);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      cb.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
      cb.m_collisionFilterMask = mask;
      world.rayTest(from, to, cb);
      return cb.hasHit();
    };
    for (int r = 0; r < kRays - 2; ++r) {
      const eng::Vec3 from = positions[static_cast<size_t>(r % (kWorkers + 1))] + eng::Vec3(0, 1, 0);
      const eng::Vec3 to = positions[static_cast<size_t>(kWorkers + 1 + (r * 13 + static_cast<int>(step)) % 50)] + eng::Vec3(0, 1, 0);
      answers += line(from, to, kHarvest) ? 1u : 0u;
    }
    const eng::Vec3 a = positions[0] + eng::Vec3(0, 1, 0);
    answers += line(a, a + Heading(0, step) * 2.0f, kWall) ? 1u : 0u;
    const eng::Vec3 o = positions[0] + eng::Vec3(0, 30, -30);
    const eng::Vec3 e = o + eng::Normalize(eng::Vec3(0.05f, -1.0f, 1.0f)) * 100000.0f;
    btCollisionWorld::AllHitsRayResultCallback all(btVector3(o.x, o.y, o.z), btVector3(e.x, e.y, e.z));
    world.rayTest(all.m_rayFromWorld, all.m_rayToWorld, all);
    answers += static_cast<size_t>(all.m_collisionObjects.size());
  }

  void Step() {
    Drive();
    world.stepSimulation(kStep, 0, kStep);
    // The least a game needs from a step: what stands in the boxes and what bumped into what.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      if ((m->getBody0()->getCollisionFlags() | m->getBody1()->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) ++stays;
      else ++contacts;
    }
    ++step;
  }
};

constexpr int kWarmSteps = 300;

void WarmOurs(OurWorld& w) {
  eng::Runtime::Get().Frame(0.0);  // Starts, so that the boxes hear their stays
  for (int i = 0; i < kWarmSteps; ++i) {
    w.Step();
    w.Queries();
  }
}
void WarmBare(BareWorld& w) {
  for (int i = 0; i < kWarmSteps; ++i) {
    w.Step();
    w.Queries();
  }
}

// Our step and queries; range(0) = 1: harvestables under cluster objects, 0: at the root.
void BM_BaseWorldStep_Ours(benchmark::State& state) {
  OurWorld w(state.range(0) != 0);
  WarmOurs(w);
  int staysBefore = 0;
  for (auto* b : w.boxes) staysBefore += b->stays;
  const uint64_t newBefore = bench_support::AllocationCount(), btBefore = bench_support::BulletAllocationCount();
  for (auto _ : state) {
    w.Step();
    w.Queries();
  }
  const double n = static_cast<double>(state.iterations());
  int stays = -staysBefore;
  for (auto* b : w.boxes) stays += b->stays;
  state.counters["new_per_step"] = static_cast<double>(bench_support::AllocationCount() - newBefore) / n;
  state.counters["bt_allocs_per_step"] = static_cast<double>(bench_support::BulletAllocationCount() - btBefore) / n;
  state.counters["box_stays_per_step"] = static_cast<double>(stays) / n;
  state.counters["answers_per_step"] = static_cast<double>(w.answers) / static_cast<double>(kWarmSteps + state.iterations());
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_BaseWorldStep_Ours)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_BaseWorldStep_Bare(benchmark::State& state) {
  BareWorld w;
  WarmBare(w);
  const int staysBefore = w.stays;
  const uint64_t newBefore = bench_support::AllocationCount(), btBefore = bench_support::BulletAllocationCount();
  for (auto _ : state) {
    w.Step();
    w.Queries();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["new_per_step"] = static_cast<double>(bench_support::AllocationCount() - newBefore) / n;
  state.counters["bt_allocs_per_step"] = static_cast<double>(bench_support::BulletAllocationCount() - btBefore) / n;
  state.counters["trigger_pairs_per_step"] = static_cast<double>(w.stays - staysBefore) / n;
  state.counters["answers_per_step"] = static_cast<double>(w.answers) / static_cast<double>(kWarmSteps + state.iterations());
}
BENCHMARK(BM_BaseWorldStep_Bare)->Unit(benchmark::kMicrosecond);

// Whole frames at 144 fps: the world driven from FixedUpdate, queries in Update, and every moving
// body drawn between its last two steps.
void BM_BaseWorldFrame144(benchmark::State& state) {
  struct Driver : eng::Component {
    OurWorld* world = nullptr;
    void FixedUpdate() override {
      world->Drive();
      ++world->step;
    }
    void Update() override { world->Queries(); }
  };
  OurWorld w(true);
  WarmOurs(w);
  eng::NewGameObject("Driver")->AddComponent<Driver>()->world = &w;
  for (int i = 0; i < 144; ++i) eng::Runtime::Get().Frame(1.0 / 144.0);
  const uint64_t newBefore = bench_support::AllocationCount();
  const uint64_t stepsBefore = w.step;
  for (auto _ : state) eng::Runtime::Get().Frame(1.0 / 144.0);
  const double n = static_cast<double>(state.iterations());
  state.counters["new_per_frame"] = static_cast<double>(bench_support::AllocationCount() - newBefore) / n;
  state.counters["steps_per_frame"] = static_cast<double>(w.step - stepsBefore) / n;
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_BaseWorldFrame144)->Unit(benchmark::kMicrosecond);

// Both worlds in turn within one run, step and queries timed apart.
void BM_BaseWorldStep_OursOverBare(benchmark::State& state) {
  OurWorld ours(true);
  WarmOurs(ours);
  BareWorld bare;
  WarmBare(bare);
  using Clock = std::chrono::steady_clock;
  double oursStep = 0, oursQuery = 0, bareStep = 0, bareQuery = 0;
  auto us = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); };
  for (auto _ : state) {
    auto t0 = Clock::now();
    ours.Step();
    auto t1 = Clock::now();
    ours.Queries();
    auto t2 = Clock::now();
    bare.Step();
    auto t3 = Clock::now();
    bare.Queries();
    auto t4 = Clock::now();
    oursStep += us(t0, t1);
    oursQuery += us(t1, t2);
    bareStep += us(t2, t3);
    bareQuery += us(t3, t4);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_step_us"] = oursStep / n;
  state.counters["bare_step_us"] = bareStep / n;
  state.counters["ours_query_us"] = oursQuery / n;
  state.counters["bare_query_us"] = bareQuery / n;
  state.counters["step_ratio"] = bareStep > 0 ? oursStep / bareStep : 0;
  state.counters["total_ratio"] = bareStep + bareQuery > 0 ? (oursStep + oursQuery) / (bareStep + bareQuery) : 0;
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_BaseWorldStep_OursOverBare)->Unit(benchmark::kMicrosecond);

}  // namespace
