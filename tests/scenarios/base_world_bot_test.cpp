// The bot on the island, on the errands only a panel or the guiding line makes possible: a finished
// upgrade is completed by a press on the building panel's button, a practised player spends a
// free skip on a long upgrade where a new one waits, and a new player goes where the tutorial's
// line points. The bot acts by touches alone, so each outcome is a press that went through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "content/scenes/island_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/economy/building_controller.h"
#include "game/economy/free_skip_allowance.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/player_level.h"
#include "game/world/tutorial_object_indicator_controller.h"

namespace {

using game::BaseWorldPlayer;
using game::BuildingController;

constexpr uint32_t kHallId = 0x49300001u;

class BaseWorldBot : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    testing_support::UseLocalServices();
  }
  void TearDown() override {
    eng::WallClock::shift = {};
    SaveTest::TearDown();
  }
  static void Load() {
    eng::Runtime::Get().LoadSceneNow(eng::SceneManager::Find("Game_Base")->buildIndex);
    Step(2);
  }
  // The hall at `level` with its order delivered: its upgrade is under way.
  static BuildingController* HallUpgrading(int level) {
    game::DialogPanelController::SetCompleted(content::kIslandWelcomeDialog, true, true);
    Db().SetData("b_level_" + std::to_string(kHallId), int32_t{level}, true);
    game::PlayerLevelXPController::Instance().Override(8, 0);
    Load();
    BuildingController* hall = nullptr;
    for (BuildingController* b : eng::FindObjectsOfType<BuildingController>())
      if (b->Id == "town_hall") hall = b;
    if (hall) hall->ForceCompleteOrder();
    return hall;
  }
  static game::AutoplayOptions Options(game::BotProfile profile) {
    game::AutoplayOptions options;
    options.profile = profile;
    options.seed = 3;
    options.playsBaseWorld = true;
    options.combatBreakLevels = 0;
    return options;
  }
  // Plays until `done` holds or `seconds` of game time pass; true when it held.
  template <class Done>
  static bool Play(game::AutoplayBot& bot, double seconds, Done done) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      if (done()) return true;
      bot.Tick();
      Step();
    }
    return done();
  }
};

TEST_F(BaseWorldBot, AFinishedUpgradeIsCompletedByAPressOnItsPanel) {
  eng::LogCapture log;
  BuildingController* hall = HallUpgrading(1);  // a 60 s upgrade
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(hall->isUpgradeOngoing());
  eng::WallClock::shift = eng::TimeSpan::FromSeconds(61.0);
  game::AutoplayBot bot(Options(game::BotProfile::Novice()));
  EXPECT_TRUE(Play(bot, 40.0, [&] { return hall->level == 2; })) << "the hall waits at level " << hall->level;
  EXPECT_FALSE(hall->isUpgradeOngoing());
  EXPECT_GE(bot.BaseWorld().Count(BaseWorldPlayer::Errand::Complete), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(BaseWorldBot, APractisedPlayerSpendsAFreeSkipOnALongUpgradeWhereANewOneWaits) {
  struct Case {
    const char* profile;
    bool skips;
  };
  for (const Case& c : {Case{"skilled", true}, Case{"novice", false}}) {
    SCOPED_TRACE(c.profile);
    Restart();
    BuildingController* hall = HallUpgrading(2);  // five minutes
    ASSERT_NE(hall, nullptr);
    ASSERT_TRUE(hall->isUpgradeOngoing());
    const int skips = game::FreeSkipAllowance::Remaining();
    ASSERT_GT(skips, 0);
    game::AutoplayBot bot(Options(*game::BotProfile::Named(c.profile)));
    const bool skipped = Play(bot, 40.0, [&] { return hall->level == 3; });
    EXPECT_EQ(skipped, c.skips);
    EXPECT_EQ(game::FreeSkipAllowance::Remaining(), c.skips ? skips - 1 : skips);
  }
}

TEST_F(BaseWorldBot, ANewPlayerGoesWhereTheGuidingLinePoints) {
  Load();  // a first visit: the mentor's welcome, then the line to the first target
  game::AutoplayBot bot(Options(game::BotProfile::Novice()));
  std::vector<std::pair<BaseWorldPlayer::Errand, eng::Vec3>> errands;
  bot.BaseWorld().onErrand = [&](BaseWorldPlayer::Errand e, const eng::Vec3& at) { errands.emplace_back(e, at); };
  eng::GameObject* target = nullptr;
  ASSERT_TRUE(Play(bot, 30.0, [&] {
    const auto* pointer = game::TutorialObjectIndicatorController::Instance();
    if (pointer && pointer->GetLookAtObject()) target = pointer->GetLookAtObject();
    for (const auto& [e, at] : errands)
      if (e != BaseWorldPlayer::Errand::Stroll) return true;
    return false;
  }));
  ASSERT_NE(target, nullptr) << "the island's tutorial path points at nothing";
  const eng::Vec3 pointed = target->transform()->position();
  for (const auto& [e, at] : errands) {
    if (e == BaseWorldPlayer::Errand::Stroll) continue;
    EXPECT_NEAR(at.x, pointed.x, 0.5f);
    EXPECT_NEAR(at.z, pointed.z, 0.5f);
    break;
  }
}

}  // namespace
