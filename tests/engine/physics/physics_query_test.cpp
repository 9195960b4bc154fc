// Queries: rays, lines, sphere overlaps and sweeps, by layer mask, with the start-point and
// trigger rules, in an order that is the same on every run; and layers and ignored pairs in
// contacts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "physics_fixture.h"

namespace {

using physics_test::PhysicsTest;
using physics_test::Probe;

// Places colliders at known coordinates, runs queries against them and checks names, distances and
// normals worked out by hand. Many tests query straight after building, without a physics step, so
// new, moved, relabelled or disabled colliders have to be visible to queries at once. The later
// layer tests do step the world, because there the subject is contacts and not queries. Names
// turns either kind of result into object names, which lets order and content be compared
// together.
class PhysicsQuery : public PhysicsTest {
 protected:
  static std::vector<std::string> Names(const std::vector<eng::Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject()->name);
    return out;
  }
  static std::vector<std::string> Names(const std::vector<eng::RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject()->name);
    return out;
  }
  // The name has to be a defined layer: an unknown one looks up as -1, and that would be stored as
  // the object's layer.
  static void SetLayer(eng::GameObject* go, const char* layer) { go->layer = eng::LayerMask::NameToLayer(layer); }
};

TEST_F(PhysicsQuery, LayersAreLookedUpByName) {
  EXPECT_EQ(eng::LayerMask::NameToLayer("Default"), 0);
  const int enemy = eng::LayerMask::NameToLayer("Enemy");
  const int environment = eng::LayerMask::NameToLayer("Environment");
  ASSERT_GE(enemy, 0);
  ASSERT_GE(environment, 0);
  EXPECT_EQ(eng::LayerMask::LayerToName(enemy), "Enemy");
  EXPECT_EQ(eng::LayerMask::GetMask("Enemy", "Environment"), (1u << enemy) | (1u << environment));
  EXPECT_EQ(eng::LayerMask::NameToLayer("NoSuchLayer"), -1);
  // An unknown name adds no bit, so the mask still holds the names that were found.
  EXPECT_EQ(eng::LayerMask::GetMask("NoSuchLayer", "Enemy"), 1u << enemy);
  EXPECT_EQ(eng::LayerMask::LayerToName(40), "");
}

