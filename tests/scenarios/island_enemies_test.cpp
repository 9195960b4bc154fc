// The island's creature packs in play: each locked pack's home lies beyond the land until the
// level that unlocks it, and inside from then on; an avatar that walks into a pack and falls
// comes back at the arrival with full health while the pack gives up and goes home; creatures
// waddle, lunge at each blow and topple when killed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/presentations.h"
#include "common/save_fixture.h"
#include "content/scenes/island_circle.h"
#include "content/scenes/island_inclusions.h"
#include "content/scenes/island_layout.h"
#include "content/scenes/island_scene.h"
#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/hp_controller.h"
#include "game/core/database.h"
#include "game/data/data_loader.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/attack_melee.h"
#include "game/world/attack_range.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/npc_enemy_controller.h"
#include "game/world/npc_controller.h"
#include "game/world/player_controller.h"

namespace {

using eng::Vec3;

class IslandPacks : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    testing_support::UseLocalServices();
    game::DialogPanelController::SetCompleted(content::kIslandWelcomeDialog, true, true);
  }
  static void Load() {
    eng::Runtime::Get().LoadSceneNow(eng::SceneManager::Find("Game_Base")->buildIndex);
    Step(2);
  }
  template <class F>
  static bool StepUntil(F done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Step();
    return done();
  }
  static float Reach(const eng::Component* c) {
    const Vec3 p = c->transform()->position();
    return std::hypot(p.x, p.z);
  }
  // The land's radius at a player level: the first land plus every level's growth up to it.
  static float LandRadius(int level) {
    float diameter = content::island::kFirstLandDiameter;
    for (int l = 1; l <= level; ++l)
      if (const game::LevelXPData* row = game::DataLoader::Instance().GetLevelXPData(l)) diameter += row->expandCircleBy;
    return diameter * 0.5f;
  }
};

TEST_F(IslandPacks, ALockedPacksHomeIsReachedByTheLandAtTheLevelThatUnlocksIt) {
  Load();
  int locked = 0;
  for (game::EnemyGroupController* group : eng::FindObjectsOfType<game::EnemyGroupController>()) {
    SCOPED_TRACE(group->gameObject()->name);
    if (group->UnlockAtLevel <= 0) continue;
    ++locked;
    EXPECT_GT(Reach(group), LandRadius(group->UnlockAtLevel - 1)) << "beyond the land while locked";
    EXPECT_LT(Reach(group), LandRadius(group->UnlockAtLevel)) << "inside once it can be fought";
    EXPECT_TRUE(group->HighlightAtLevel == -1 || group->HighlightAtLevel >= group->UnlockAtLevel);
  }
  EXPECT_GE(locked, 2);
}

