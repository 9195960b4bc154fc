// Taps on the island's buildings and workers, through the real view: the town hall clicks and its
// look springs back to its rest size; a worker stops and says hello; a walk over them with the
// joystick selects nothing.
#include <gtest/gtest.h>

#include <string>

#include "common/save_fixture.h"
#include "content/scenes/island_scene.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/data/prefab_config.h"
#include "game/economy/building_controller.h"
#include "game/economy/input_selectable.h"
#include "game/economy/input_selection.h"
#include "game/economy/npc_worker_controller.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/camera_controller.h"
#include "game/world/player_controller.h"

namespace {

using eng::Vec2;
using eng::Vec3;

class IslandSelection : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    testing_support::UseLocalServices();
    eng::Input::Reset();
    game::DialogPanelController::SetCompleted(content::kIslandWelcomeDialog, true, true);
    eng::Runtime::Get().LoadSceneNow(eng::SceneManager::Find("Game_Base")->buildIndex);
    Step(2);
  }
  void TearDown() override {
    eng::Input::Reset();
    SaveTest::TearDown();
  }

  // The avatar stands at `at`, and the view has caught up with it.
  static void StandAt(const Vec3& at) {
    game::PlayerController* avatar = game::PlayerController::Instance();
    ASSERT_NE(avatar, nullptr);
    avatar->GetComponent<eng::Rigidbody>()->SetPosition(at);
    StepSeconds(2.0);
  }
  static Vec2 ScreenOf(const Vec3& world) {
    return Vec2(game::CameraController::Instance()->Camera->WorldToScreenPoint(world));
  }
  static void TapAt(Vec2 at) {
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, at);
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, at);
    Step();
  }
  static bool Sounding(const std::string& id) {
    for (eng::AudioSource* source : eng::FindObjectsOfType<eng::AudioSource>(true))
      if (source->isPlaying() && source->clip && source->clip->name.starts_with(id + "_")) return true;
    return false;
  }
  static eng::GameObject* ShownLook(const game::BuildingController& building) {
    for (const auto& look : building.LevelRenders)
      if (look && look->activeSelf()) return look.Get();
    return nullptr;
  }
};

TEST_F(IslandSelection, ATapOnTheTownHallClicksAndSpringsItsLook) {
  eng::LogCapture log;
  auto halls = eng::FindObjectsOfType<game::BuildingController>();
  ASSERT_FALSE(halls.empty());
  game::BuildingController* hall = halls.front();
  const Vec3 at = hall->transform()->position();
  StandAt(at + Vec3(0.0f, 0.0f, -6.0f));
  eng::GameObject* look = ShownLook(*hall);
  ASSERT_NE(look, nullptr);
  const Vec3 rest = look->transform()->localScale;

  TapAt(ScreenOf(at + Vec3(0.0f, 1.5f, 0.0f)));
  game::InputSelection* selection = game::InputSelection::Instance();
  ASSERT_NE(selection, nullptr);
  game::InputSelectable* picked = selection->CurrentSelection.Get();
  ASSERT_NE(picked, nullptr) << "the tap found the hall";
  EXPECT_EQ(picked->gameObject()->GetComponentInParent<game::BuildingController>(), hall);
  EXPECT_TRUE(Sounding("button_click"));
  EXPECT_NE(look->transform()->localScale, rest) << "the look squashes";
  // A second tap during the spring restarts it from rest: the look never grows.
  TapAt(ScreenOf(at + Vec3(0.0f, 1.5f, 0.0f)));
  StepSeconds(1.0);
  EXPECT_EQ(look->transform()->localScale, rest);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(IslandSelection, ATappedWorkerStopsAndSaysHelloAndAWalkOverItSelectsNothing) {
  const Vec3 spot = game::PlayerController::Instance()->transform()->position() + Vec3(3.0f, 0.0f, 3.0f);
  StandAt(spot + Vec3(-3.0f, 0.0f, -3.0f));
  eng::GameObject* worker = eng::Instantiate(*game::PrefabConfig::GetPrefab("lumberjack"));
  ASSERT_NE(worker, nullptr);
  worker->GetComponent<eng::Rigidbody>()->SetPosition(spot);
  Step(2);

  TapAt(ScreenOf(spot + Vec3(0.0f, 0.9f, 0.0f)));
  game::InputSelectable* picked = game::InputSelection::Instance()->CurrentSelection.Get();
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->gameObject()->GetComponentInParent<game::NPCWorkerController>(),
            worker->GetComponent<game::NPCWorkerController>());
  EXPECT_TRUE(Sounding("hello"));
  EXPECT_FALSE(Sounding("button_click")) << "the worker's hello is its answer";

  // The joystick: down on the worker and away. A walk is no selection, and it drops the last one.
  const Vec2 down = ScreenOf(spot + Vec3(0.0f, 0.9f, 0.0f));
  eng::Input::QueueTouch(0, eng::TouchPhase::Began, down);
  Step();
  for (int i = 1; i <= 20; ++i) {
    eng::Input::QueueTouch(0, eng::TouchPhase::Moved, down + Vec2(20.0f * static_cast<float>(i), 0.0f));
    Step();
  }
  EXPECT_EQ(game::InputSelection::Instance()->CurrentSelection.Get(), nullptr);
  EXPECT_EQ(game::InputSelection::Instance()->CurrentDrag.Get(), nullptr) << "workers are not dragged";
  EXPECT_TRUE(game::CameraController::Instance()->disableControl);
  eng::Input::QueueTouch(0, eng::TouchPhase::Ended, down + Vec2(400.0f, 0.0f));
  Step(3);
  EXPECT_TRUE(game::CameraController::Instance()->disableControl) << "the view stays in the avatar's hands";
}

}  // namespace

namespace {

// Buildings a new player cannot see yet refuse taps: no click, no selection; once the player
// reaches its level the look stands and the tap selects, as the town hall's does above.
TEST_F(IslandSelection, ALockedBuildingAnswersNoTap) {
  game::BuildingController* locked = nullptr;
  for (game::BuildingController* b : eng::FindObjectsOfType<game::BuildingController>())
    if (b->CurrentBuildingUpgradeData && b->GetLevelCheck() < b->GetBuildingUnlockLevel()) locked = b;
  ASSERT_NE(locked, nullptr) << "a new island has a building waiting for a higher level";
  ASSERT_EQ(ShownLook(*locked), nullptr);
  const Vec3 at = locked->transform()->position();
  StandAt(at + Vec3(0.0f, 0.0f, -6.0f));

  TapAt(ScreenOf(at + Vec3(0.0f, 1.5f, 0.0f)));
  game::InputSelectable* picked = game::InputSelection::Instance()->CurrentSelection.Get();
  EXPECT_TRUE(picked == nullptr || picked->gameObject()->GetComponentInParent<game::BuildingController>() != locked);
  EXPECT_FALSE(Sounding("button_click"));
}

}  // namespace
