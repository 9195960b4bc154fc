// The base world played headless through touches: the joystick walks the avatar on the island and
// a lifted finger halts it; the menu's island button and the island's menu button lead between
// the two modes behind the fade, saving at each change, and a restart resumes on the island.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "common/presentations.h"
#include "common/save_fixture.h"
#include "content/scenes/island_layout.h"
#include "content/scenes/island_inclusions.h"
#include "content/scenes/island_scene.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/core/boot_loader.h"
#include "game/core/database.h"
#include "game/core/gdpr_panel.h"
#include "game/core/loading_screen.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/menus/nav_bar.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/presentation/utils.h"
#include "engine/ui/event_system.h"
#include "game/world/camera_controller.h"
#include "game/world/joystick_hud.h"
#include "game/combat/hp_controller.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/world/highlightable_object.h"
#include "game/world/npc_controller.h"
#include "game/world/player_spawner_controller.h"
#include "game/world/player_controller.h"

namespace {

using eng::Vec2;
using eng::Vec3;

class BaseWorld : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    testing_support::UseLocalServices();
    eng::Input::Reset();
    // The mentor's welcome was read on an earlier visit (one test plays it).
    SkipWelcome(true);
  }
  static void SkipWelcome(bool seen) {
    game::DialogPanelController::SetCompleted(kWelcome, seen, true);
  }
  static constexpr const char* kWelcome = content::kIslandWelcomeDialog;
  void TearDown() override {
    eng::Input::Reset();
    SaveTest::TearDown();
  }

  static std::string SceneName() { return eng::SceneManager::GetActiveScene().name; }
  static bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }
  static bool Covered() {
    game::LoadingScreen* screen = game::LoadingScreen::Instance();
    return screen && screen->Container && screen->Container->activeInHierarchy();
  }
  // Loaded, started, and the overlay gone.
  static bool ArriveAt(const std::string& scene) {
    if (!StepUntil([&] { return SceneName() == scene; })) return false;
    Step();
    return StepUntil([] { return !Covered(); });
  }
  static void Tap(eng::Component* target) {
    ASSERT_NE(target, nullptr);
    const Vec2 p = eng::RectOf(target)->screenRect().center();
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, p);
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, p);
    Step();
  }
  static eng::Rigidbody* AvatarBody() {
    game::PlayerController* player = game::PlayerController::Instance();
    return player ? player->NPCController->GetRigidbody() : nullptr;
  }
  static float HorizontalSpeed() {
    const Vec3 v = AvatarBody()->velocity();
    return std::hypot(v.x, v.z);
  }
};

TEST_F(BaseWorld, JoystickWalksTheAvatarTheWayTheFingerDragsAndLiftingHaltsIt) {
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  ASSERT_TRUE(ArriveAt(content::kBaseWorldScene));
  game::PlayerController* player = game::PlayerController::Instance();
  ASSERT_NE(player, nullptr);
  game::JoystickHUD* joystick = game::JoystickHUD::Instance();
  ASSERT_NE(joystick, nullptr);
  EXPECT_TRUE(joystick->OuterCircle->gameObject()->activeInHierarchy()) << "the ring shows while the player may steer";
  const Vec3 start = AvatarBody()->position();

  // A finger down in the middle of the screen, then dragged right and held there.
  const Vec2 down(540.0f, 900.0f);
  eng::Input::QueueTouch(0, eng::TouchPhase::Began, down);
  Step();
  Step(10);
  EXPECT_LT(HorizontalSpeed(), 0.01f) << "a finger that does not move does not walk";
  for (int i = 1; i <= 6; ++i) {
    eng::Input::QueueTouch(0, eng::TouchPhase::Moved, down + Vec2(40.0f * static_cast<float>(i), 0.0f));
    Step();
  }
  StepSeconds(1.5);
  const Vec3 walked = AvatarBody()->position() - start;
  EXPECT_GT(walked.x, 3.0f) << "screen right is world +x";
  EXPECT_LT(std::fabs(walked.z), 0.3f);
  EXPECT_TRUE(player->NPCController->IsAccelerating());
  EXPECT_TRUE(player->poolItem != nullptr) << "the run sound plays while walking";

  // The knob sits a third of the ring's width right of the touch-down point, wherever the finger is.
  eng::Vec3 corners[4];
  joystick->OuterCircle->GetWorldCorners(corners);
  const float ring = corners[2].x - corners[0].x;
  EXPECT_NEAR(joystick->OuterCircle->position().x, down.x, 0.5f);
  EXPECT_NEAR(joystick->InnerCircle->position().x - down.x, ring / 3.0f, 0.5f);
  EXPECT_NEAR(joystick->InnerCircle->position().y, down.y, 0.5f);

  // The camera rig followed, a little ahead in the walking direction.
  const Vec3 rig = game::CameraController::Instance()->transform()->position();
  EXPECT_GT(rig.x, AvatarBody()->position().x);

  eng::Input::QueueTouch(0, eng::TouchPhase::Ended, down + Vec2(240.0f, 0.0f));
  Step(3);
  EXPECT_LT(HorizontalSpeed(), 0.01f) << "lifting the finger halts at once";
  EXPECT_FALSE(player->NPCController->IsAccelerating());
  EXPECT_TRUE(player->poolItem == nullptr) << "and silences the run sound";
  const Vec3 halted = AvatarBody()->position();
  Step(30);
  EXPECT_LT(glm::length(AvatarBody()->position() - halted), 0.05f) << "no glide after the halt";
}

