// Enemy units, their shields and the hero's answers: each unit kind's movement and attacks,
// shield stacks that break or cycle, ghosts that fade, shots on their arc, power scaling, and
// the hero's bolts, lifesteal and health boosts. Units are driven directly: a hero at x = 0,
// units placed to its right, glyphs struck through their shields.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "common/open_panel.h"
#include "engine/core/live.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/ghost_unit_controller.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hero_stat_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/melee_unit_controller.h"
#include "game/combat/range_unit_controller.h"
#include "game/combat/stacked_shield_units.h"
#include "game/combat/unit_projectile_controller.h"
#include "game/core/i_game_panel_controller.h"
#include "game/core/scene_cache.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_reader.h"

namespace {

using namespace game;

// A stand-in for any full-screen panel: registered, the fight freezes.
using testing_support::OpenPanel;

class UnitsTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    camera->orthographicSize = 10.0f;  // the whole field, x from about -5.6 to 5.6, on screen
    shieldPrefab = std::make_shared<const eng::Prefab>(eng::Prefab{"test_shield", [](eng::Transform* parent) {
      eng::GameObject* go = eng::NewGameObject("Shield", parent);
      auto* shield = go->AddComponent<GlyphShieldController>();
      shield->Shield = eng::NewGameObject("Backing", go->transform())->AddComponent<eng::SpriteRenderer>();
      shield->Sprite = eng::NewGameObject("Glyph", go->transform())->AddComponent<eng::SpriteRenderer>();
      return go;
    }});
    // Indices 0, 1 and 2 stand for "a", "b" and "c". BaseDamage keeps its default, from which a
    // plain strike takes 10 health; tests that need another figure set it themselves.
    for (const char* id : {"a", "b", "c"}) {
      auto glyph = std::make_shared<GlyphConfig>();
      glyph->Id = id;
      glyph->ShieldPrefab = shieldPrefab;
      glyphs.push_back(glyph);
    }
    hero = MakeHero();
  }

  // The pointer is borrowed: the fixture's list keeps the glyph alive.
  GlyphConfig* Glyph(size_t i) { return glyphs[i].get(); }

  // A unit of kind T at x with `hp`, set up as the level controller does, with the glyphs given.
  template <class T>
  T* Spawn(float x, int hp, const std::vector<size_t>& glyphIndices, std::function<void(T&)> setup = {}) {
    eng::Prefab prefab{"test_unit", [hp, setup](eng::Transform* parent) {
      eng::GameObject* go = eng::NewGameObject("Unit", parent);
      auto* health = go->AddComponent<HPController>();
      health->HP = hp;
      health->DestroyIfDead = true;
      T* unit = go->AddComponent<T>();
      unit->Damage = 5;
      // Runs while the prefab is being built, after the defaults and before Init() and
      // AssignGlyph(). A test can therefore override Damage, and a shield count or projectile is
      // in place by the time the unit is set up.
      if (setup) setup(*unit);
      return go;
    }};
    T* unit = eng::Instantiate(prefab, eng::Vec3(x, 0.0f, 10.0f), eng::QuatIdentity())->template GetComponent<T>();
    unit->Init();
    unit->TargetPosition = unit->transform()->position();
    // The order matters for units that stack shields: the first glyph given is the one in front.
    for (size_t i : glyphIndices) unit->AssignGlyph(Glyph(i));
    return unit;
  }

  static std::vector<std::string> ActiveIds() {
    std::vector<std::string> ids;
    for (GlyphShieldController* shield : eng::Live<GlyphShieldController>()) ids.push_back(*shield->GlpyhId());
    return ids;
  }
  // Every shield hears the glyph, as from the glyph reader.
  static void Trigger(const std::string& id, float score = 0.0f) {
    for (GlyphShieldController* shield : eng::FindObjectsOfType<GlyphShieldController>(true)) shield->GlyphTriggered(id, score);
  }
  int HeroHP() const { return hero->HPController->GetCurrentHP(); }

  std::shared_ptr<const eng::Prefab> shieldPrefab;
  std::vector<std::shared_ptr<GlyphConfig>> glyphs;
  HeroController* hero = nullptr;
};

