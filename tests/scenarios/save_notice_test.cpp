// A save that cannot be written is told to the player: a short notice in their language, once
// while saving keeps failing, and again only after a save has succeeded in between.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/save_fixture.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/platform/file_io.h"
#include "engine/ui/text.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/data/localization_service.h"
#include "game/presentation/save_failure_notice.h"

namespace {

class SaveNotice : public testing_support::SaveTest {
 protected:
  void TearDown() override {
    LetSavesFail(false);
    SaveTest::TearDown();
  }
  // A directory where the save file goes: writing it fails, as on a full or read-only storage.
  static void LetSavesFail(bool fail) {
    std::error_code ec;
    std::filesystem::remove_all(game::Database::SavePath(), ec);
    if (fail) std::filesystem::create_directory(game::Database::SavePath());
  }
  static game::SaveFailureNotice* Notice() { return eng::FindObjectOfType<game::SaveFailureNotice>(true); }
};

TEST_F(SaveNotice, AFailingSaveIsToldOnceUntilASaveSucceeds) {
  eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
  Step();
  game::SaveFailureNotice* notice = Notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->IsShowing());

  LetSavesFail(true);
  game::PlayerData::EarnSC(5);
  game::PlayerData::Save();
  Step();
  ASSERT_TRUE(notice->IsShowing());
  EXPECT_EQ(notice->Label->text, "Your progress could not be saved. The game will try again.");
  StepSeconds(6.0);
  EXPECT_FALSE(notice->IsShowing()) << "a short notice";

  game::PlayerData::Save();  // fails again: the player knows already
  Step();
  EXPECT_FALSE(notice->IsShowing());

  LetSavesFail(false);
  game::PlayerData::Save();
  Step();
  EXPECT_FALSE(notice->IsShowing());
  LetSavesFail(true);
  game::LocalizationService::CurrentLanguage("DE");
  game::PlayerData::Save();
  Step();
  EXPECT_TRUE(notice->IsShowing()) << "failing anew after a good save";
  EXPECT_EQ(notice->Label->text, "Dein Fortschritt konnte nicht gespeichert werden. Das Spiel versucht es erneut.");
}

}  // namespace