TEST_F(BaseWorld, TheFirstVisitOpensWithTheMentorsWelcomeWhichHoldsTheAvatarUntilItIsRead) {
  SkipWelcome(false);
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  ASSERT_TRUE(ArriveAt(content::kBaseWorldScene));
  ASSERT_TRUE(game::DialogPanelController::IsShowing());
  game::JoystickHUD* joystick = game::JoystickHUD::Instance();
  EXPECT_FALSE(joystick->OuterCircle->gameObject()->activeSelf()) << "no joystick while the mentor speaks";
  // Taps read the pages; the dialog closes and the joystick comes back the frame after.
  ASSERT_TRUE(StepUntil([] {
    if (!game::DialogPanelController::IsShowing()) return true;
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, Vec2(540.0f, 700.0f));
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, Vec2(540.0f, 700.0f));
    Step(20);
    return false;
  }, 60 * 30));
  Step(2);
  EXPECT_TRUE(joystick->OuterCircle->gameObject()->activeSelf());
  EXPECT_FALSE(game::PlayerController::Instance()->DisableControl);
  // Only once.
  game::LoadingScreen::LoadSceneWithFade("Game_Menu");
  ASSERT_TRUE(ArriveAt("Game_Menu"));
  game::LoadingScreen::LoadSceneWithFade(content::kBaseWorldScene);
  ASSERT_TRUE(ArriveAt(content::kBaseWorldScene));
  EXPECT_FALSE(game::DialogPanelController::IsShowing());
}

TEST_F(BaseWorld, TheAvatarCannotWalkIntoTheSea) {
  // The whole island open (a player at the top level), so the shore holds the avatar, not the land's edge.
  game::Database::Instance().SetData(std::string("saved_diameter_") + content::kBaseWorldScene, 400.0f, true);
  content::island::MarkIslandInclusionsSeen();
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  ASSERT_TRUE(ArriveAt(content::kBaseWorldScene));
  // The land reaches the stranded workers at once: the camera presents them first, holding the avatar.
  testing_support::StepThroughPresentations();
  // Straight down the screen: south, past the beach, for ten seconds.
  const Vec2 down(700.0f, 900.0f);
  eng::Input::QueueTouch(0, eng::TouchPhase::Began, down);
  Step();
  eng::Input::QueueTouch(0, eng::TouchPhase::Moved, down + Vec2(0.0f, -200.0f));
  const Vec3 start = AvatarBody()->position();
  StepSeconds(10.0);
  const Vec3 p = AvatarBody()->position();
  EXPECT_LT(p.z, start.z - 2.0f) << "it walked down the beach";
  // Jostled by the shore's crabs it may end a little aside; anywhere above the waterline is held.
  EXPECT_LT(std::hypot(p.x, p.z), content::island::CoastRadius(content::island::Theta(Vec2(p.x, p.z))))
      << "held on the sand by the walls";
  EXPECT_GT(p.y, -0.2f) << "standing, not fallen through";
  eng::Input::QueueTouch(0, eng::TouchPhase::Ended, down + Vec2(0.0f, -200.0f));
  Step();
}

