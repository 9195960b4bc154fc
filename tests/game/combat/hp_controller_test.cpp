// Health: hits, deaths and their order, heals and revival, overrides, regeneration, the hit
// feedback throttle, and deaths by destruction during play versus a scene unload.
#include "game/combat/hp_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat_fixture.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"

namespace {

using game::HPController;

// Takes HPController through hits, heals, overrides, passing time and destruction. Character
// places one on the battlefield and subscribes to its events, which all write to a single log, so
// the tests can compare the order across different events as well as their number. The log is
// shared by every character of a test, and several tests clear it just before the step they
// examine. Regeneration and the effect throttle depend on game time, which the tests advance in
// steps.
class HPControllerTest : public combat_test::CombatTest {
 protected:
  // A character on screen with `hp` hit points; its events are written to `log`.
  HPController* Character(int hp, float x = 0.0f) {
    eng::GameObject* go = Thing("Character", x);
    auto* health = go->AddComponent<HPController>();
    health->OverrideHP(hp, true, true);  // added at run time, it woke before any HP was set
    health->onBeingHit.Add([this](HPController*, int damage, eng::GameObject*) { log.push_back("hit " + std::to_string(damage)); });
    // The suffixes tell whether the death came from destruction and whether the object was already
    // marked when the listener ran, which a plain "death" entry would hide.
    health->onDeathDelegate.Add([this](HPController* self, bool fromDestroy) {
      log.push_back(std::string("death") + (fromDestroy ? " (destroyed)" : "") +
                    (self->gameObject()->IsMarkedForDestroy() ? " marked" : ""));
    });
    health->OnDeath.Add([this] { log.push_back("OnDeath"); });
    health->onReviveDelegate.Add([this](HPController*) { log.push_back("revive"); });
    health->onHealFull.Add([this](HPController*) { log.push_back("heal full"); });
    return health;
  }
  std::vector<std::string> log;
};

TEST_F(HPControllerTest, HitsTakeHealthAndTheKillingHitRaisesOneDeath) {
  struct Case {
    std::vector<int> hits;
    int expectedHP;
    std::vector<std::string> expectedLog;
  };
  // In the third case 10 - 7 leaves 3 and the hit of 25 ends at 0, not -22. The killing hit writes
  // no "hit" entry, only the two death entries, with OnDeath first.
  const Case cases[] = {
      {{4}, 6, {"hit 4"}},
      {{10}, 0, {"OnDeath", "death"}},            // exactly the remaining HP kills
      {{7, 25}, 0, {"hit 7", "OnDeath", "death"}},  // an overshoot stops at 0
      {{12, 3, 3}, 0, {"OnDeath", "death"}},      // hits on the dead are ignored entirely
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.hits));
    log.clear();
    HPController* health = Character(10);
    for (int damage : c.hits) health->Hit(damage, nullptr);
    EXPECT_EQ(health->GetCurrentHP(), c.expectedHP);
    EXPECT_EQ(health->IsDead(), c.expectedHP == 0);
    EXPECT_EQ(log, c.expectedLog);
  }
}

TEST_F(HPControllerTest, DeathEventsRunBeforeTheObjectIsDestroyed) {
  HPController* health = Character(5);
  health->DestroyIfDead = true;
  // A Ref turns false once its object is gone, so it can still be tested after the step; a raw
  // pointer would dangle.
  eng::Ref<eng::GameObject> object = health->gameObject();
  health->Hit(5, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"OnDeath", "death"})) << "listeners saw an object not yet marked";
  EXPECT_TRUE(object->IsMarkedForDestroy());
  Step();
  EXPECT_FALSE(object) << "gone at the end of the frame";
  EXPECT_EQ(log.size(), 2u) << "a destroyed dead character raises nothing more";
}

