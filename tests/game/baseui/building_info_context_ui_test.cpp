// The building panel: it opens within the opening distance of its box, follows one building at a
// time when the pool hands it to another, writes its countdown by the rules the players see, and
// completes a real upgrade once through a tap on its button; the free skips of a day and the
// rewarded-video skip.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "building_panel_fixture.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/baseui/construction_timer.h"
#include "game/baseui/order_component.h"
#include "game/economy/free_skip_allowance.h"
#include "game/economy/inventory_controller.h"
#include "game/services/services.h"

namespace {

using baseui_test::BuildingPanelTest;
using game::BuildingInfoContextUI;

std::string TextOf(const eng::Ref<eng::Text>& text) { return text ? text->text : std::string("<none>"); }

TEST(ConstructionTimer, ReadsWholeSecondsUnderAMinuteAndTheDynamicTimerFromAMinuteOn) {
  const struct {
    double seconds;
    const char* shown;
  } cases[] = {{90.0, "01m 30s"}, {60.4, "01m 00s"}, {60.0, "01m 00s"}, {59.5, "60s"}, {58.5, "58s"},
               {1.5, "2s"},       {0.5, "0s"},       {0.2, "0s"},       {3725.0, "01h 02m"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(game::ConstructionTimer::Format(c.seconds), c.shown);
  }
}

TEST_F(BuildingPanelTest, OpensOnlyWhileTheAvatarIsWithinTheOpeningDistanceOfItsBox) {
  Building hall = MakeBuilding(40, eng::Vec3(0.0f));
  Step();
  BuildingInfoContextUI* panel = PanelOf(hall);
  ASSERT_NE(panel, nullptr) << "the revealed building attaches its panel";
  EXPECT_FALSE(Open(panel));
  const struct {
    float dx;
    bool open;
  } cases[] = {{kNear - 0.3f, true}, {kNear + 0.3f, false}, {0.0f, true}, {-(kNear + 1.0f), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    MoveAvatar(hall.boxAt + eng::Vec3(c.dx, 5.0f, 0.0f));  // height does not count
    Step();
    EXPECT_EQ(Open(panel), c.open);
  }
  MoveAvatar(hall.boxAt);
  Step();
  ASSERT_TRUE(Open(panel));
  EXPECT_EQ(TextOf(panel->OrderName), "Town Hall");
  ASSERT_EQ(panel->OrderComponents.size(), 1u);
  EXPECT_EQ(TextOf(panel->OrderComponents[0]->AmountText), "10") << "the first order asks for 10 wood";
  ASSERT_EQ(panel->RewardItemComponents.size(), 1u);
  EXPECT_TRUE(Shows(panel->XPUpgradeContainer.Get()));
  EXPECT_EQ(TextOf(panel->XPUpgradeText), "+50");
}

TEST_F(BuildingPanelTest, APanelHandedToAnotherBuildingHearsOnlyThatOne) {
  Building first = MakeBuilding(41, eng::Vec3(0.0f));
  Step();
  BuildingInfoContextUI* panel = PanelOf(first);
  ASSERT_NE(panel, nullptr);
  game::BuildingController& a = *first.building;
  EXPECT_EQ(a.onOrderUpdate.Count(), 1u);
  first.attacher->DeattachContextUI();
  EXPECT_EQ(panels->PooledCount("building_info"), 1u);

  Building second = MakeBuilding(42, eng::Vec3(14.0f, 0.0f, 0.0f));
  Step();
  ASSERT_EQ(PanelOf(second), panel) << "the pooled panel serves the next building";
  for (size_t n : {a.onOrderUpdate.Count(), a.onOrderOverride.Count(), a.onUpgrade.Count()}) EXPECT_EQ(n, 0u);
  EXPECT_EQ(a.onHighlightStateChange.Count(), 1u) << "only its own order box still listens";
  EXPECT_EQ(panel->ConstructionCompleteButton->onClick.Count(), 1u) << "set up twice, wired once";

  ASSERT_EQ(panel->OrderComponents.size(), 1u);
  game::OrderComponent* wood = panel->OrderComponents[0].Get();
  EXPECT_TRUE(a.AddToOrder("wood", 4));
  EXPECT_EQ(TextOf(wood->AmountText), "10") << "the first building's delivery is not this panel's";
  EXPECT_FALSE(eng::Tween::IsTweening(wood->Icon->gameObject()));
  EXPECT_TRUE(second.building->AddToOrder("wood", 3));
  EXPECT_EQ(TextOf(wood->AmountText), "7");
  EXPECT_TRUE(eng::Tween::IsTweening(wood->Icon->gameObject())) << "its own delivery bounces the icon";
}

TEST_F(BuildingPanelTest, TheCountdownButtonsAndTextsFollowTheTimeLeft) {
  Db().SetData("b_level_44", int32_t{2}, true);
  game::PlayerLevelXPController::Instance().Override(5, 0);
  Building hall = MakeBuilding(44, eng::Vec3(0.0f));
  MoveAvatar(hall.boxAt);
  Step();
  hall.building->ForceCompleteOrder();
  ASSERT_TRUE(hall.building->isUpgradeOngoing());
  ASSERT_EQ(hall.building->GetTotalUpgradeTime(), 300);
  StepSeconds(1.1);  // the old look sinks first; the panel waits for it
  BuildingInfoContextUI* panel = PanelOf(hall);
  ASSERT_NE(panel, nullptr);

  const struct {
    double left;
    const char* timer;  // null: not shown
    bool skip, complete;
    const char* description;
  } cases[] = {{90.0, "01m 30s", true, false, "Under construction"},
               {60.4, "01m 00s", true, false, "Under construction"},
               {59.5, "60s", false, false, "Under construction"},
               {0.0, nullptr, false, true, "Construction complete!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    ClockAt(300.0 - c.left);
    StepSeconds(0.3);  // the building looks at the clock four times a second
    ASSERT_TRUE(Open(panel));
    EXPECT_FALSE(Shows(panel->OrderComponentParent.Get())) << "no order while it builds";
    EXPECT_EQ(Shows(panel->ConstructionProgressContainer.Get()), c.timer != nullptr);
    if (c.timer) {
      EXPECT_EQ(TextOf(panel->ConstructionTimerText), c.timer);
    }
    EXPECT_EQ(Shows(panel->ConstructionSkipButtonFree.Get()), c.skip);
    EXPECT_EQ(Shows(panel->ConstructionCompleteButton.Get()), c.complete);
    EXPECT_FALSE(Shows(panel->ConstructionSkipButtonRV.Get())) << "no video network on this device";
    EXPECT_EQ(TextOf(panel->ConstructionDescriptionText), c.description);
    EXPECT_EQ(Shows(panel->HighlightContainer.Get()), c.complete);
  }
}

TEST_F(BuildingPanelTest, TheCompleteButtonCompletesARealUpgradeOnceWhenTapped) {
  Db().SetData("b_level_43", int32_t{1}, true);
  game::PlayerLevelXPController::Instance().Override(2, 0);
  Building hall = MakeBuilding(43, eng::Vec3(0.0f));
  MoveAvatar(hall.boxAt);
  Step();
  hall.building->ForceCompleteOrder();
  ASSERT_TRUE(hall.building->isUpgradeOngoing());
  BuildingInfoContextUI* panel = PanelOf(hall);
  ASSERT_NE(panel, nullptr);
  StepSeconds(1.1);
  EXPECT_TRUE(Open(panel));
  EXPECT_FALSE(Shows(panel->ConstructionCompleteButton.Get())) << "not before its time";

  ClockAt(61.0);
  StepSeconds(0.3);
  eng::Button* complete = panel->ConstructionCompleteButton.Get();
  ASSERT_TRUE(Shows(complete));
  const int gems = game::InventoryController::Instance().GetAmount("gem");
  Tap(complete);
  EXPECT_EQ(hall.building->level, 2);
  EXPECT_FALSE(hall.building->isUpgradeOngoing());
  EXPECT_EQ(game::InventoryController::Instance().GetAmount("gem"), gems + 2) << "the finished level's reward, once";
  EXPECT_EQ(Db().GetData("b_level_43", int32_t{0}), 2);
  EXPECT_FALSE(Shows(panel->ConstructionContainer.Get()));
  Tap(complete);
  EXPECT_EQ(hall.building->level, 2) << "a second tap completes nothing";
  EXPECT_EQ(game::InventoryController::Instance().GetAmount("gem"), gems + 2);
  EXPECT_EQ(panel->OrderComponents.size(), 3u) << "the next level's order: wood, stone and wheat";
}

// A video network with a video always ready; the test says how the video ends.
class ReadyAds final : public game::IAdvertisingService {
 public:
  bool HasConsent() const override { return true; }
  void SetConsent(bool) override {}
  void Initialize() override {}
  bool IsRewardedVideoAvailable(const std::string&) const override { return true; }
  void ShowRewardedVideo(const std::string& placementId, std::function<void(bool)> done) override {
    *placement = placementId;
    *finish = std::move(done);
  }
  std::shared_ptr<std::string> placement = std::make_shared<std::string>();
  std::shared_ptr<std::function<void(bool)>> finish = std::make_shared<std::function<void(bool)>>();
};

TEST_F(BuildingPanelTest, FreeSkipsLastForTheDayThenAReadyVideoSkipsForTheWatchedEnd) {
  gameConfig->FreeDailyRVVideoCount = 1;
  Db().SetData("b_level_45", int32_t{2}, true);
  game::PlayerLevelXPController::Instance().Override(9, 0);
  Building hall = MakeBuilding(45, eng::Vec3(0.0f));
  MoveAvatar(hall.boxAt);
  Step();
  BuildingInfoContextUI* panel = PanelOf(hall);
  ASSERT_NE(panel, nullptr);

  hall.building->ForceCompleteOrder();
  StepSeconds(1.1);
  ASSERT_TRUE(Shows(panel->ConstructionSkipButtonFree.Get()));
  EXPECT_EQ(TextOf(panel->ConstructionSkipFreeCountText), "1 left today");
  Tap(panel->ConstructionSkipButtonFree.Get());
  EXPECT_EQ(hall.building->level, 3) << "skipped for free";
  EXPECT_EQ(game::FreeSkipAllowance::Remaining(), 0);

  StepSeconds(1.1);  // the new look rises before the next order takes deliveries
  hall.building->ForceCompleteOrder();
  StepSeconds(1.1);
  ASSERT_TRUE(hall.building->isUpgradeOngoing());
  EXPECT_FALSE(Shows(panel->ConstructionSkipButtonFree.Get())) << "none left today";
  EXPECT_FALSE(Shows(panel->ConstructionSkipButtonRV.Get())) << "and no video to offer";

  auto ads = std::make_unique<ReadyAds>();
  auto placement = ads->placement;
  auto finish = ads->finish;
  game::Services::SetAds(std::move(ads));
  StepSeconds(1.1);
  ASSERT_TRUE(Shows(panel->ConstructionSkipButtonRV.Get())) << "a ready video is offered once the free skips are gone";
  Tap(panel->ConstructionSkipButtonRV.Get());
  EXPECT_EQ(*placement, "construction_skip_Buildings.TownHall");
  ASSERT_TRUE(*finish);
  (*finish)(false);
  EXPECT_EQ(hall.building->level, 3) << "a video left early skips nothing";
  (*finish)(true);
  EXPECT_EQ(hall.building->level, 4);
  game::Services::SetAds(nullptr);

  StepSeconds(1.1);
  game::PlayerLevelXPController::Instance().Override(14, 0);
  ClockAt(24.0 * 3600.0);
  hall.building->ForceCompleteOrder();
  StepSeconds(1.1);
  EXPECT_TRUE(Shows(panel->ConstructionSkipButtonFree.Get())) << "the next day brings a free skip again";
}

}  // namespace