TEST_F(BaseWorld, TheBridgeLeadsBothWaysSavingAtEachChangeAndARestartResumesOnTheIsland) {
  game::Database::Instance().SetData(game::SceneCache::CURRENT_LEVEL_INDEX_KEY, int32_t{3}, true);
  eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
  ASSERT_TRUE(ArriveAt("Game_Menu"));
  game::NavBar* nav = eng::FindObjectOfType<game::NavBar>(true);
  ASSERT_NE(nav, nullptr);
  ASSERT_TRUE(nav->BaseWorldButton->gameObject()->activeInHierarchy()) << "shown from level 4 on";

  game::PlayerData::EarnSC(40);  // earned in the menu, not yet saved
  Tap(nav->BaseWorldButton.Get());
  EXPECT_TRUE(Covered()) << "the island is entered behind the fade";
  ASSERT_TRUE(ArriveAt(content::kBaseWorldScene));
  Restart();
  EXPECT_EQ(game::PlayerData::GetLastPlayedScene(), content::kBaseWorldScene);
  EXPECT_EQ(game::PlayerData::scWallet(), 40) << "saved on the way";
  // A new process builds its scene anew: the island's buildings read the new process's tables.
  eng::Runtime::Get().Reset();
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  ASSERT_TRUE(ArriveAt(content::kBaseWorldScene));

  eng::GameObject* home = eng::FindGameObject("MenuButton");
  ASSERT_NE(home, nullptr);
  Tap(home->GetComponent<eng::Button>());
  EXPECT_TRUE(Covered());
  ASSERT_TRUE(ArriveAt("Game_Menu"));
  Restart();
  EXPECT_EQ(game::PlayerData::GetLastPlayedScene(), "Game_Menu");

  // Back to the island, then a new process: the boot scene resumes there.
  nav = eng::FindObjectOfType<game::NavBar>(true);
  Tap(nav->BaseWorldButton.Get());
  ASSERT_TRUE(ArriveAt(content::kBaseWorldScene));
  eng::Runtime::Get().Reset();
  Restart();
  testing_support::UseLocalServices();
  // The story was seen on the first start.
  game::Database::Instance().SetData(game::BootLoader::INTRO_STORY_LOADED, true, true);
  eng::Runtime::Get().LoadSceneNow(content::kBootIndex);
  ASSERT_TRUE(StepUntil(
      [] {
        // Consent is asked again only if it was never given; accept it if it is.
        if (game::GDPRPanel* panel = game::GDPRPanel::Instance();
            panel && panel->Container && panel->Container->activeInHierarchy())
          panel->AcceptButton->Press();
        return SceneName() != "Boot";
      },
      900));
  EXPECT_EQ(SceneName(), content::kBaseWorldScene);
}

TEST_F(BaseWorld, AKilledAvatarComesBackAfterThreeSecondsBehindTheFade) {
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  ASSERT_TRUE(ArriveAt(content::kBaseWorldScene));
  game::PlayerController* first = game::PlayerController::Instance();
  eng::Ref<game::PlayerController> dead = first;
  first->HPController->Hit(10000, nullptr);
  EXPECT_TRUE(first->DisableControl);
  EXPECT_FALSE(game::Utils::CurrentEventSystem()->enabled()) << "input is off until the new avatar stands";

  StepSeconds(2.9);
  EXPECT_FALSE(Covered());
  EXPECT_TRUE(dead.Get() != nullptr);
  StepSeconds(0.2);
  game::LoadingScreen* screen = game::LoadingScreen::Instance();
  EXPECT_TRUE(screen->execute && screen->fadeIn) << "the fade starts 3 s after the death";
  // Covered after 0.4 s and held to 1.2 s; then the new avatar, input back, and the fade out.
  ASSERT_TRUE(StepUntil([&] { return game::PlayerController::Instance() != first; }, 120));
  Step();
  EXPECT_TRUE(dead.Get() == nullptr) << "the dead avatar is gone";
  game::PlayerController* second = game::PlayerController::Instance();
  EXPECT_FALSE(second->IsDead());
  EXPECT_TRUE(game::Utils::CurrentEventSystem()->enabled());
  const Vec3 p = AvatarBody()->position();
  const Vec3 arrival(content::island::kArrival.centre.x, 0.0f, content::island::kArrival.centre.y);
  EXPECT_LT(glm::length(p - arrival), 4.0f) << "at the arrival";
  EXPECT_TRUE(StepUntil([] { return !Covered(); }, 60));
}