TEST_F(HPControllerTest, HealingCapsAtTheMaximumAndHealFullRevives) {
  HPController* health = Character(20);
  health->Hit(15, nullptr);
  health->Heal(4);
  // 20 - 15 + 4 = 9; the heal of 100 that follows stops at the maximum of 20.
  EXPECT_EQ(health->GetCurrentHP(), 9);
  health->Heal(100);
  EXPECT_EQ(health->GetCurrentHP(), 20);

  health->Hit(20, nullptr);
  health->Heal(5);
  EXPECT_EQ(health->GetCurrentHP(), 0) << "the dead are not healed";
  log.clear();
  health->HealFull();
  EXPECT_EQ(health->GetCurrentHP(), 20);
  EXPECT_EQ(log, (std::vector<std::string>{"revive", "heal full"}));
  health->Revive();
  EXPECT_EQ(log.size(), 2u) << "only the dead revive";

  // This collider arrives after the controller woke, so the test covers one that did not exist at
  // wake-up.
  auto* collider = health->gameObject()->AddComponent<eng::BoxCollider>();
  health->Hit(20, nullptr);
  EXPECT_FALSE(collider->enabled()) << "the dead are not hit by queries or touched";
  health->HealFull();
  EXPECT_TRUE(collider->enabled());
}

TEST_F(HPControllerTest, OverridesMoveTheMaximumAndScaleFromTheBaseline) {
  struct Case {
    int damage;
    int newHP;
    bool overrideCurrent;
    int expectedCurrent, expectedMax;
  };
  // In the first case 100 - 40 = 60 stays below the new maximum and is kept; in the third the same
  // 60 exceeds 50 and is cut to it.
  const Case cases[] = {
      {40, 120, false, 60, 120},  // damaged: only the maximum rises
      {0, 120, false, 120, 120},  // at full health both move
      {40, 50, false, 50, 50},    // below the current HP: the current follows
      {40, 120, true, 120, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.damage) + " -> " + std::to_string(c.newHP));
    HPController* health = Character(100);
    if (c.damage) health->Hit(c.damage, nullptr);
    // With false as the last argument the baseline HP stays at 100, as checked below; Character
    // passes true to set it.
    health->OverrideHP(c.newHP, c.overrideCurrent, false);
    EXPECT_EQ(health->GetCurrentHP(), c.expectedCurrent);
    EXPECT_EQ(health->GetCurrentMaxHP(), c.expectedMax);
    EXPECT_EQ(health->HP, 100);
  }

  HPController* scaled = Character(10);
  scaled->OverrideHPPerc(1.5f, true);
  EXPECT_EQ(scaled->GetCurrentHP(), 15);
  EXPECT_EQ(scaled->GetCurrentMaxHP(), 15);
  // 10 * 2.0 = 20; scaling the current maximum instead would give 30, so repeated overrides do not
  // compound.
  scaled->OverrideHPPerc(2.0f, true);
  EXPECT_EQ(scaled->GetCurrentMaxHP(), 20) << "from the baseline, not from 15";
  EXPECT_EQ(scaled->HP, 10);

  HPController* empty = Character(0);
  EXPECT_EQ(empty->GetHPPerc(), 0.0f) << "a maximum of 0 reads as empty, not as a division by zero";
}

