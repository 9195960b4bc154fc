// The base world's panels over things, built from the game's own templates: a stack box's counter
// and its growth notice, a health bar that shows from the first hit, a site's call to clear then to
// build, a pile's bar; all but the health bar step aside while the camera presents something.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/block_site.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/baseui/building_block_context_ui.h"
#include "game/baseui/hp_bar_context_ui.h"
#include "game/baseui/pile_harvestable_context_ui.h"
#include "game/baseui/stack_box_context_ui.h"
#include "game/combat/hp_controller.h"
#include "game/data/context_ui_config.h"
#include "game/data/template_library.h"
#include "game/economy/stack_box.h"
#include "game/presentation/auto_destroy.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/player_level.h"
#include "game/worldui/context_ui_controller.h"

namespace {

using game::ContextUIController;

class ResourcePanelsTest : public testing_support::BlockSiteTest {
 protected:
  void SetUp() override {
    BlockSiteTest::SetUp();
    eng::Screen::SetSize(1080, 1920);
    auto config = std::make_shared<game::ContextUIConfig>();
    for (const char* id : {"hp_bar_enemy", "hp_bar_player", "pile_bar", "stack_box_counter", "building_block"})
      config->map.push_back(std::make_shared<game::ContextUIMap>(game::ContextUIMap{id, game::TemplateLibrary::Find(id)}));
    config->Initialize();
    eng::GameObject* cam = eng::NewGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(eng::Vec3(0.0f, 0.0f, -10.0f));
    auto* camera = cam->AddComponent<eng::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 8.0f;
    eng::CreateCanvas("Canvas")->gameObject()->tag = "Canvas";
    eng::NewGameObject("Effects")->AddComponent<game::AutoDestroyController>();
    highlights = eng::NewGameObject("CameraHighlights")->AddComponent<game::CameraHighlightController>();
    panels = eng::NewGameObject("ContextUI")->AddComponent<ContextUIController>();
  }
  void TearDown() override {
    BlockSiteTest::TearDown();
    eng::Screen::ResetToDefault();
  }

  template <class T>
  T* Attach(eng::GameObject* go, const char* id) {
    T* ui = panels->AddContext<T>(go, nullptr, id, true);
    EXPECT_NE(ui, nullptr) << id;
    return ui;
  }

  static game::StackBox* MakeBox(int maxSize) {
    eng::ConstructionScope scope;
    auto* box = eng::NewGameObject("StackBox")->AddComponent<game::StackBox>();
    box->MaxSize = maxSize;
    box->enableOfflineCollect = false;
    return box;
  }

  static game::HPController* MakeCreature(int hp) {
    eng::ConstructionScope scope;
    auto* health = eng::NewGameObject("Crab")->AddComponent<game::HPController>();
    health->HP = hp;
    return health;
  }

  static bool Shown(const game::ContextUI* ui) { return ui->Container->activeSelf(); }
  static std::string TextOf(const eng::Ref<eng::Text>& text) { return text->text; }

