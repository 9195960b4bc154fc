// The avatar's melee and ranged attacks and their projectile, on the real frame loop: when
// strikes and shots happen, who is struck, what is locked and when the lock goes, and how a shot
// flies, hits, sticks and comes back to its pool.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "common/skirmish_fixture.h"
#include "engine/core/live.h"
#include "engine/core/time.h"
#include "game/world/attack_melee.h"
#include "game/world/attack_range.h"
#include "game/world/projectile_controller.h"

namespace {

using eng::Vec3;
using game::HPController;

// 1/64 s frames: intervals of 0.5 s and 0.25 s are whole frames, with no rounding in the timers.
constexpr double kDt = 1.0 / 64.0;

class PlayerAttackTest : public testing_support::SkirmishTest {
 protected:
  eng::GameObject* MakeAvatar(const Vec3& at = Vec3(0.0f)) {
    avatar = MakeCharacter("Avatar", at, "Player", 100, "Player");
    return avatar;
  }

  game::PlayerMeleeAttackController* AddMelee(int damage, float radius, float speed) {
    auto* melee = avatar->AddComponent<game::PlayerMeleeAttackController>();
    melee->MeleeAttackDamage = damage;
    melee->MeleeAttackRadius = radius;
    melee->MeleeAttackSpeed = speed;
    melee->onAttack.Add([this](HPController* hp) { struck.push_back({eng::Time::time, hp}); });
    return melee;
  }

  static std::shared_ptr<const eng::Prefab> Arrow(bool stick, float autoDestroy = 3.0f) {
    return std::make_shared<const eng::Prefab>(eng::Prefab{"arrow", [stick, autoDestroy](eng::Transform* parent) {
      eng::GameObject* go = eng::NewGameObject("Arrow", parent);
      eng::GameObject* trail = eng::NewGameObject("Trail", go->transform());
      trail->transform()->localPosition = Vec3(0.0f, 0.0f, -0.5f);
      auto* shot = go->AddComponent<game::ProjectileController>();
      shot->StickToTarget = stick;
      shot->AutoDestroyAfter = autoDestroy;
      shot->DisableOnHit = {trail};
      return go;
    }});
  }

  game::PlayerRangeAttackController* AddRange(int damage, float radius, float speed,
                                              std::shared_ptr<const eng::Prefab> arrow = nullptr) {
    eng::GameObject* bow = eng::NewGameObject("Bow", avatar->transform());
    bow->transform()->localPosition = Vec3(0.0f, 1.5f, 0.0f);
    eng::GameObject* pivot = eng::NewGameObject("Pivot", bow->transform());
    pivot->transform()->localPosition = Vec3(0.0f, 0.0f, 0.5f);
    auto* range = avatar->AddComponent<game::PlayerRangeAttackController>();
    range->RangeAttackDamage = damage;
    range->RangeAttackRadius = radius;
    range->RangeAttackSpeed = speed;
    range->ProjectileSpeed = 1.0f;
    range->Rotate = bow->transform();
    range->ProjectileSpawnPivot = pivot->transform();
    range->ProjectilePrefab = arrow ? arrow : Arrow(false);
    range->onAttack.Add([this](HPController* hp) { struck.push_back({eng::Time::time, hp}); });
    return range;
  }

  void Walk(const Vec3& direction) { avatar->GetComponent<game::NPCController>()->movementDirection = direction; }