TEST_F(UnitsTest, MeleeUnitsStepUntilTheNextStepWouldReachTheHeroThenLunge) {
  auto* unit = Spawn<MeleeUnitController>(10.0f, 50, {0});
  // Follows TargetPosition and not the transform, because a lunge carries the body closer to the
  // hero than the place where the unit stands.
  float closest = 10.0f;
  int strikes = 0;
  hero->HPController->onBeingHit.Add([&](HPController*, int, eng::GameObject* source) {
    EXPECT_EQ(source, unit->gameObject());
    ++strikes;
  });
  // Twelve seconds at 60 frames each. Steps of 1 from 10 to 3 take about seven one-second ticks,
  // which leaves time for at least four lunges.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    Step();
    closest = std::min(closest, unit->TargetPosition.x);
    EXPECT_GT(unit->transform()->position().x, 0.0f) << "a lunge stops short of the hero";
  }
  EXPECT_FLOAT_EQ(closest, 3.0f) << "a step to 3 leaves the hero out of reach; a step to 2 would not";
  EXPECT_TRUE(unit->IsInDamageDistance);
  EXPECT_GE(strikes, 4);
  // Each strike costs the unit's Damage of 5, so four strikes leave 80. A strike that was reported
  // without doing harm, or the reverse, breaks the sum.
  EXPECT_EQ(HeroHP(), 100 - 5 * strikes);
}

TEST_F(UnitsTest, NothingTicksWhileAPanelIsOpenOrTheHeroIsDead) {
  auto* unit = Spawn<MeleeUnitController>(10.0f, 50, {0});
  Step();  // its clock starts at its first frame
  OpenPanel panel;
  panel.Display();
  // Without the panel this would be time for about three ticks.
  StepSeconds(3.0);
  EXPECT_FLOAT_EQ(unit->transform()->position().x, 10.0f);
  panel.Close();
  StepSeconds(1.6);  // the tick, then its half-second step
  // One step and not several: the time spent under the panel is not made up afterwards.
  EXPECT_FLOAT_EQ(unit->TargetPosition.x, 9.0f);
  // Far more than the hero's 100 health, so this kills him.
  hero->HPController->Hit(1000, nullptr);
  StepSeconds(3.0);
  EXPECT_FLOAT_EQ(unit->TargetPosition.x, 9.0f);
}

TEST_F(UnitsTest, AUnitDestroyedMidLungeNeverStrikes) {
  // At 3 the hero is already in reach, so the first tick is a lunge and not a step.
  auto* unit = Spawn<MeleeUnitController>(3.0f, 50, {0});
  StepSeconds(1.05);  // the first tick starts a lunge of 0.2 s
  ASSERT_TRUE(unit->IsInDamageDistance);
  // Falls about 0.05 s into the lunge, before the blow. The second stepped afterwards is well past
  // the moment it would have landed.
  eng::Destroy(unit->gameObject());
  StepSeconds(1.0);
  EXPECT_EQ(HeroHP(), 100);
}