TEST_F(HPControllerTest, RegenerationStartsTenSecondsAfterTheLastHit) {
  // 1000 HP, so that 30 % a second is 5 HP a frame, above the floor of 1 a frame.
  HPController* health = Character(1000);
  health->RegenerateHP = true;
  health->Hit(500, nullptr);
  StepSeconds(9.9);
  EXPECT_EQ(health->GetCurrentHP(), 500);
  health->Hit(100, nullptr);  // a new hit restarts the wait
  StepSeconds(9.9);
  EXPECT_EQ(health->GetCurrentHP(), 400);
  // This is 11 seconds after the last hit: 10 of waiting and 1 of healing, 300 HP at 30 % of 1000.
  // The tolerance of 50 allows ten frames of 5 HP either way.
  StepSeconds(1.1);
  EXPECT_NEAR(health->GetCurrentHP(), 400 + 300, 50) << "30 % of the maximum per second";
  // Two more seconds would add about 600 to roughly 700, so this also checks that regeneration
  // stops at the maximum.
  StepSeconds(2.0);
  EXPECT_EQ(health->GetCurrentHP(), 1000);

  HPController* small = Character(10);
  small->RegenerateHP = true;
  // One HP is left. At 30 % of 10 a second, a frame is worth only 0.05 HP, so without the floor
  // three frames would add nothing whole.
  small->Hit(9, nullptr);
  StepSeconds(10.0);
  Step(3);
  EXPECT_GE(small->GetCurrentHP(), 3) << "at least 1 HP a frame";
  small->Hit(10, nullptr);
  // Longer than the 10 second wait, so a living character would have begun to heal.
  StepSeconds(12.0);
  EXPECT_EQ(small->GetCurrentHP(), 0) << "the dead do not regenerate";
}

TEST_F(HPControllerTest, HitEffectsAreThrottledButDamageNumbersAreNot) {
  HPController* health = Character(100);
  health->OnHitVFX = kHitFx;
  health->ShowDamageTextOnHit = true;
  StepSeconds(0.3);
  health->Hit(1, nullptr);
  EXPECT_EQ(combat_test::EffectsMade(kHitFx), 0) << "nothing in the first half second of the level";
  StepSeconds(0.4);
  // The hits fall at about 0.7, 0.83 and 0.96 seconds, all within half a second of the first, so
  // only one makes an effect. Each still shows a number: 3 here and 1 from the early hit make 4.
  for (int i = 0; i < 3; ++i) {
    health->Hit(1, nullptr);
    StepSeconds(0.13);
  }
  EXPECT_EQ(combat_test::EffectsMade(kHitFx), 1);
  EXPECT_EQ(damageNumbers(), 4);
  StepSeconds(0.2);
  health->Hit(1, nullptr);
  EXPECT_EQ(combat_test::EffectsMade(kHitFx), 2) << "again once half a second has passed";

  // At x = 40 the character is far outside the 2.8 units or so in view. The one hit also kills it,
  // so hit effect, death effect and number are all covered.
  HPController* offScreen = Character(100, 40.0f);
  offScreen->OnHitVFX = kHitFx;
  offScreen->ShowDamageTextOnHit = true;
  offScreen->OnDeathVFX = kDeathFx;
  offScreen->Hit(100, nullptr);
  EXPECT_EQ(combat_test::EffectsMade(kHitFx), 2);
  EXPECT_EQ(combat_test::EffectsMade(kDeathFx), 0);
  EXPECT_EQ(damageNumbers(), 5) << "nothing shows off screen";
}

TEST_F(HPControllerTest, DestroyingALivingCharacterDuringPlayIsADeathButAnUnloadIsNot) {
  HPController* living = Character(10);
  HPController* dead = Character(10);
  dead->Hit(10, nullptr);
  // Drops the entries from killing the second character, so whatever is logged next comes from the
  // two destructions.
  log.clear();
  eng::Destroy(living->gameObject());
  eng::Destroy(dead->gameObject());
  Step();
  // Only the living one dies here, and its listener finds the object already marked, unlike a
  // death by a hit.
  EXPECT_EQ(log, (std::vector<std::string>{"OnDeath", "death (destroyed) marked"}));

  log.clear();
  eng::SceneManager::Register("HpUnloadA", 990, [](eng::Scene&) {});
  eng::SceneManager::Register("HpUnloadB", 991, [](eng::Scene&) {});
  eng::Runtime::Get().LoadSceneNow(990);
  // Made after the first scene is loaded so that it belongs to that scene and goes when the second
  // replaces it.
  Character(10);
  eng::SceneManager::LoadScene(991);
  Step();
  EXPECT_TRUE(log.empty()) << "a scene unload raises nothing";
}

}  // namespace