  struct Strike {
    double time;
    HPController* target;
  };
  eng::GameObject* avatar = nullptr;
  std::vector<Strike> struck;
};

TEST_F(PlayerAttackTest, MeleeStrikesAtItsRateAndAtOnceWhenSomethingStepsIntoReach) {
  struct Row {
    const char* name;
    double enterAt;  // when the creature steps into reach (it waits far away until then)
    double until;
    std::vector<double> strikes;
  };
  // Speed 2: a strike, then 0.5 s of waiting, then the next on the following frame.
  const double next = 0.5 + kDt;
  const Row rows[] = {
      {"in reach from the start", 0.0, 1.2, {0.0, next, 2 * next}},
      {"steps in after a quiet stretch", 0.75, 1.5, {0.75, 0.75 + next}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    eng::Runtime::Get().Reset();
    AddSceneObjects();
    struck.clear();
    MakeAvatar();
    AddMelee(1, 2.0f, 2.0f);
    HPController* enemy = MakeEnemy(Vec3(30.0f, 0.0f, 0.0f));
    const double start = eng::Time::time;
    bool entered = false;
    while (eng::Time::time - start < row.until - 1e-9) {
      if (!entered && eng::Time::time - start >= row.enterAt - 1e-9) {
        Place(enemy->gameObject(), Vec3(1.5f, 0.0f, 0.0f));
        entered = true;
      }
      Step(1, kDt);
    }
    ASSERT_EQ(struck.size(), row.strikes.size());
    for (size_t i = 0; i < struck.size(); ++i)
      EXPECT_NEAR(struck[i].time - start, row.strikes[i] + kDt, 1e-6) << "strike " << i;
  }
}

TEST_F(PlayerAttackTest, MeleeStrikesEveryHostileCharacterInReachOnce) {
  MakeAvatar();
  AddMelee(7, 2.0f, 1.0f);
  HPController* a = MakeEnemy(Vec3(1.0f, 0.0f, 0.0f));
  HPController* b = MakeEnemy(Vec3(-1.0f, 0.0f, 1.0f));
  HPController* friendSide = MakeEnemy(Vec3(0.0f, 0.0f, 1.5f), 100, "Player");
  HPController* untagged = MakeEnemy(Vec3(0.0f, 0.0f, -1.5f), 100, "");
  HPController* far = MakeEnemy(Vec3(5.0f, 0.0f, 0.0f));
  // A second collider on a child: the character is still struck once.
  {
    eng::ConstructionScope scope;
    eng::GameObject* shield = eng::NewGameObject("Shield", a->transform());
    shield->layer = eng::LayerMask::NameToLayer("Enemy");
    shield->AddComponent<eng::SphereCollider>();
  }
  Step(1, kDt);
  EXPECT_EQ(a->GetCurrentHP(), 93);
  EXPECT_EQ(b->GetCurrentHP(), 93);
  EXPECT_EQ(untagged->GetCurrentHP(), 93);
  EXPECT_EQ(friendSide->GetCurrentHP(), 100);
  EXPECT_EQ(far->GetCurrentHP(), 100);
  EXPECT_EQ(struck.size(), 3u);

  // A dead avatar does not strike.
  avatar->GetComponent<HPController>()->Hit(1000, nullptr);
  StepSeconds(2.0, kDt);
  EXPECT_EQ(a->GetCurrentHP(), 93);
}

TEST_F(PlayerAttackTest, RangeShootsEveryIntervalAtItsLockAndWaitsAnIntervalAfterAnEmptySearch) {
  MakeAvatar();
  AddRange(5, 6.0f, 4.0f);  // an attempt every 0.25 s
  HPController* enemy = MakeEnemy(Vec3(30.0f, 0.0f, 0.0f));
  Step(1, kDt);  // an empty search at t = 0: the next one comes an interval later
  Place(enemy->gameObject(), Vec3(4.0f, 0.0f, 0.0f));
  const double start = eng::Time::time;
  StepSeconds(1.0, kDt);
  ASSERT_GE(struck.size(), 3u);
  EXPECT_NEAR(struck[0].time - start, 0.25, 2 * kDt);  // not at once, unlike the melee strike
  for (size_t i = 1; i < struck.size(); ++i) EXPECT_NEAR(struck[i].time - struck[i - 1].time, 0.25 + kDt, 1e-6);
}

TEST_F(PlayerAttackTest, RangeAcquiresInTheWalkingConeOnlyAndNotBehindATree) {
  struct Row {
    const char* name;
    Vec3 walking;
    bool tree;
    bool ignoreHarvestable;
    bool locks;
  };
  const Row rows[] = {
      {"walking east, enemy north", Vec3(1, 0, 0), false, false, false},
      {"standing, enemy north", Vec3(0.0f), false, false, true},
      {"walking 60 degrees off", glm::normalize(Vec3(1.732f, 0, 1)), false, false, false},
      {"walking north, 30 degrees off", glm::normalize(Vec3(0.577f, 0, 1)), false, false, true},
      {"standing, tree between", Vec3(0.0f), true, false, false},
      {"standing, tree between, ignored", Vec3(0.0f), true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    eng::Runtime::Get().Reset();
    AddSceneObjects();
    MakeAvatar();
    auto* range = AddRange(5, 6.0f, 4.0f);
    range->IgnoreHarvestable = row.ignoreHarvestable;
    HPController* enemy = MakeEnemy(Vec3(0.0f, 0.0f, 4.0f));
    if (row.tree) {
      eng::ConstructionScope scope;
      eng::GameObject* tree = eng::NewGameObject("Tree");
      tree->layer = eng::LayerMask::NameToLayer("Harvestable");
      tree->transform()->SetPosition(Vec3(0.0f, 1.0f, 2.0f));
      tree->AddComponent<eng::BoxCollider>();
    }
    Walk(row.walking);
    Step(1, kDt);
    EXPECT_EQ(range->LockedTarget() == enemy, row.locks);
  }
}

TEST_F(PlayerAttackTest, RangeLockFollowsInYawUntilTooFarHiddenOrDead) {
  MakeAvatar();
  auto* range = AddRange(1, 4.0f, 4.0f);
  HPController* enemy = MakeEnemy(Vec3(3.0f, 0.0f, 0.0f));
  Step(1, kDt);
  ASSERT_EQ(range->LockedTarget(), enemy);

  const float reach = 4.0f * std::sqrt(1.75f);
  struct Row {
    Vec3 at;
    bool locked;
  };
  // Held beyond the acquisition radius (and outside the cone) up to the lock reach; height does not count.
  const Row walkAway[] = {{Vec3(0.0f, 3.0f, 4.5f), true}, {Vec3(-reach + 0.05f, 5.0f, 0.0f), true},
                          {Vec3(-reach - 0.05f, 0.0f, 0.0f), false}};
  Walk(Vec3(1, 0, 0));
  for (const Row& row : walkAway) {
    Place(enemy->gameObject(), row.at);
    Step(1, kDt);
    EXPECT_EQ(range->LockedTarget() == enemy, row.locked) << row.at.x << "," << row.at.z;
    if (row.locked) {
      const Vec3 forward = range->Rotate->forward();
      EXPECT_NEAR(forward.y, 0.0f, 1e-4f);  // yaw only
      EXPECT_GT(glm::dot(forward, glm::normalize(Vec3(row.at.x, 0.0f, row.at.z))), 0.999f);
    }
  }
  EXPECT_NEAR(range->Rotate->localEulerAngles().y, range->startingRotation.y, 1e-3f);  // back to rest

  // Hidden alive, or killed: dropped.
  Walk(Vec3(0.0f));
  Place(enemy->gameObject(), Vec3(2.0f, 0.0f, 0.0f));
  StepSeconds(0.3, kDt);
  ASSERT_EQ(range->LockedTarget(), enemy);
  enemy->gameObject()->SetActive(false);
  Step(1, kDt);
  EXPECT_EQ(range->LockedTarget(), nullptr);
  enemy->gameObject()->SetActive(true);
  StepSeconds(0.3, kDt);
  ASSERT_EQ(range->LockedTarget(), enemy);
  enemy->Hit(1000, nullptr);
  Step(1, kDt);
  EXPECT_EQ(range->LockedTarget(), nullptr);
}

TEST_F(PlayerAttackTest, ProjectileTakesTheSameTimeAtAnyDistanceAndHitsOnArrival) {
  for (float distance : {3.0f, 5.5f}) {
    SCOPED_TRACE(distance);
    eng::Runtime::Get().Reset();
    AddSceneObjects();
    MakeAvatar();
    auto* range = AddRange(9, 6.0f, 0.5f);
    range->ProjectileSpeed = 2.0f;  // the pivot is |(0, 1.5, 0.5)| from the avatar: a flight of 0.79 s
    HPController* enemy = MakeEnemy(Vec3(distance, 0.0f, 0.0f));
    Step(1, kDt);
    auto shots = eng::Live<game::ProjectileController>();
    ASSERT_FALSE(shots.empty());
    game::ProjectileController* shot = shots.front();
    const float flight = std::sqrt(1.5f * 1.5f + 0.5f * 0.5f) / 2.0f;
    EXPECT_NEAR(shot->FlightDuration(), flight, 1e-5f);
    StepSeconds(flight - 0.05, kDt);
    EXPECT_EQ(enemy->GetCurrentHP(), 100);
    EXPECT_TRUE(shot->IsFlying());
    StepSeconds(0.1, kDt);
    EXPECT_EQ(enemy->GetCurrentHP(), 91);
    EXPECT_FALSE(shot->gameObject()->activeSelf());  // back in the pool
  }
}

TEST_F(PlayerAttackTest, ProjectileAtATargetThatDiesInFlightDealsNothing) {
  MakeAvatar();
  auto* range = AddRange(9, 6.0f, 0.5f);
  range->ProjectileSpeed = 1.0f;
  HPController* enemy = MakeEnemy(Vec3(3.0f, 0.0f, 0.0f), 10);
  HPController* other = MakeEnemy(Vec3(-30.0f, 0.0f, 0.0f), 10);
  Step(1, kDt);
  game::ProjectileController* shot = eng::Live<game::ProjectileController>().front();
  enemy->Hit(10, nullptr);
  Step(1, kDt);
  EXPECT_FALSE(shot->gameObject()->activeSelf());
  EXPECT_FALSE(shot->IsFlying());
  EXPECT_EQ(other->GetCurrentHP(), 10);
}

TEST_F(PlayerAttackTest, StuckProjectileRidesInTheHipThenGoesBackToThePoolAndIsReused) {
  MakeAvatar();
  auto* range = AddRange(1, 6.0f, 0.25f, Arrow(true, 2.0f));  // one shot every 4 s
  HPController* enemy = MakeEnemy(Vec3(3.0f, 0.0f, 0.0f));
  eng::GameObject* hip = eng::NewGameObject("Hip", enemy->transform());
  hip->transform()->localPosition = Vec3(0.0f, 1.0f, 0.0f);
  enemy->GetComponent<game::NPCController>()->HipTransform = hip->transform();
  Step(1, kDt);
  game::ProjectileController* shot = eng::Live<game::ProjectileController>().front();
  eng::GameObject* trail = shot->DisableOnHit.front().Get();
  StepSeconds(1.7, kDt);  // arrived (flight ≈ 1.58 s)
  ASSERT_TRUE(shot->IsStuck());
  EXPECT_EQ(shot->StuckIn(), hip->transform());
  EXPECT_EQ(trail->transform()->parent(), nullptr);  // let go where it was
  Place(enemy->gameObject(), Vec3(4.0f, 0.0f, 1.0f));
  Step(1, kDt);
  EXPECT_NEAR(glm::length(shot->transform()->position() - Vec3(4.0f, 1.0f, 1.0f)), 0.0f, 1e-4f);
  StepSeconds(1.0, kDt);
  EXPECT_FALSE(trail->activeSelf());  // hidden a second after the hit
  StepSeconds(1.0, kDt);
  EXPECT_FALSE(shot->gameObject()->activeSelf());  // its few seconds are over
  EXPECT_EQ(shot->StuckIn(), nullptr);

  StepSeconds(1.0, kDt);  // the next shot takes the pooled one, trail and all
  EXPECT_TRUE(shot->IsFlying());
  EXPECT_EQ(trail->transform()->parent(), shot->transform());
  EXPECT_TRUE(trail->activeSelf());
  size_t count = 0;
  for (auto* p : eng::Live<game::ProjectileController>(eng::Liveness::Awake)) count += p != nullptr;
  EXPECT_EQ(count, 1u);
  (void)range;
}

}  // namespace
