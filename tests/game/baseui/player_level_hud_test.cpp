// The level HUD through gained experience and level-ups on the real level table: the wait, the
// count-up, the bar running full before the level text changes, the banner, and the top level.
#include <gtest/gtest.h>

#include <string>

#include "common/save_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/baseui/player_level_hud.h"
#include "game/data/data_loader.h"
#include "game/world/player_level.h"

namespace {

using game::PlayerLevelHUD;
using game::PlayerLevelXPController;

class PlayerLevelHudTest : public testing_support::SaveTest {
 protected:
  PlayerLevelHUD* BuildHud() {
    eng::Prefab prefab{"level_hud", [](eng::Transform* parent) {
      eng::GameObject* root = eng::NewUiObject("PlayerLevelHUD", parent);
      auto* hud = root->AddComponent<PlayerLevelHUD>();
      hud->LevelIcon = eng::NewUiObject("LevelIcon", root->transform());
      hud->LevelText = eng::CreateText(root->transform(), "LevelText", "");
      hud->XPText = eng::CreateText(root->transform(), "XPText", "");
      hud->Slider = eng::CreateSlider(root->transform(), "Slider");
      eng::GameObject* banner = eng::NewUiObject("LevelUp", root->transform());
      banner->AddComponent<eng::CanvasGroup>();
      hud->LevelUpContainer = banner;
      hud->XPAnimationSpeed = 20.0f;
      hud->XPAnimationDelay = 0.5f;
      return root;
    }};
    hud_ = eng::Instantiate(prefab)->GetComponent<PlayerLevelHUD>();
    return hud_;
  }
  std::string LevelText() const { return hud_->LevelText.Get()->text; }
  std::string XPText() const { return hud_->XPText.Get()->text; }
  float Bar() const { return hud_->Slider.Get()->value(); }
  eng::GameObject* Banner() const { return hud_->LevelUpContainer.Get(); }
  static int Threshold(int level) { return game::DataLoader::Instance().GetLevelXPData(level)->xpThreshold; }

  PlayerLevelHUD* hud_ = nullptr;
};

TEST_F(PlayerLevelHudTest, GainedExperienceCountsUpAfterTheDelay) {
  BuildHud();
  const int t0 = Threshold(0);
  EXPECT_EQ(LevelText(), "1") << "levels show from 1";
  EXPECT_EQ(XPText(), "0/" + std::to_string(t0));
  EXPECT_FALSE(Banner()->activeSelf());

  PlayerLevelXPController::Instance().AddXP(t0 - 10);
  StepSeconds(0.4);
  EXPECT_EQ(XPText(), "0/" + std::to_string(t0)) << "waits while the icons fly";
  StepSeconds(0.6);  // 0.5 s counting at 20 a second
  const int shown = std::stoi(XPText());
  EXPECT_GT(shown, 5);
  EXPECT_LT(shown, t0 - 10);
  StepSeconds(2.0);
  EXPECT_EQ(XPText(), std::to_string(t0 - 10) + "/" + std::to_string(t0));
  EXPECT_NEAR(Bar(), static_cast<float>(t0 - 10) / t0, 1e-4f);
}

TEST_F(PlayerLevelHudTest, ALevelUpRunsTheBarFullBeforeTheLevelChanges) {
  BuildHud();
  const int t0 = Threshold(0), t1 = Threshold(1);
  PlayerLevelXPController::Instance().AddXP(t0 + 10);
  ASSERT_EQ(PlayerLevelXPController::Instance().level(), 1);
  EXPECT_TRUE(Banner()->activeSelf());
  EXPECT_EQ(XPText(), "0/" + std::to_string(t1));
  EXPECT_EQ(LevelText(), "1") << "the level text waits for the bar";
  StepSeconds(0.5 + 0.5);
  EXPECT_EQ(LevelText(), "1");
  EXPECT_GT(Bar(), 0.3f);
  StepSeconds(0.55);
  EXPECT_EQ(LevelText(), "2") << "the bar ran full in a second";
  StepSeconds(0.2);
  EXPECT_FALSE(Banner()->activeSelf()) << "the banner is gone after 1.6 s";
  StepSeconds(2.0);
  EXPECT_EQ(XPText(), "10/" + std::to_string(t1));
  EXPECT_NEAR(Bar(), 10.0f / t1, 1e-4f);
}

TEST_F(PlayerLevelHudTest, TwoLevelsAtOnceKeepTheBannerWholeAndTheTopLevelShowsAFullBar) {
  const size_t levels = game::DataLoader::Instance().LevelXPData.size();
  ASSERT_GE(levels, 3u);
  const int top = static_cast<int>(levels) - 1;
  PlayerLevelXPController::Instance().Override(top - 2, 0);
  BuildHud();
  const eng::Vec3 scale = Banner()->transform()->localScale;
  PlayerLevelXPController::Instance().AddXP(Threshold(top - 2) + Threshold(top - 1));
  ASSERT_TRUE(PlayerLevelXPController::Instance().isMax());
  StepSeconds(0.4);
  EXPECT_NEAR(Banner()->transform()->localScale.y, scale.y, 1e-3f) << "the second level-up grows to the real scale";
  EXPECT_GT(Banner()->GetComponent<eng::CanvasGroup>()->alpha, 0.9f);
  StepSeconds(3.0);
  EXPECT_EQ(LevelText(), std::to_string(top + 1));
  EXPECT_EQ(XPText(), PlayerLevelHUD::kMaxText);
  EXPECT_FLOAT_EQ(Bar(), 1.0f) << "full beside MAX, not empty";
}

}  // namespace