TEST_F(UnitsTest, RangeUnitsStandStillAndShootArcsThatHitOnLanding) {
  auto* unit = Spawn<RangeUnitController>(5.0f, 50, {0}, [](RangeUnitController& u) {
    u.ProjectilePefab = std::make_shared<const eng::Prefab>(eng::Prefab{"test_shot", [](eng::Transform* parent) {
      eng::GameObject* go = eng::NewGameObject("Shot", parent);
      go->AddComponent<UnitProjectileController>()->MovementTime = 1.0f;
      return go;
    }});
  });
  StepSeconds(1.05);
  std::vector<UnitProjectileController*> shots = eng::FindObjectsOfType<UnitProjectileController>();
  ASSERT_EQ(shots.size(), 1u);
  // A Ref and not a bare pointer, so the check after the next steps can tell whether the shot
  // still exists.
  eng::Ref<UnitProjectileController> shot = shots[0];
  StepSeconds(0.5);
  ASSERT_TRUE(shot);
  EXPECT_NEAR(shot->transform()->position().y, 0.5f + 5.0f, 0.3f) << "5 units above the line at mid-flight";
  EXPECT_EQ(HeroHP(), 100);
  StepSeconds(0.55);
  EXPECT_FALSE(shot->gameObject()->activeSelf()) << "landed: switched off until shot again";
  // The unit shoots about once a second and a shot flies for one. The first leaves at 1 s and
  // lands at 2 s, and the clock now stands at about 2.1 s.
  EXPECT_EQ(HeroHP(), 95);
  EXPECT_FLOAT_EQ(unit->transform()->position().x, 5.0f);
  // The second shot left while the first was still in the air; the third reuses the first.
  StepSeconds(1.0);
  EXPECT_EQ(HeroHP(), 90);
  EXPECT_TRUE(shot->gameObject()->activeSelf());
  // Three shots were fired but only two objects exist, counting any that are switched off.
  EXPECT_EQ(eng::FindObjectsOfType<UnitProjectileController>(true).size(), 2u);

  // A shot landing while a panel is open, or on a target that is gone, does nothing.
  OpenPanel panel;
  panel.Display();
  // The third shot left at about 3 s and is due at about 4 s, so it comes down while the panel is
  // still open.
  StepSeconds(1.5);
  panel.Close();
  EXPECT_EQ(HeroHP(), 90);

  auto flying = [] {
    for (UnitProjectileController* p : eng::FindObjectsOfType<UnitProjectileController>())
      if (p->isMoving) return p;
    // The cast gives both returns the same type; with a bare nullptr the lambda's return type
    // could not be deduced.
    return static_cast<UnitProjectileController*>(nullptr);
  };
  StepSeconds(1.1);
  // A plain pointer will do, as a landed shot is switched off and kept, so isMoving can still be
  // read after the landing.
  UnitProjectileController* inFlight = flying();
  ASSERT_NE(inFlight, nullptr);
  eng::Destroy(hero->gameObject());
  StepSeconds(1.2);
  EXPECT_FALSE(inFlight->isMoving) << "a shot whose target is gone lands quietly";
}