TEST_F(IslandPacks, AnAvatarFallenToAPackComesBackAtTheArrivalAndThePackGoesHome) {
  // The whole island open, so the avatar may walk to the shore crabs.
  game::Database::Instance().SetData(std::string("saved_diameter_") + content::kBaseWorldScene, 400.0f, true);
  content::island::MarkIslandInclusionsSeen();  // seen long ago, not presented now
  testing_support::MarkStrandedWorkersMet();  // none of them is presented now
  Load();
  game::EnemyGroupController* crabs = nullptr;
  for (game::EnemyGroupController* group : eng::FindObjectsOfType<game::EnemyGroupController>())
    if (group->gameObject()->name == "CrabPack") crabs = group;
  ASSERT_NE(crabs, nullptr);
  crabs->Unlock();  // as from level 2, when the land reaches them
  game::PlayerController* first = game::PlayerController::Instance();
  ASSERT_NE(first, nullptr);
  first->HPController->OverrideHP(12, true, true);  // a few pinches' worth
  // It lands one blow and no more (its own swing and bow would clear the pack first).
  first->GetComponent<game::PlayerMeleeAttackController>()->SetEnabled(false);
  first->GetComponent<game::PlayerRangeAttackController>()->SetEnabled(false);
  const Vec3 home = crabs->transform()->position();
  first->GetComponent<eng::Rigidbody>()->SetPosition(home + Vec3(2.0f, 0.0f, 0.0f));
  first->transform()->SetPosition(home + Vec3(2.0f, 0.0f, 0.0f));
  ASSERT_TRUE(StepUntil([&] { return crabs->active; }, 60 * 5)) << "the pack shows as the camera comes";
  StepSeconds(0.5);  // grown in
  crabs->NPCEnemyControllers[0]->HPController->Hit(1, first->gameObject());

  ASSERT_TRUE(StepUntil([&] { return first->IsDead(); }, 60 * 15)) << "the pack fights back and wins";
  Step(2);
  EXPECT_TRUE(first->GetComponent<eng::Animator>()->IsInState("Death")) << "the explorer falls";
  bool struck = false;
  for (const auto& crab : crabs->NPCEnemyControllers) struck = struck || (crab && crab->IsAlive());
  EXPECT_TRUE(struck) << "a crab is still standing";

  ASSERT_TRUE(StepUntil([&] { return game::PlayerController::Instance() && game::PlayerController::Instance() != first; },
                        60 * 8))
      << "a new avatar after the fade";
  game::PlayerController* second = game::PlayerController::Instance();
  // Quiet too: the arrival is within bowshot of the shore, and a shot would start a new fight.
  second->GetComponent<game::PlayerMeleeAttackController>()->SetEnabled(false);
  second->GetComponent<game::PlayerRangeAttackController>()->SetEnabled(false);
  const Vec3 arrival(content::island::kArrival.centre.x, 0.0f, content::island::kArrival.centre.y);
  const Vec3 at = second->transform()->position();
  EXPECT_LT(std::hypot(at.x - arrival.x, at.z - arrival.z), 4.0f);
  const int full = second->HPController->GetCurrentHP();
  EXPECT_FALSE(second->IsDead());

  StepSeconds(6.0);
  EXPECT_EQ(second->HPController->GetCurrentHP(), full) << "nobody followed it to the arrival";
  for (const auto& crab : crabs->NPCEnemyControllers) {
    if (!crab || !crab->IsAlive()) continue;
    EXPECT_EQ(crab->CurrentState(), game::NPCEnemyController::State::Idle) << "the chase ended with the fall";
    EXPECT_LT(glm::length(crab->transform()->position() - crab->startPos), crabs->AggroDistance + 6.0f)
        << "back near home";
  }
}

TEST_F(IslandPacks, ACreatureWaddlesLungesAtEachBlowAndTopplesWhenKilled) {
  game::Database::Instance().SetData(std::string("saved_diameter_") + content::kBaseWorldScene, 400.0f, true);
  content::island::MarkIslandInclusionsSeen();  // seen long ago, not presented now
  testing_support::MarkStrandedWorkersMet();  // none of them is presented now
  Load();
  game::EnemyGroupController* crabs = nullptr;
  for (game::EnemyGroupController* group : eng::FindObjectsOfType<game::EnemyGroupController>())
    if (group->gameObject()->name == "CrabPack") crabs = group;
  ASSERT_NE(crabs, nullptr);
  crabs->Unlock();  // as from level 2, when the land reaches them
  game::PlayerController* avatar = game::PlayerController::Instance();
  avatar->HPController->OverrideHP(100000, true, true);
  avatar->GetComponent<game::PlayerMeleeAttackController>()->SetEnabled(false);
  avatar->GetComponent<game::PlayerRangeAttackController>()->SetEnabled(false);
  const Vec3 home = crabs->transform()->position();
  avatar->GetComponent<eng::Rigidbody>()->SetPosition(home + Vec3(4.0f, 0.0f, 0.0f));
  avatar->transform()->SetPosition(home + Vec3(4.0f, 0.0f, 0.0f));
  ASSERT_TRUE(StepUntil([&] { return crabs->active; }, 60 * 5)) << "the pack shows as the camera comes";
  StepSeconds(0.5);  // grown in
  crabs->NPCEnemyControllers[0]->HPController->Hit(1, avatar->gameObject());  // the pack charges
  bool ran = false, lunged = false;
  game::NPCEnemyController* striker = nullptr;
  for (int i = 0; i < 60 * 10 && !lunged; ++i) {
    Step();
    for (const auto& crab : crabs->NPCEnemyControllers) {
      eng::Animator* animator = crab ? crab->NPCController->Animator.Get() : nullptr;
      if (!animator) continue;
      ran = ran || animator->IsInState("Run");
      if (animator->IsInState("Attack")) lunged = true, striker = crab.Get();
    }
  }
  EXPECT_TRUE(ran) << "a charging crab runs";
  ASSERT_TRUE(lunged) << "and lunges at its blow";
  EXPECT_LT(avatar->HPController->GetCurrentHP(), 100000);
  striker->HPController->Hit(100000, avatar->gameObject());
  Step(2);
  EXPECT_TRUE(striker->NPCController->Animator->IsInState("Death"));
}

}  // namespace