TEST_F(BaseWorld, NoAvatarIsRespawnedIntoTheNextScene) {
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  ASSERT_TRUE(ArriveAt(content::kBaseWorldScene));
  game::PlayerController::Instance()->HPController->Hit(10000, nullptr);
  StepSeconds(1.0);
  game::LoadingScreen::LoadSceneWithFade("Game_Menu");  // leaving while the respawn waits
  ASSERT_TRUE(ArriveAt("Game_Menu"));
  StepSeconds(4.0);
  EXPECT_EQ(eng::FindObjectOfType<game::PlayerController>(true), nullptr);
  EXPECT_TRUE(game::Utils::CurrentEventSystem()->enabled());
}

TEST_F(BaseWorld, OnceMadeToMountTheLevelSpawnsTheMountedAvatarForGood) {
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  ASSERT_TRUE(ArriveAt(content::kBaseWorldScene));
  game::PlayerController* onFoot = game::PlayerController::Instance();
  onFoot->CameraForwardOffset = Vec3(1.0f, 0.0f, 0.5f);
  const Vec3 at = AvatarBody()->position();
  eng::GameObject* mounted = game::PlayerSpawnerController::Instance()->ForceSetMountInLevel();
  ASSERT_NE(mounted, nullptr);
  EXPECT_NE(mounted->GetComponent<game::HighlightableObject>(), nullptr) << "the camera can present the mount";
  EXPECT_EQ(mounted->GetComponent<game::PlayerController>()->CameraForwardOffset, Vec3(1.0f, 0.0f, 0.5f))
      << "the camera does not jump";
  Step();
  game::PlayerController* rider = game::PlayerController::Instance();
  EXPECT_EQ(rider->gameObject(), mounted);
  EXPECT_LT(glm::length(AvatarBody()->position() - at), 0.05f) << "it takes the avatar's place, not pushed by the old one";
  // Back in the menu and here again: the mount stays.
  game::LoadingScreen::LoadSceneWithFade("Game_Menu");
  ASSERT_TRUE(ArriveAt("Game_Menu"));
  Restart();
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  ASSERT_TRUE(ArriveAt(content::kBaseWorldScene));
  EXPECT_EQ(game::PlayerController::Instance()->gameObject()->name, "MountedAvatar");
}

TEST_F(BaseWorld, TheBotEntersTheIslandWalksToThreeGoalsAndComesBack) {
  SkipWelcome(false);  // the bot reads the welcome first, as a new player would
  game::Database::Instance().SetData(game::SceneCache::CURRENT_LEVEL_INDEX_KEY, int32_t{3}, true);
  eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
  game::AutoplayOptions options;
  options.profile = game::BotProfile::Skilled();
  options.levelsToPlay = 0;
  options.buysUpgrades = false;
  game::AutoplayBot bot(options);
  // The clearing, the paths towards the forest and the quarry; then back to the arrival.
  bot.VisitBaseWorld({Vec3(0.0f, 0.0f, -1.0f), Vec3(-12.0f, 0.0f, -1.0f), Vec3(12.0f, 0.0f, -0.5f), Vec3(1.0f, 0.0f, -12.0f)});
  bool visited = false;
  for (int i = 0; i < 60 * 240 && !(bot.BaseWorldVisited() && SceneName() == "Game_Menu"); ++i) {
    bot.Tick();
    Step();
    visited = visited || SceneName() == content::kBaseWorldScene;
  }
  EXPECT_TRUE(visited);
  ASSERT_EQ(SceneName(), "Game_Menu") << "and back";
  ASSERT_EQ(bot.BaseWorldGoals().size(), 4u);
  for (const auto& goal : bot.BaseWorldGoals()) {
    SCOPED_TRACE(goal.position.x);
    EXPECT_TRUE(goal.reached);
    EXPECT_LT(goal.seconds, 25.0);
  }
}

TEST_F(BaseWorld, TheIslandButtonWaitsForTheFirstLevels) {
  eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
  ASSERT_TRUE(ArriveAt("Game_Menu"));
  EXPECT_FALSE(eng::FindObjectOfType<game::NavBar>(true)->BaseWorldButton->gameObject()->activeSelf());
}

}  // namespace