TEST_F(UnitsTest, EaseFastEndsRisesSteadilyFromZeroToOne) {
  EXPECT_FLOAT_EQ(UnitProjectileController::EaseFastEnds(0.0f), 0.0f);
  EXPECT_NEAR(UnitProjectileController::EaseFastEnds(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(UnitProjectileController::EaseFastEnds(1.0f), 1.0f, 1e-6f);
  float last = 0.0f;
  // A hundred even samples, each of which must be above the one before, so a flat stretch fails as
  // well as a dip.
  for (int i = 1; i <= 100; ++i) {
    const float e = UnitProjectileController::EaseFastEnds(static_cast<float>(i) / 100.0f);
    EXPECT_GT(e, last);
    last = e;
  }
  // Ahead of the line at 0.1 and back on it at 0.5: the shot leaves quickly and slows towards the
  // middle of its flight.
  EXPECT_GT(UnitProjectileController::EaseFastEnds(0.1f), 0.1f) << "ahead of linear early on";
}

TEST_F(UnitsTest, ScalingKeepsAtLeastOneDamageAndOneHP) {
  struct Case {
    int damage, hp;
    float scale;
    int expectedDamage, expectedHP;
  };
  // The last row needs the lower limit: 3 x 0.01 is 0.03 and 20 x 0.01 is 0.2, which would both
  // come out as 0 without it. The second row scales up, 10 x 1.5 to 15.
  const Case cases[] = {{1, 10, 0.5f, 1, 5}, {10, 10, 1.5f, 15, 15}, {4, 1, 0.5f, 2, 1}, {3, 20, 0.01f, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.damage) + "/" + std::to_string(c.hp) + " x " + std::to_string(c.scale));
    // The setup replaces the default Damage of 5. Capturing the case by reference is fine, since
    // the prefab is built before Spawn() returns.
    auto* unit = Spawn<MeleeUnitController>(10.0f, c.hp, {}, [&](MeleeUnitController& u) { u.Damage = c.damage; });
    unit->ScalePower(c.scale);
    EXPECT_EQ(unit->Damage, c.expectedDamage);
    EXPECT_EQ(unit->HPController->GetCurrentHP(), c.expectedHP);
    EXPECT_EQ(unit->HPController->GetCurrentMaxHP(), c.expectedHP);
  }
}

TEST_F(UnitsTest, AGlyphStrikesEveryActiveShieldBearingItAndTheHeroAnswersEach) {
  auto* first = Spawn<MeleeUnitController>(4.0f, 100, {0});
  auto* second = Spawn<MeleeUnitController>(5.0f, 100, {0});
  auto* other = Spawn<MeleeUnitController>(6.0f, 100, {1});
  hero->Projectile = std::make_shared<const eng::Prefab>(
      eng::Prefab{"test_bolt", [](eng::Transform* parent) { return eng::NewGameObject("Bolt", parent); }});
  std::vector<std::pair<UnitController*, int>> hits;
  // The event is static and outlives the test, while the listener writes to a local. It must be
  // removed before the end, so keep the checks in between to EXPECT: a failing ASSERT would return
  // before the Remove.
  const eng::ListenerToken token = GlyphShieldController::onShieldHit.Add(
      [&](UnitController* unit, int damage, GlyphConfig*, float) { hits.emplace_back(unit, damage); });

  Glyph(0)->MaxConfidence = 10.0f;
  Trigger("a", 2.0f);
  Trigger("a", 10.0f);  // perfect: twice the damage
  EXPECT_EQ(first->HPController->GetCurrentHP(), 100 - 10 - 20);
  EXPECT_EQ(second->HPController->GetCurrentHP(), 100 - 10 - 20);
  EXPECT_EQ(other->HPController->GetCurrentHP(), 100);
  // Strikes come trigger by trigger and, within one, in the order the units were made. The third
  // unit bears "b" and does not appear.
  EXPECT_EQ(hits, (std::vector<std::pair<UnitController*, int>>{{first, 10}, {second, 10}, {first, 20}, {second, 20}}));
  int bolts = 0;
  // No frame has been stepped since the strikes, so the bolts are still there to be counted: two
  // shields times two triggers.
  for (eng::Transform* t : eng::FindObjectsOfType<eng::Transform>())
    if (t->gameObject()->name == "Bolt") ++bolts;
  EXPECT_EQ(bolts, 4) << "a bolt flies per struck shield";
  GlyphShieldController::onShieldHit.Remove(token);
}

TEST_F(UnitsTest, ShieldsHearTheGlyphReaderUntilTheyAreGone) {
  GlyphReader* reader = eng::NewGameObject("Reader")->AddComponent<GlyphReader>();
  auto* first = Spawn<MeleeUnitController>(4.0f, 100, {0});
  auto* second = Spawn<MeleeUnitController>(5.0f, 100, {1});
  reader->OnGlyphTriggered("a", 0.0f);
  EXPECT_EQ(first->HPController->GetCurrentHP(), 90);
  EXPECT_EQ(second->HPController->GetCurrentHP(), 100);
  eng::Destroy(first->gameObject());
  // The frame lets the destruction take effect before the listeners are counted.
  Step();
  EXPECT_EQ(reader->OnGlyphTriggered.Count(), 1u) << "a destroyed shield stops listening";
  reader->OnGlyphTriggered("b", 0.0f);
  EXPECT_EQ(second->HPController->GetCurrentHP(), 90);
}

TEST_F(UnitsTest, ArmoredShieldsBreakOneAtATimeAsHealthFalls) {
  std::vector<eng::Ref<eng::GameObject>> pieces;
  auto* unit = Spawn<ArmoredUnitController>(10.0f, 90, {0, 1, 2}, [&](ArmoredUnitController& u) {
    u.Shields = 3;
    for (int i = 0; i < 2; ++i) u.ArmorPieces.emplace_back(eng::NewGameObject("Plate", u.transform()));
    // The test keeps Refs of its own, which turn false once the plates are destroyed, whatever the
    // unit does with its list.
    pieces = u.ArmorPieces;
  });
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"a"})) << "only the front shield can be struck";
  EXPECT_EQ(unit->totalShields, 3);

  struct Hit {
    size_t glyph;
    int damage;
    int shieldsLeft;
    const char* front;
  };
  // Health goes from 90 to 59, 20 and 10, against limits of 60 and 30. Each row strikes the glyph
  // that the row before it left in front.
  const Hit hits[] = {
      {0, 31, 2, "b"},  // 59 of 90 is below 2/3
      {1, 39, 1, "c"},  // 20: at or below 1/3, one more breaks
      {2, 10, 1, "c"},  // the last shield stays until the unit dies
  };
  for (const Hit& h : hits) {
    SCOPED_TRACE(h.damage);
    // Damage is set on the glyph that is in front at this point, just before it is struck.
    Glyph(h.glyph)->BaseDamage = h.damage;
    Trigger(Glyph(h.glyph)->Id);
    Step();
    EXPECT_EQ(unit->shields.size(), static_cast<size_t>(h.shieldsLeft));
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{h.front}));
  }
  EXPECT_FALSE(pieces[0]);
  EXPECT_FALSE(pieces[1]);
}

