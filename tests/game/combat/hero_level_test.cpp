// The hero's side of a level: coins for kills at the current wave's rate (the fractions of a
// raised rate carried from kill to kill), paid with or without a wallet display and even by a
// fallen hero; shots gone when the next wave is set; the walk home and full heal at the end of a
// level.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat_fixture.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hero_stat_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/level_controller.h"
#include "game/combat/melee_unit_controller.h"
#include "game/combat/unit_projectile_controller.h"
#include "game/core/player_data.h"
#include "game/data/glyph_config.h"

namespace {

using namespace game;

class HeroLevelTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    camera->orthographicSize = 10.0f;
    // A level controller that never starts its level (it wakes disabled, so its Start never
    // runs): the test sets the record it plays.
    {
      eng::ConstructionScope scope;
      eng::NewGameObject("Level")->AddComponent<LevelController>()->SetEnabled(false);
    }
    level = LevelController::Instance();
    ASSERT_NE(level, nullptr);
    WaveData wave;
    wave.ScDropAmountPerKill = 3;
    level->LevelData.WaveData = {wave};

    hero = MakeHero();

    glyph = std::make_shared<GlyphConfig>();
    glyph->Id = "a";
    glyph->BaseDamage = 10;
    glyph->ShieldPrefab = std::make_shared<const eng::Prefab>(eng::Prefab{"test_shield", [](eng::Transform* parent) {
      eng::GameObject* go = eng::NewGameObject("Shield", parent);
      go->AddComponent<GlyphShieldController>();
      return go;
    }});
  }

  MeleeUnitController* Unit(int hp) {
    eng::Prefab prefab{"test_unit", [hp](eng::Transform* parent) {
      eng::GameObject* go = eng::NewGameObject("Unit", parent);
      auto* health = go->AddComponent<HPController>();
      health->HP = hp;
      health->DestroyIfDead = true;
      go->AddComponent<MeleeUnitController>();
      return go;
    }};
    auto* unit = eng::Instantiate(prefab, eng::Vec3(4.0f, 0.0f, 10.0f), eng::QuatIdentity())->GetComponent<MeleeUnitController>();
    unit->Init();
    // The unit gets a raw pointer; the fixture's shared_ptr keeps the glyph alive.
    unit->AssignGlyph(glyph.get());
    return unit;
  }

  static void Strike() {
    for (GlyphShieldController* shield : eng::FindObjectsOfType<GlyphShieldController>(true)) shield->GlyphTriggered("a", 0.0f);
  }

  LevelController* level = nullptr;
  HeroController* hero = nullptr;
  std::shared_ptr<GlyphConfig> glyph;
};

TEST_F(HeroLevelTest, KillsPayTheWavesRateRaisedByTheCoinStat) {
  struct Case {
    int perKill;
    float coinBuff;
    int unitHP;
    bool heroDead;
    int64_t expected;
  };
  const Case cases[] = {
      {3, 0.5f, 10, false, 4},   // 4.5: the half is owed to the next kill
      {3, 0.5f, 10, false, 5},   // 4.5 and the half carried
      {3, 0.0f, 25, false, 0},   // the unit survives: nothing
      {0, 0.5f, 10, false, 0},   // the wave pays nothing per kill
      {2, 0.0f, 10, true, 2},    // a fallen hero is still paid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perKill);
    level->LevelData.WaveData[0].ScDropAmountPerKill = c.perKill;
    HeroStatController::Instance().ResetTempBuffs();
    HeroStatController::Instance().AddTempBuff(HeroStat::Coin, c.coinBuff);
    hero->HPController->HealFull();
    if (c.heroDead) hero->HPController->Hit(100000, nullptr);
    const int64_t before = PlayerData::scWallet();
    MeleeUnitController* unit = Unit(c.unitHP);
    Strike();
    EXPECT_EQ(PlayerData::scWallet() - before, c.expected) << "no wallet display: paid without the burst";
    eng::Destroy(unit->gameObject());
    Step();
  }
}

TEST_F(HeroLevelTest, ShotsInFlightVanishWhenTheNextWaveIsSet) {
  eng::Prefab shotPrefab{"test_shot", [](eng::Transform* parent) {
    eng::GameObject* go = eng::NewGameObject("Shot", parent);
    go->AddComponent<UnitProjectileController>()->MovementTime = 5.0f;
    return go;
  }};
  eng::Ref<UnitProjectileController> shot =
      eng::Instantiate(shotPrefab, eng::Vec3(5.0f, 1.0f, 10.0f), eng::QuatIdentity())->GetComponent<UnitProjectileController>();
  shot->Shoot(hero->HPController.Get(), 7, nullptr);
  Step(10);
  level->onWaveSet(1);
  EXPECT_FALSE(shot->gameObject()->activeSelf());
  // Six seconds outlast the shot's full flight of 5, so a shot still alive would have landed and
  // left 93 HP.
  StepSeconds(6.0);
  EXPECT_EQ(hero->HPController->GetCurrentHP(), 100);
}

TEST_F(HeroLevelTest, AtTheEndOfALevelTheHeroWalksHomeHealed) {
  hero->transform()->SetPosition(eng::Vec3(3.0f, 0.0f, 10.0f));
  hero->HPController->Hit(70, nullptr);
  // The heal from 30 to 100 is checked before any time passes; the walk from x = 3 needs the steps
  // that follow.
  level->onLevelComplete();
  EXPECT_EQ(hero->HPController->GetCurrentHP(), 100);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(hero->transform()->position().x, 0.0f);
}

}  // namespace