TEST_F(PhysicsQuery, RaycastFindsTheNearestHitWithItsPointNormalAndDistance) {
  // Along the ray, Near covers z 4 to 6, Far 9 to 11 and the trigger Zone 1.5 to 2.5. Zone is hit
  // first, and with triggers ignored the answer is Near at distance 4.
  Box("Near", eng::Vec3(0, 0, 5), eng::Vec3(2));
  Box("Far", eng::Vec3(0, 0, 10), eng::Vec3(2));
  Box("Zone", eng::Vec3(0, 0, 2), eng::Vec3(1), true);
  eng::Ray ray(eng::Vec3(0, 0, 0), eng::Vec3(0, 0, 1));
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject()->name, "Zone");  // triggers count unless told otherwise
  ASSERT_TRUE(eng::Physics::Raycast(ray, hit, eng::Physics::kInfinity, eng::Physics::kAllLayers,
                                    eng::QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "Near");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(glm::length(hit.point - eng::Vec3(0, 0, 4)), 0.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // A length of 1 ends before even Zone's front face at 1.5.
  EXPECT_FALSE(eng::Physics::Raycast(ray, hit, 1.0f));  // too short
  EXPECT_FALSE(eng::Physics::Raycast(eng::Vec3(0, 5, 0), eng::Vec3(0, 0, 1), 100.0f));
  EXPECT_FALSE(eng::Physics::Raycast(eng::Vec3(0), eng::Vec3(0), 100.0f));  // no direction
}

TEST_F(PhysicsQuery, RaysMeetEachShapeWhereItsSurfaceIs) {
  struct Case {
    const char* name;
    eng::GameObject* (*make)();
    eng::Vec3 from, dir;
    float distance;
    eng::Vec3 normal;
  };
  const Case cases[] = {
      {"sphere", [] { return Ball("S", eng::Vec3(0, 0, 5), 1.0f, false); }, eng::Vec3(0), eng::Vec3(0, 0, 1), 4.0f, eng::Vec3(0, 0, -1)},
      {"scaled sphere",
       [] {
         eng::GameObject* go = Ball("S", eng::Vec3(0, 0, 5), 0.5f, false);
         // Scale 2 turns radius 0.5 into 1, so the surface is met at 5 - 1 = 4, as for the
         // unscaled sphere of radius 1.
         go->transform()->localScale = eng::Vec3(2.0f);
         return go;
       },
       eng::Vec3(0), eng::Vec3(0, 0, 1), 4.0f, eng::Vec3(0, 0, -1)},
      {"turned box, on its edge",
       [] {
         eng::GameObject* go = Box("B", eng::Vec3(0, 0, 5), eng::Vec3(2));
         // Turned by 45 degrees, the box points an edge at the ray's origin, sqrt(2) in front of
         // its centre, at about z 3.586. The ray runs 0.3 to the side, where the slanted face lies
         // 0.3 further back, which gives about 3.886.
         go->transform()->SetEulerAngles(eng::Vec3(0, 45, 0));
         return go;
       },
       eng::Vec3(0.3f, 0, 0), eng::Vec3(0, 0, 1), 5.0f - std::sqrt(2.0f) + 0.3f, eng::Vec3(0.7071f, 0, -0.7071f)},
      {"capsule side",
       [] {
         eng::GameObject* go = eng::NewGameObject("C");
         go->transform()->localPosition = eng::Vec3(0, 0, 5);
         auto* c = go->AddComponent<eng::CapsuleCollider>();
         // The radius stays at its default of 0.5, so the side is met at 5 - 0.5 = 4.5. At height
         // 3 the straight part reaches 1.5 - 0.5 = 1 above the centre, which puts this ray right
         // where side and cap join.
         c->height = 3.0f;
         return go;
       },
       eng::Vec3(0, 1, 0), eng::Vec3(0, 0, 1), 4.5f, eng::Vec3(0, 0, -1)},
      {"capsule cap, straight down its axis",
       [] {
         eng::GameObject* go = eng::NewGameObject("C");
         go->transform()->localPosition = eng::Vec3(0, 0, 5);
         // Height includes the caps: the top is at y 1.5, which is 3.5 below the start at y 5.
         go->AddComponent<eng::CapsuleCollider>()->height = 3.0f;
         return go;
       },
       eng::Vec3(0, 5, 5), eng::Vec3(0, -1, 0), 3.5f, eng::Vec3(0, 1, 0)},
      {"capsule lying along x",
       [] {
         eng::GameObject* go = eng::NewGameObject("C");
         go->transform()->localPosition = eng::Vec3(0, 0, 5);
         auto* c = go->AddComponent<eng::CapsuleCollider>();
         // Direction 0 lays the capsule along x. With height 4 its near end is at x -2, which is 3
         // from the start at x -5.
         c->direction = 0;
         c->height = 4.0f;
         return go;
       },
       eng::Vec3(-5, 0, 5), eng::Vec3(1, 0, 0), 3.0f, eng::Vec3(-1, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty world, so an earlier shape cannot stand in front of the new
    // one.
    eng::Runtime::Get().Reset();
    eng::GameObject* target = c.make();
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(c.from, c.dir, hit));
    EXPECT_EQ(hit.gameObject(), target);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-3f);
    // This works because each dir in the table has length 1, so distance can be multiplied on
    // directly.
    EXPECT_NEAR(glm::length(hit.point - (c.from + c.dir * c.distance)), 0.0f, 1e-3f);
  }
}

TEST_F(PhysicsQuery, BoundsAreTheWorldBoxAroundTheShape) {
  eng::GameObject* go = eng::NewGameObject("Shapes");
  go->transform()->localPosition = eng::Vec3(1, 2, 3);
  go->transform()->SetEulerAngles(eng::Vec3(0, 45, 0));
  go->transform()->localScale = eng::Vec3(2, 1, 2);
  auto* box = go->AddComponent<eng::BoxCollider>();
  box->size = eng::Vec3(1, 1, 1);
  // The offset goes through the object's transform: y scale 1 and a turn about y leave (0, 1, 0)
  // as it is, so the box centre is (1, 2, 3) + (0, 1, 0) = (1, 3, 3).
  box->center = eng::Vec3(0, 1, 0);
  auto* sphere = go->AddComponent<eng::SphereCollider>();  // radius 0.5, scaled by the largest axis
  auto* capsule = go->AddComponent<eng::CapsuleCollider>();
  // Twice the radius of 1 equals the height of 2, so no straight part remains and the bounds are
  // those of a sphere of radius 1.
  capsule->direction = 1;  // upright: radius 0.5 x 2, height 2 x 1
  struct Case {
    const char* name;
    eng::Collider* collider;
    eng::Vec3 center, extents;
  };
  // Scaled, the box has half sizes of 1 in x and z; turned by 45 degrees, each of these axes
  // reaches cos 45 + sin 45 = sqrt(2).
  const float diag = std::sqrt(2.0f);
  const Case cases[] = {
      {"turned, scaled box off centre", box, eng::Vec3(1, 3, 3), eng::Vec3(diag, 0.5f, diag)},
      {"sphere", sphere, eng::Vec3(1, 2, 3), eng::Vec3(1.0f)},
      {"capsule with caps rounder than its height", capsule, eng::Vec3(1, 2, 3), eng::Vec3(1.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Bounds b = c.collider->bounds();
    EXPECT_NEAR(glm::length(b.center - c.center), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(b.extents - c.extents), 0.0f, 1e-4f);
  }
}

TEST_F(PhysicsQuery, LinesDoNotHitWhatContainsTheirStart) {
  Box("Tree", eng::Vec3(0, 1, 5), eng::Vec3(1, 2, 1));
  eng::GameObject* avatar = Box("Avatar", eng::Vec3(0, 1, 0), eng::Vec3(1, 2, 1));
  struct Case {
    const char* name;
    eng::Vec3 a, b;
    bool hit;
  };
  // The avatar covers z -0.5 to 0.5 and the tree 4.5 to 5.5. A line that starts inside a box
  // passes through that box but can still hit another one, and a line that ends inside a box does
  // hit it.
  const Case cases[] = {
      {"from inside the avatar, past the tree", eng::Vec3(0, 1, 0), eng::Vec3(0, 1, 10), true},
      {"from inside the avatar, short of the tree", eng::Vec3(0, 1, 0), eng::Vec3(0, 1, 4), false},
      {"from inside the tree outwards", eng::Vec3(0, 1, 5), eng::Vec3(0, 1, 7), false},
      {"over the top", eng::Vec3(0, 3, 0), eng::Vec3(0, 3, 10), false},
      {"into the avatar from outside", eng::Vec3(0, 1, -3), eng::Vec3(0, 1, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(eng::Physics::Linecast(c.a, c.b), c.hit);
  }
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Linecast(eng::Vec3(0, 1, 0), eng::Vec3(0, 1, 10), hit));
  EXPECT_EQ(hit.gameObject()->name, "Tree");
  (void)avatar;
}

TEST_F(PhysicsQuery, OverlapSphereSeesEachColliderOnceByLayerInCreationOrder) {
  // Two colliders on one object: results are per collider, so Ogre is expected twice, box before
  // sphere as they were added.
  eng::GameObject* body = eng::NewGameObject("Ogre");
  body->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
  body->AddComponent<eng::BoxCollider>();
  auto* head = body->AddComponent<eng::SphereCollider>();
  head->center = eng::Vec3(0, 1, 0);
  SetLayer(body, "Enemy");
  // Reaches in to x 0.7 and so overlaps the sphere of radius 1; the chest zone mirrors it, while
  // the far rock begins at 4.5.
  SetLayer(Box("Rock", eng::Vec3(1.2f, 0, 0), eng::Vec3(1)), "Environment");
  SetLayer(Box("Chest zone", eng::Vec3(-1.2f, 0, 0), eng::Vec3(1), true), "Environment");
  SetLayer(Box("Far rock", eng::Vec3(5, 0, 0), eng::Vec3(1)), "Environment");
  eng::GameObject* hidden = Box("Hidden", eng::Vec3(0, 0, 1), eng::Vec3(1));
  hidden->SetActive(false);
  eng::GameObject* off = Box("Off", eng::Vec3(0, 0, -1), eng::Vec3(1));
  off->GetComponent<eng::Collider>()->SetEnabled(false);

  std::vector<eng::Collider*> found;
  eng::Physics::OverlapSphere(eng::Vec3(0), 1.0f, found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"Ogre", "Ogre", "Rock", "Chest zone"}));
  EXPECT_EQ(found[0], body->GetComponent<eng::BoxCollider>());
  EXPECT_EQ(found[1], head);
  // The same vector is passed again with four entries in it; expecting just Rock shows that a
  // query replaces the old contents.
  eng::Physics::OverlapSphere(eng::Vec3(0), 1.0f, found, eng::LayerMask::GetMask("Environment"),
                              eng::QueryTriggerInteraction::Ignore);
  EXPECT_EQ(Names(found), std::vector<std::string>{"Rock"});
  // A layer change is seen by the very next query.
  SetLayer(body, "Environment");
  EXPECT_EQ(eng::Physics::OverlapSphere(eng::Vec3(0), 1.0f, eng::LayerMask::GetMask("Enemy")).size(), 0u);
  // Radius 0.2 touches only Ogre's box: the head sphere starts at y 0.5 and Rock at x 0.7.
  EXPECT_EQ(eng::Physics::OverlapSphere(eng::Vec3(0), 0.2f, eng::LayerMask::GetMask("Environment")).size(), 1u);
}

TEST_F(PhysicsQuery, ResultsComeInTheSameOrderOnEveryRun) {
  auto build = [] {
    // The x values are shuffled so that creation order differs from order by position, and a
    // result sorted by place would show up.
    const float xs[] = {3, -2, 0.5f, 4, -1, 2, -3, 1};
    for (int k = 0; k < 8; ++k) {
      Box("B" + std::to_string(k), eng::Vec3(xs[k], 0, 6), eng::Vec3(0.8f));
      // These stand along the test ray, from z 2 to 6.9, and numbers 0, 3 and 6 are triggers, so
      // both kinds are mixed in the results.
      Box("S" + std::to_string(k), eng::Vec3(0, 0, 2 + 0.7f * static_cast<float>(k)), eng::Vec3(0.4f), k % 3 == 0);
    }
    // Two colliders in the same place: the tie falls back to creation order.
    Box("Twin a", eng::Vec3(0, 0, 9), eng::Vec3(0.5f));
    Box("Twin b", eng::Vec3(0, 0, 9), eng::Vec3(0.5f));
  };
  std::vector<std::string> first, second, rayFirst, raySecond;
  for (int run = 0; run < 2; ++run) {
    eng::Runtime::Get().Reset();
    build();
    // One step in the first run and two in the second: the order must not depend on how long the
    // world has run.
    Steps(run + 1);
    auto& overlap = run == 0 ? first : second;
    auto& rays = run == 0 ? rayFirst : raySecond;
    overlap = Names(eng::Physics::OverlapSphere(eng::Vec3(0, 0, 6), 4.0f));
    rays = Names(eng::Physics::RaycastAll(eng::Ray(eng::Vec3(0, 0, -1), eng::Vec3(0, 0, 1))));
  }
  EXPECT_EQ(first, second);
  EXPECT_EQ(rayFirst, raySecond);
  ASSERT_FALSE(first.empty());
  // Overlaps in creation order; rays nearest first.
  EXPECT_EQ(first.front(), "B0");
  EXPECT_EQ(rayFirst.front(), "S0");
  ASSERT_GE(rayFirst.size(), 2u);
  EXPECT_EQ(rayFirst[rayFirst.size() - 2], "Twin a");
  EXPECT_EQ(rayFirst.back(), "Twin b");
  std::vector<eng::RaycastHit> hits;
  eng::Physics::RaycastAll(eng::Ray(eng::Vec3(0, 0, -1), eng::Vec3(0, 0, 1)), hits);
  // Less-or-equal, because the twins are hit at the same distance.
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
}

TEST_F(PhysicsQuery, LayerMatrixAndIgnoredPairsKeepBodiesApart) {
  struct Case {
    const char* name;
    void (*setup)(eng::GameObject* ground, eng::GameObject* ball);
    bool landed;
  };
  const Case cases[] = {
      {"nothing set", [](eng::GameObject*, eng::GameObject*) {}, true},
      {"layers that ignore each other",
       [](eng::GameObject* g, eng::GameObject* b) {
         SetLayer(g, "Environment");
         SetLayer(b, "Produce");
         eng::Physics::IgnoreLayerCollision(eng::LayerMask::NameToLayer("Environment"),
                                            eng::LayerMask::NameToLayer("Produce"));
       },
       false},
      {"ignored pair", [](eng::GameObject* g, eng::GameObject* b) { eng::Physics::IgnoreCollision(Col(g), Col(b)); }, false},
      {"ignored, then met again",
       [](eng::GameObject* g, eng::GameObject* b) {
         eng::Physics::IgnoreCollision(Col(g), Col(b));
         eng::Physics::IgnoreCollision(Col(g), Col(b), false);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Get().Reset();
    eng::GameObject* ground = Box("Ground", eng::Vec3(0, -0.5f, 0), eng::Vec3(20, 1, 20));
    eng::GameObject* ball = Ball("Ball", eng::Vec3(0, 1, 0));
    auto* probe = ball->AddComponent<Probe>();
    c.setup(ground, ball);
    Steps(40);
    // The ground's top is at y 0, so a landed ball of radius 0.5 rests near y 0.5, while one that
    // passes through is well below 0.4 after 40 steps.
    EXPECT_EQ(ball->transform()->position().y > 0.4f, c.landed);
    EXPECT_EQ(probe->Count("CollisionEnter"), c.landed ? 1 : 0);
    // Ignoring is about contacts: queries still see both.
    EXPECT_TRUE(eng::Physics::Raycast(eng::Vec3(0, 5, 0), eng::Vec3(0, -1, 0)));
    // Only a pair ignored by itself is reported here; layers that ignore each other do not count,
    // and passing false takes the pair off again.
    EXPECT_EQ(eng::Physics::GetIgnoreCollision(Col(ground), Col(ball)), std::string(c.name) == "ignored pair");
  }
}

TEST_F(PhysicsQuery, ALayerChangeTakesEffectAtTheNextStep) {
  eng::GameObject* ground = Box("Ground", eng::Vec3(0, -0.5f, 0), eng::Vec3(20, 1, 20));
  SetLayer(ground, "Environment");
  eng::GameObject* crate = Box("Crate", eng::Vec3(0, 0.5f, 0), eng::Vec3(1));
  crate->AddComponent<eng::Rigidbody>();
  // The crate is still on Default at this point, so the rule does not touch it yet and it rests
  // with its centre at 0.5.
  eng::Physics::IgnoreLayerCollision(eng::LayerMask::NameToLayer("Environment"), eng::LayerMask::NameToLayer("Produce"));
  Steps(20);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  SetLayer(crate, "Produce");  // the contact it rests on ends: it drops through
  Steps(20);
  EXPECT_LT(crate->transform()->position().y, 0.0f);
  SetLayer(crate, "Default");
  // Writing the transform has to move the body as well: from y 2 the crate falls and comes to rest
  // on the ground again.
  crate->transform()->localPosition = eng::Vec3(0, 2, 0);
  Steps(50);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsQuery, SphereCastSkipsWhatItStartsInAndFindsWhatItMeets) {
  Box("Start", eng::Vec3(0), eng::Vec3(1));
  Box("Wall", eng::Vec3(0, 0, 5), eng::Vec3(4, 4, 1));
  Box("Beside", eng::Vec3(1.2f, 0, 2.5f), eng::Vec3(0.5f));
  eng::RaycastHit hit;
  // The sphere begins overlapping Start, which is skipped. Distance is the travel of its centre:
  // the wall's face at z 4.5 less the radius of 0.5 gives 4.
  ASSERT_TRUE(eng::Physics::SphereCast(eng::Vec3(0), 0.5f, eng::Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.gameObject()->name, "Wall");
  EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
  // Beside begins at x 0.95, just within reach of radius 1 but out of reach of 0.5.
  ASSERT_TRUE(eng::Physics::SphereCast(eng::Vec3(0), 1.0f, eng::Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.gameObject()->name, "Beside");  // the fatter sphere brushes it first
  // The wall needs 4 units of travel, so a limit of 3 finds nothing.
  EXPECT_FALSE(eng::Physics::SphereCast(eng::Vec3(0), 0.5f, eng::Vec3(0, 0, 1), hit, 3.0f));
}

TEST_F(PhysicsQuery, TapsPickObjectsThroughTheCamera) {
  eng::GameObject* cam = eng::NewGameObject("Camera");
  cam->tag = "MainCamera";
  cam->transform()->localPosition = eng::Vec3(0, 10, -10);
  cam->transform()->LookAt(eng::Vec3(0));
  auto* camera = cam->AddComponent<eng::Camera>();
  eng::GameObject* crate = Box("Crate", eng::Vec3(0, 0.5f, 0), eng::Vec3(1));
  // Projects the crate's centre to the screen and casts back through that point, so the test holds
  // for any screen size. The camera looks at the origin, so the point is not the middle of the
  // view.
  eng::Vec3 screen = camera->WorldToScreenPoint(eng::Vec3(0, 0.5f, 0));
  std::vector<eng::RaycastHit> hits;
  eng::Physics::RaycastAll(camera->ScreenPointToRay(eng::Vec2(screen)), hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject(), crate);
  // A collider switched off (an object that cannot be selected) is not picked.
  Col(crate)->SetEnabled(false);
  EXPECT_EQ(eng::Physics::RaycastAll(camera->ScreenPointToRay(eng::Vec2(screen))).size(), 0u);
}

TEST_F(PhysicsQuery, ATeleportTakesTheBodysTriggersAlongAtOnce) {
  // A worker's pickup zone rides 2 up on its body; queries right after a teleport, before any
  // step, find it at the new place and no longer at the old one.
  eng::GameObject* worker = Ball("Worker", eng::Vec3(0), 0.5f, false);
  eng::GameObject* sensor = eng::NewGameObject("Zone", worker->transform());
  sensor->transform()->localPosition = eng::Vec3(0, 2, 0);
  auto* zone = sensor->AddComponent<eng::SphereCollider>();
  zone->isTrigger = true;
  zone->radius = 0.3f;
  Steps(1);
  std::vector<eng::Collider*> found;
  Body(worker)->SetPosition(eng::Vec3(20, 0, 0));
  EXPECT_EQ(eng::Physics::OverlapSphere(eng::Vec3(20, 2, 0), 0.1f, found), 1);
  EXPECT_EQ(Names(found), std::vector<std::string>{"Zone"});
  EXPECT_EQ(eng::Physics::OverlapSphere(eng::Vec3(0, 2, 0), 0.1f, found), 0);
  // Turned upside down: the zone swings below.
  Body(worker)->SetRotation(eng::EulerToQuat(eng::Vec3(180, 0, 0)));
  EXPECT_EQ(eng::Physics::OverlapSphere(eng::Vec3(20, -2, 0), 0.1f, found), 1);
  // Moved by hand, the body and its zone are found at the new place once the transforms are
  // pushed in.
  worker->transform()->localPosition = eng::Vec3(-20, 0, 0);
  eng::Physics::SyncTransforms();
  EXPECT_EQ(eng::Physics::OverlapSphere(eng::Vec3(-20, 0, 0), 0.1f, found), 1);
  EXPECT_EQ(eng::Physics::OverlapSphere(eng::Vec3(-20, -2, 0), 0.1f, found), 1);
  EXPECT_EQ(eng::Physics::OverlapSphere(eng::Vec3(20, 0, 0), 0.1f, found), 0);
  Body(worker)->SetPosition(eng::Vec3(20, 0, 0));
  // A zone taken off the body stays behind, static, and no longer follows it.
  sensor->transform()->SetParent(nullptr, true);
  Steps(1);
  Body(worker)->SetPosition(eng::Vec3(40, 0, 0));
  EXPECT_EQ(eng::Physics::OverlapSphere(eng::Vec3(20, -2, 0), 0.1f, found), 1);
  EXPECT_EQ(eng::Physics::OverlapSphere(eng::Vec3(40, -2, 0), 0.1f, found), 0);
}

TEST_F(PhysicsQuery, AFreedSlotServesTheNextColliderOrBodyAsItself) {
  // Slots let go are taken again by whatever comes in next, with its own shape and settings.
  Box("Ground", eng::Vec3(0, -5, 0), eng::Vec3(40, 1, 40));
  eng::GameObject* small = Box("Small", eng::Vec3(0), eng::Vec3(1));
  eng::GameObject* ball = Ball("Ball", eng::Vec3(10, 0, 0), 0.25f);
  Steps(1);
  Col(small)->SetEnabled(false);
  Body(ball)->SetEnabled(false);  // its collider stays, as scenery
  Steps(1);
  const float hung = ball->transform()->position().y;
  Box("Big", eng::Vec3(5, 0, 0), eng::Vec3(3));
  eng::GameObject* crate = Box("Crate", eng::Vec3(-10, 0, 0), eng::Vec3(1));
  crate->AddComponent<eng::Rigidbody>()->SetMass(4.0f);
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast(eng::Vec3(6.2f, 10, 0), eng::Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.gameObject()->name, "Big");
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  EXPECT_FALSE(eng::Physics::Raycast(eng::Vec3(0, 10, 0), eng::Vec3(0, -1, 0), hit, 12.0f));
  Col(small)->SetEnabled(true);
  ASSERT_TRUE(eng::Physics::Raycast(eng::Vec3(0, 10, 0), eng::Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.gameObject()->name, "Small");
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  EXPECT_FALSE(eng::Physics::Raycast(eng::Vec3(0.7f, 10, 0), eng::Vec3(0, -1, 0), hit, 12.0f));
  // The ball hangs as scenery; the crate falls and rests as a crate, then the ball as a ball.
  StepSeconds(2.0);
  EXPECT_EQ(ball->transform()->position().y, hung);
  EXPECT_NEAR(crate->transform()->position().y, -4.0f, 0.02f);
  EXPECT_NEAR(glm::length(Body(crate)->velocity()), 0.0f, 0.05f);
  Body(ball)->SetEnabled(true);
  StepSeconds(2.0);
  EXPECT_NEAR(ball->transform()->position().y, -4.25f, 0.02f);
  EXPECT_NEAR(ball->transform()->position().x, 10.0f, 0.02f);
}

TEST_F(PhysicsQuery, ABodyOnAFreedSlotIsNotReachedThroughItsLastLifeBeforeItIsTakenIn) {
  // The freed slot's last body had the shape of a collider whose slot has since served another
  // collider (and built that one's shape): settings written to the new body before its first step
  // must neither read that shape nor be lost.
  Box("Ground", eng::Vec3(0, -5, 0), eng::Vec3(40, 1, 40));
  eng::GameObject* crate = Box("Crate", eng::Vec3(0), eng::Vec3(1));
  crate->AddComponent<eng::Rigidbody>();
  Steps(1);
  eng::Destroy(crate);
  Steps(2);  // both slots freed
  eng::GameObject* marble = eng::NewGameObject("Marble");
  marble->transform()->localPosition = eng::Vec3(20, 0, 0);
  marble->AddComponent<eng::SphereCollider>()->radius = 0.3f;
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast(eng::Vec3(20, 10, 0), eng::Vec3(0, -1, 0), hit));  // takes the marble in
  eng::GameObject* ball = Ball("Ball", eng::Vec3(-10, 0, 0), 0.5f);
  Body(ball)->SetUseGravity(false);
  Body(ball)->SetDetectCollisions(false);
  Body(ball)->SetVelocity(eng::Vec3(2, 0, 0));
  Steps(1);
  EXPECT_NEAR(Body(ball)->velocity().x, 2.0f, 1e-4f);
  EXPECT_GT(ball->transform()->position().x, -10.0f);
}

}  // namespace