TEST_F(UnitsTest, ADeepHitBreaksOnlyOneArmoredShield) {
  auto* unit = Spawn<ArmoredUnitController>(10.0f, 90, {0, 1, 2}, [](ArmoredUnitController& u) { u.Shields = 3; });
  // 90 - 70 leaves 20, below both limits of 60 and 30 at once, yet a hit may break just one
  // shield.
  Glyph(0)->BaseDamage = 70;
  Trigger("a");
  Step();
  EXPECT_EQ(unit->shields.size(), 2u);
  // The smallest hit, down to 19, crosses no new limit, so the second break can only come from the
  // one already passed.
  Glyph(1)->BaseDamage = 1;
  Trigger("b");
  Step();
  EXPECT_EQ(unit->shields.size(), 1u) << "the next hit breaks the one the deep hit skipped";
}

TEST_F(UnitsTest, CycleShieldsBringTheNextGlyphForwardOnEveryHit) {
  auto* unit = Spawn<CycleUnitController>(10.0f, 100, {0, 1, 2}, [](CycleUnitController& u) { u.Shields = 3; });
  const char* fronts[] = {"a", "b", "c", "a"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{fronts[i]}));
    for (const char* id : {"a", "b", "c"})
      if (std::string(id) != fronts[i]) Trigger(id);  // the hidden glyphs are not struck
    // Read before this round's own hit, so round i has seen i strikes of 10: 100, 90, 80, 70.
    EXPECT_EQ(unit->HPController->GetCurrentHP(), 100 - 10 * i);
    Trigger(fronts[i]);
  }
  // Four hits and none of the shields is lost; they only change places.
  EXPECT_EQ(unit->shields.size(), 3u);
}

TEST_F(UnitsTest, GhostsFadeOnTheirOwnRhythmAndCannotBeStruckWhileFaded) {
  eng::SpriteRenderer* body = nullptr;
  auto* ghost = Spawn<GhostUnitController>(30.0f, 100, {0}, [&](GhostUnitController& u) {
    body = eng::NewGameObject("Body", u.transform())->AddComponent<eng::SpriteRenderer>();
    u.BodySprites.emplace_back(body);
  });
  // Faded on one tick in three: the first, the fourth and the seventh.
  const bool expected[] = {false, true, true, false, true, true, false};
  for (bool visible : expected) {
    // Ticked by hand with no frames stepped, so the rhythm is counted in ticks and the clock plays
    // no part.
    ghost->Tick();
    EXPECT_EQ(ghost->isVisible, visible);
    EXPECT_FLOAT_EQ(body->color.a, visible ? 1.0f : 0.4f);
    EXPECT_EQ(ActiveIds().size(), visible ? 1u : 0u);
    const int before = ghost->HPController->GetCurrentHP();
    Trigger("a");
    EXPECT_EQ(ghost->HPController->GetCurrentHP(), visible ? before - 10 : before);
  }
}