  game::CameraHighlightController* highlights = nullptr;
  ContextUIController* panels = nullptr;
};

TEST_F(ResourcePanelsTest, AStackBoxCounterCountsAndShowsEachGrowthOfTheBox) {
  game::StackBox* box = MakeBox(10);
  auto* ui = Attach<game::StackBoxContextUI>(box->gameObject(), "stack_box_counter");
  Step();
  box->CurrentStack = 4;
  Step();
  EXPECT_TRUE(Shown(ui));
  EXPECT_EQ(TextOf(ui->StackCounterText), "4/10");
  EXPECT_FALSE(ui->UpgradedContainer->activeSelf()) << "no notice for the first count";

  box->MaxSize = 15;  // the building's upgrade
  Step();
  EXPECT_EQ(TextOf(ui->StackCounterText), "4/15");
  EXPECT_TRUE(ui->UpgradedContainer->activeSelf());
  EXPECT_EQ(TextOf(ui->UpgradedStackText), "+5");
  StepSeconds(2.5);
  ASSERT_TRUE(ui->UpgradedContainer) << "switched off, not destroyed";
  EXPECT_FALSE(ui->UpgradedContainer->activeSelf());
  EXPECT_EQ(ui->UpgradedContainer->transform()->parent(), ui->transform()) << "still the panel's";

  box->MaxSize = 18;
  Step();
  EXPECT_TRUE(ui->UpgradedContainer->activeSelf()) << "shown again at the next growth";
  EXPECT_EQ(TextOf(ui->UpgradedStackText), "+3");

  box->CurrentStack = 18;
  Step();
  EXPECT_TRUE(ui->MaxContainer->activeSelf());
  EXPECT_FALSE(ui->StackCounterText->gameObject()->activeSelf());

  // Released and reused for a bigger box: a fresh count, no growth notice from the last box.
  panels->RemoveContext(box->gameObject());
  game::StackBox* big = MakeBox(40);
  auto* again = Attach<game::StackBoxContextUI>(big->gameObject(), "stack_box_counter");
  ASSERT_EQ(again, ui);
  Step();
  EXPECT_EQ(TextOf(ui->StackCounterText), "0/40");
  EXPECT_FALSE(ui->UpgradedContainer->activeSelf());
  EXPECT_TRUE(ui->StackCounterText->gameObject()->activeSelf());
}

TEST_F(ResourcePanelsTest, AHealthBarShowsFromTheFirstHitFlashesAndTrailsTheLoss) {
  game::HPController* crab = MakeCreature(100);
  auto* bar = Attach<game::HPBarContextUI>(crab->gameObject(), "hp_bar_player");  // shown only while hurt
  ASSERT_TRUE(bar->ShownWhenNotFull);
  const eng::Color rest = bar->Fill->color;
  Step(3);
  EXPECT_FALSE(Shown(bar)) << "hidden at full health";

  crab->Hit(30, nullptr);
  Step();
  EXPECT_TRUE(Shown(bar));
  EXPECT_FLOAT_EQ(bar->Fill->fillAmount, 0.7f);
  EXPECT_NE(bar->Fill->color, rest) << "flashing";
  EXPECT_GT(bar->FillBack->fillAmount, 0.9f) << "the lost health trails behind";
  StepSeconds(1.5);
  EXPECT_NEAR(bar->Fill->color.g, rest.g, 0.01f) << "the flash fades";
  EXPECT_LT(bar->FillBack->fillAmount, 0.9f);
  StepSeconds(5.0);
  EXPECT_NEAR(bar->FillBack->fillAmount, 0.71f, 0.01f) << "settles just past the health";

  // Healing moves the mark up: the next hit, above the old low, flashes again.
  crab->Heal(20);
  Step();
  crab->Hit(10, nullptr);
  Step();
  EXPECT_NE(bar->Fill->color, rest);
  EXPECT_FLOAT_EQ(bar->Fill->fillAmount, 0.8f);

  crab->Hit(200, nullptr);
  Step();
  EXPECT_FALSE(Shown(bar)) << "hidden while dead";
}

TEST_F(ResourcePanelsTest, AHealthBarOnSomethingWithoutHealthHidesAndSaysSoOnce) {
  eng::LogCapture log;
  eng::GameObject* centre = eng::NewGameObject("GroupCentre");
  auto* bar = Attach<game::HPBarContextUI>(centre, "hp_bar_enemy");
  Step(5);
  EXPECT_FALSE(Shown(bar));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST_F(ResourcePanelsTest, ASiteCountsDownItsCoverThenCallsForItsOrderOnceItOpens) {
  game::PlayerLevelXPController::Instance().Override(2, 0);
  testing_support::BlockSite s = MakeBlockSite(60, 4);
  auto* ui = Attach<game::BuildingBlockContextUI>(s.site->gameObject(), "building_block");
  Step(3);  // the count, then the call, follow the site a frame late each
  EXPECT_TRUE(Shown(ui));
  EXPECT_TRUE(ui->ClearAreaContainer->activeSelf());
  EXPECT_TRUE(ui->ClearAreaNotif->activeSelf());
  EXPECT_EQ(TextOf(ui->Counter), "4");

  game::HarvesterController* harvester = MakeHarvester(eng::Vec3(0.0f, 0.0f, -30.0f));
  for (int left = 3; left >= 0; --left) {
    ASSERT_TRUE(s.cover[static_cast<size_t>(3 - left)]->TryHarvest(harvester, false, 1));
    Step();
    EXPECT_EQ(TextOf(ui->Counter), std::to_string(left));
  }
  StepSeconds(6.0);  // past the camera's presentation of the cleared site
  EXPECT_FALSE(ui->ClearAreaContainer->activeSelf());
  EXPECT_FALSE(Shown(ui)) << "nothing to ask while the order is still locked";

  game::PlayerLevelXPController::Instance().AddXP(80);  // to level 3: the tower's order opens
  StepSeconds(6.0);
  EXPECT_TRUE(ui->OrderActive);
  EXPECT_TRUE(Shown(ui));
  EXPECT_TRUE(ui->OrderAreaNotif->activeSelf());
  EXPECT_FALSE(ui->ClearAreaNotif->activeSelf());

  s.site->ForceCompleteOrder();
  Step();
  EXPECT_FALSE(Shown(ui)) << "a full order asks for nothing";
}

TEST_F(ResourcePanelsTest, PanelsButTheHealthBarStepAsideWhileTheCameraPresents) {
  game::StackBox* box = MakeBox(10);
  TreeOptions wheat;
  wheat.stacks = 4;
  auto* pile = MakeHarvestable<game::HarvestablePileController>(eng::Vec3(3.0f, 0.0f, 0.0f), wheat);
  game::HPController* crab = MakeCreature(50);
  game::PlayerLevelXPController::Instance().Override(2, 0);
  testing_support::BlockSite s = MakeBlockSite(50, 1);

  auto* counter = Attach<game::StackBoxContextUI>(box->gameObject(), "stack_box_counter");
  auto* pileBar = Attach<game::PileHarvestableContextUI>(pile->gameObject(), "pile_bar");
  auto* health = Attach<game::HPBarContextUI>(crab->gameObject(), "hp_bar_enemy");
  auto* site = Attach<game::BuildingBlockContextUI>(s.site->gameObject(), "building_block");
  game::HarvesterController* harvester = MakeHarvester(eng::Vec3(0.0f, 0.0f, -30.0f));
  ASSERT_TRUE(pile->TryHarvest(harvester, false, 1));
  Step(3);
  EXPECT_FLOAT_EQ(pileBar->Slider->value(), 0.75f);
  for (const game::ContextUI* ui : {static_cast<const game::ContextUI*>(counter), static_cast<const game::ContextUI*>(pileBar),
                                    static_cast<const game::ContextUI*>(health), static_cast<const game::ContextUI*>(site)})
    EXPECT_TRUE(Shown(ui)) << ui->data.id;

  highlights->AddBlocker(this);
  Step();
  EXPECT_FALSE(Shown(counter));
  EXPECT_FALSE(Shown(pileBar));
  EXPECT_FALSE(Shown(site));
  EXPECT_TRUE(Shown(health)) << "a fight goes on being read";
  highlights->RemoveBlocker(this);
  Step();
  EXPECT_TRUE(Shown(counter));
  EXPECT_TRUE(Shown(pileBar));
  EXPECT_TRUE(Shown(site));
}

}  // namespace
