// The island's paddock: out of the first land the mount ignores the explorer; once the land grows
// over it the camera presents it (once, with the mentor's word), walking in makes the explorer
// ride, and from then on the island spawns the rider and has no paddock.
#include <gtest/gtest.h>

#include "common/save_fixture.h"
#include "content/scenes/island_inclusions.h"
#include "content/scenes/island_scene.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/circle_land_controller.h"
#include "game/world/player_controller.h"
#include "game/world/player_force_mount_trigger.h"

namespace {

class IslandMount : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    testing_support::UseLocalServices();
  }
  static void Load() {
    game::DialogPanelController::SetCompleted(content::kIslandWelcomeDialog, true, true);
    eng::Runtime::Get().LoadSceneNow(eng::SceneManager::Find(content::kBaseWorldScene)->buildIndex);
    Step(2);
  }
  static void PutAvatarAt(const eng::Vec3& at) {
    game::PlayerController* avatar = game::PlayerController::Instance();
    avatar->transform()->SetPosition(at);
    avatar->GetComponent<eng::Rigidbody>()->SetPosition(at);
  }
  static std::string AvatarName() { return game::PlayerController::Instance()->gameObject()->name; }
  static void ReadDialog() {
    if (auto* dialogs = game::DialogPanelController::Instance(); dialogs && game::DialogPanelController::IsShowing())
      dialogs->CloseDialog(false);
  }
};

TEST_F(IslandMount, TheLandReachingThePaddockPresentsItAndWalkingInMakesTheExplorerRideForGood) {
  eng::LogCapture log;
  Load();
  auto spots = eng::FindObjectsOfType<game::PlayerForceMountTrigger>();
  ASSERT_EQ(spots.size(), 1u);
  eng::Ref<game::PlayerForceMountTrigger> paddock = spots.front();
  const eng::Vec3 at = paddock->transform()->position();
  game::CircleLandController* circle = game::CircleLandController::Instance();
  ASSERT_FALSE(circle->IsInsideHealed(at, 0.0f)) << "the paddock lies beyond the first land";

  StepSeconds(1.5);
  PutAvatarAt(at);
  Step(3);
  EXPECT_EQ(AvatarName(), "Avatar") << "outside the land the mount ignores the explorer";
  PutAvatarAt(eng::Vec3(1.0f, 0.0f, -12.0f));

  // Two levels' growth: the edge passes the paddock and the camera goes to see it.
  circle->IncreaseDiameter(16.0f, false);
  Step();
  EXPECT_TRUE(paddock->IsIncluded());
  EXPECT_TRUE(game::CameraHighlightController::Instance()->IsAnimating());
  bool mentorSpoke = false;
  for (int i = 0; i < 60 * 8 && game::CameraHighlightController::Instance()->IsAnimating(); ++i) {
    mentorSpoke = mentorSpoke || game::DialogPanelController::IsShowing();
    ReadDialog();
    Step();
  }
  EXPECT_TRUE(mentorSpoke) << "the mentor points the paddock out";
  EXPECT_FALSE(game::CameraHighlightController::Instance()->IsAnimating());
  EXPECT_EQ(AvatarName(), "Avatar");

  PutAvatarAt(at);
  Step(3);
  EXPECT_EQ(AvatarName(), "MountedAvatar");
  EXPECT_TRUE(game::DialogPanelController::IsShowing()) << "the mount's word";
  for (int i = 0; i < 60 * 6; ++i) {
    ReadDialog();
    Step();
  }
  EXPECT_FALSE(paddock) << "the mount left with the explorer";
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  Load();
  EXPECT_EQ(AvatarName(), "MountedAvatar");
  EXPECT_TRUE(eng::FindObjectsOfType<game::PlayerForceMountTrigger>().empty());
}

TEST_F(IslandMount, APaddockSeenButNotEnteredIsNotPresentedAgainAfterARestart) {
  Load();
  game::CircleLandController::Instance()->IncreaseDiameter(16.0f, false);
  StepSeconds(0.5);
  ASSERT_TRUE(game::CameraHighlightController::Instance()->IsAnimating());
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  Load();
  StepSeconds(1.0);
  EXPECT_FALSE(game::CameraHighlightController::Instance()->IsAnimating()) << "presented once";
  auto spots = eng::FindObjectsOfType<game::PlayerForceMountTrigger>();
  ASSERT_EQ(spots.size(), 1u) << "still waiting for the explorer";
  game::PlayerController* avatar = game::PlayerController::Instance();
  const eng::Vec3 at = spots.front()->transform()->position();
  avatar->transform()->SetPosition(at);
  avatar->GetComponent<eng::Rigidbody>()->SetPosition(at);
  Step(3);
  EXPECT_EQ(game::PlayerController::Instance()->gameObject()->name, "MountedAvatar");
}

}  // namespace