// Turning invisible, a ghost's shield stops counting at once but fades out over a moment rather
// than vanishing under a stroke being drawn; turning visible, it is back at once and fades in.
TEST_F(UnitsTest, AGhostsShieldFadesOutInsteadOfVanishing) {
  auto* ghost = Spawn<GhostUnitController>(30.0f, 100, {0});
  GlyphShieldController* shield = ghost->shield.Get();
  ASSERT_TRUE(shield && shield->Sprite);
  ghost->Tick();  // invisible
  ASSERT_FALSE(ghost->isVisible);
  EXPECT_TRUE(ActiveIds().empty());
  StepSeconds(GhostUnitController::kShieldFadeTime * 0.5);
  EXPECT_TRUE(shield->gameObject()->activeSelf()) << "still fading";
  EXPECT_GT(shield->Sprite->color.a, 0.1f);
  EXPECT_LT(shield->Sprite->color.a, 0.9f);
  StepSeconds(GhostUnitController::kShieldFadeTime);
  EXPECT_FALSE(shield->gameObject()->activeSelf());
  ghost->Tick();  // visible again
  ASSERT_TRUE(ghost->isVisible);
  EXPECT_TRUE(shield->gameObject()->activeSelf());
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"a"}));
  StepSeconds(GhostUnitController::kShieldFadeTime + 0.1);
  EXPECT_FLOAT_EQ(shield->Sprite->color.a, 1.0f);
}

TEST_F(UnitsTest, LifestealHealsAShareOfTheStrikeOnlyWhenHurt) {
  struct Case {
    int heroDamage, strike, expectedHP, healEffects;
  };
  // A tenth of 25 is 2.5 and heals 2, from 70 to 72. A tenth of 5 is 0.5 and still heals 1. At
  // full health there is neither healing nor effect.
  const Case cases[] = {{30, 25, 72, 1}, {30, 5, 71, 1}, {0, 25, 100, 0}};
  // Added once, outside the loop, because boosts add up and a second one would change the share.
  HeroStatController::Instance().AddTempBuff(HeroStat::Lifesteal, 0.1f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strike);
    hero->HPController->HealFull();
    if (c.heroDamage) hero->HPController->Hit(c.heroDamage, nullptr);
    // Set to zero after the healing and the hit above, so the count covers this case's strike
    // alone.
    combat_test::EffectsMade(kHealFx) = 0;
    auto* unit = Spawn<MeleeUnitController>(10.0f, 100, {0});
    Glyph(0)->BaseDamage = c.strike;
    Trigger("a");
    EXPECT_EQ(HeroHP(), c.expectedHP);
    EXPECT_EQ(combat_test::EffectsMade(kHealFx), c.healEffects);
    // The unit has to go before the next case, or its shield would answer "a" too and the hero
    // would heal twice.
    eng::Destroy(unit->gameObject());
    Step();
  }
}

TEST_F(UnitsTest, AHealthBoostRaisesTheMaximumAndGivesTheIncrease) {
  hero->HPController->Hit(60, nullptr);
  HeroStatController::Instance().AddPermBuff(HeroStat::HP, 0.1f);
  // 100 - 60 leaves 40, and the maximum's rise of 10 is given on top.
  EXPECT_EQ(HeroHP(), 50);
  EXPECT_EQ(hero->HPController->GetCurrentMaxHP(), 110);
  hero->HPController->HealFull();
  HeroStatController::Instance().AddTempBuff(HeroStat::HP, 0.1f);
  // Both boosts are taken from the base of 100, so two tenths make 120. Applied one on the other
  // they would make 121.
  EXPECT_EQ(HeroHP(), 120);
  EXPECT_EQ(hero->HPController->GetCurrentMaxHP(), 120);
}

}  // namespace
