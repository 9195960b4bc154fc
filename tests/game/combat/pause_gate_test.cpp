// The fight holds still while a real full-screen panel is up: from Display(), through its delay,
// until it closes. Units do not tick, and a shot landing meanwhile does no damage.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat_fixture.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/melee_unit_controller.h"
#include "game/combat/range_unit_controller.h"
#include "game/combat/unit_projectile_controller.h"
#include "game/menus/level_overlays.h"

namespace {

using namespace game;

class PauseGateTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    camera->orthographicSize = 10.0f;
    eng::CreateEventSystem();
    hero = MakeHero();
    eng::ConstructionScope scope;
    eng::GameObject* root = eng::NewGameObject("Overlay");
    overlay = root->AddComponent<WaveCompleteOverlay>();
    overlay->Container = eng::NewGameObject("Container", root->transform());
    overlay->DisplayDelayTime = 0.5f;
    overlay->OverlayTime = 3.0f;
  }

  template <class T>
  T* Spawn(float x) {
    eng::Prefab prefab{"test_unit", [](eng::Transform* parent) {
      eng::GameObject* go = eng::NewGameObject("Unit", parent);
      go->AddComponent<HPController>()->HP = 50;
      go->AddComponent<T>()->Damage = 5;
      return go;
    }};
    T* unit = eng::Instantiate(prefab, eng::Vec3(x, 0.0f, 10.0f), eng::QuatIdentity())->template GetComponent<T>();
    unit->Init();
    unit->TargetPosition = unit->transform()->position();
    return unit;
  }
  int HeroHP() const { return hero->HPController->GetCurrentHP(); }

  HeroController* hero = nullptr;
  WaveCompleteOverlay* overlay = nullptr;
};

TEST_F(PauseGateTest, UnitsAndShotsHoldStillFromDisplayUntilThePanelCloses) {
  auto* walker = Spawn<MeleeUnitController>(10.0f);
  auto* shooter = Spawn<RangeUnitController>(5.0f);
  shooter->ProjectilePefab = std::make_shared<const eng::Prefab>(eng::Prefab{"test_shot", [](eng::Transform* parent) {
    eng::GameObject* go = eng::NewGameObject("Shot", parent);
    go->AddComponent<UnitProjectileController>()->MovementTime = 1.0f;
    return go;
  }});
  StepSeconds(1.6);  // the first tick's step is done; the shooter's shot lands at about 2 s
  ASSERT_EQ(eng::FindObjectsOfType<UnitProjectileController>().size(), 1u);

  const float stoodAt = walker->TargetPosition.x;
  overlay->Display();  // still waiting out its delay: the fight stops already
  StepSeconds(2.5);
  EXPECT_FLOAT_EQ(walker->TargetPosition.x, stoodAt);
  EXPECT_EQ(HeroHP(), 100) << "the shot landed while the overlay was up";
  EXPECT_TRUE(eng::FindObjectsOfType<UnitProjectileController>().empty());

  StepSeconds(1.0);  // the overlay closes itself 3 s after Display
  EXPECT_FALSE(overlay->IsDisplayed());
  StepSeconds(1.6);
  EXPECT_LT(walker->TargetPosition.x, stoodAt) << "the fight goes on once the overlay has closed";
}

}  // namespace
