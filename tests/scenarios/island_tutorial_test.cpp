// The island's guiding line for a new player: it leads to the first tree, then to the town hall's
// order box, the wood box and the hall for its first timed upgrade, moving on as each is done,
// and a returning player is led on from where they stopped, or not at all once it is all done.
#include <gtest/gtest.h>

#include <string>

#include "common/save_fixture.h"
#include "content/scenes/island_layout.h"
#include "content/scenes/island_scene.h"
#include "engine/core/live.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/economy/building_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/order_box.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/arrow_direction_controller.h"
#include "game/world/circle_land_controller.h"
#include "game/world/player_controller.h"
#include "game/world/player_level.h"
#include "game/world/tutorial_object_indicator_controller.h"

namespace {

using eng::Vec3;

class IslandTutorial : public testing_support::SaveTest {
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
  static game::TutorialObjectIndicatorController* Pointer() { return game::TutorialObjectIndicatorController::Instance(); }
  static std::string Target() {
    eng::GameObject* go = Pointer() ? Pointer()->GetLookAtObject() : nullptr;
    return go ? go->name : std::string("none");
  }
  static bool LineShown() {
    auto* arrow = eng::FirstLive<game::ArrowDirectionController>(eng::Liveness::Awake);
    return arrow && arrow->gameObject()->activeInHierarchy();
  }
  static void Put(const Vec3& at) {
    game::PlayerController* avatar = game::PlayerController::Instance();
    avatar->GetComponent<eng::Rigidbody>()->SetPosition(at);
    avatar->transform()->SetPosition(at);
  }
  // Steps until the line points somewhere else (at most `seconds`).
  static std::string NextAfter(const std::string& current, double seconds) {
    for (double t = 0.0; t < seconds && Target() == current; t += 0.1) StepSeconds(0.1);
    return Target();
  }
  // A level-up can present a pack or what the land has reached (the mount's paddock): the line
  // leads there until it is struck or entered (here: let go of).
  static void LetGoOfAPresentedPack() {
    for (int i = 0; i < 4; ++i) {
      eng::GameObject* pack = Pointer()->OverrideLookAtObject.Get();
      if (!pack) return;
      EXPECT_TRUE(pack->name.find("Pack") != std::string::npos || pack->name.rfind("Inclusion_", 0) == 0) << pack->name;
      Pointer()->ClearLookAtObject(pack);
      StepSeconds(0.5);
    }
  }
  static game::BuildingController* Hall() {
    for (game::BuildingController* b : eng::FindObjectsOfType<game::BuildingController>())
      if (b->Id == "town_hall") return b;
    return nullptr;
  }
};

TEST_F(IslandTutorial, TheLineLeadsThroughTheFirstObjectivesAndIsGoneOnceTheyAreDone) {
  Load();
  ASSERT_NE(Pointer(), nullptr);
  ASSERT_EQ(Target(), "first_tree");
  StepSeconds(0.5);
  EXPECT_TRUE(LineShown());
  game::CircleLandController* circle = game::CircleLandController::Instance();
  EXPECT_TRUE(circle->IsInsideHealed(Pointer()->GetLookAtObject()->transform()->position(), 0.0f));

  // Standing by the tree, the avatar cuts it.
  Put(Pointer()->GetLookAtObject()->transform()->position() + Vec3(1.2f, 0.0f, 0.0f));
  EXPECT_EQ(NextAfter("first_tree", 15.0), "first_order");
  EXPECT_GT(game::InventoryController::Instance().GetAmount("wood"), 0);

  // With enough wood on its back, the order box takes it and the hall rises at once.
  game::InventoryController::Instance().AddItem("wood", 12);
  game::BuildingController* hall = Hall();
  ASSERT_NE(hall, nullptr);
  Put(hall->OrderBox->transform()->position());
  EXPECT_EQ(NextAfter("first_order", 15.0), "first_box");
  EXPECT_GE(hall->level, 1);

  Put(Pointer()->GetLookAtObject()->transform()->position());
  EXPECT_EQ(NextAfter("first_box", 5.0), "first_upgrade");
  StepSeconds(12.0);  // any level-up cinematic over
  Put(hall->transform()->position() + Vec3(0.0f, 0.0f, -4.0f));
  StepSeconds(0.5);
  EXPECT_TRUE(LineShown()) << "towards the hall for its next level";

  // The hall's next level waits for player level 2; its order starts the timer, and the
  // panel's button finishes it.
  game::PlayerLevelXPController::Instance().AddXP(100);
  StepSeconds(20.0);
  ASSERT_GE(game::PlayerLevelXPController::Instance().level(), 2);
  LetGoOfAPresentedPack();  // the shore crabs, reached at level 2
  hall->ForceCompleteOrder();
  StepSeconds(0.5);
  EXPECT_EQ(Target(), "first_upgrade") << "an upgrade under way is not yet done";
  hall->ForceCompleteUpgrade();
  EXPECT_EQ(hall->level, 2);
  StepSeconds(12.0);  // its level-up cinematics over
  LetGoOfAPresentedPack();
  StepSeconds(0.5);
  EXPECT_EQ(Pointer()->index, static_cast<int>(Pointer()->LookAtObjects.size())) << "the path is walked";
  EXPECT_EQ(Target(), "none");
  EXPECT_FALSE(LineShown());
  EXPECT_EQ(eng::FirstLive<game::ArrowDirectionController>(eng::Liveness::Awake), nullptr);

  // Back on the island later: nothing left to lead to.
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  Load();
  StepSeconds(0.5);
  EXPECT_EQ(Target(), "none");
  EXPECT_FALSE(LineShown());
}

TEST_F(IslandTutorial, AReturningPlayerIsLedOnFromWhereTheyStopped) {
  Load();
  Put(Pointer()->GetLookAtObject()->transform()->position() + Vec3(1.2f, 0.0f, 0.0f));
  ASSERT_EQ(NextAfter("first_tree", 15.0), "first_order");
  Put(Vec3(content::island::kArrival.centre.x, 0.0f, content::island::kArrival.centre.y));  // away from the trees
  StepSeconds(3.0);  // the last cut wood lands on its back
  game::InventoryController::Instance().Clear();  // the wood went elsewhere meanwhile
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  Load();
  EXPECT_EQ(game::InventoryController::Instance().GetAmount("wood"), 0);
  EXPECT_EQ(Target(), "first_order") << "the tree is behind them, saved";
}

}  // namespace
