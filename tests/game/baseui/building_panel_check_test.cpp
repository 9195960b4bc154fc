// --check-data on the building panels: an opening distance of 0 (no panel would ever open), an
// order box without a panel, and one whose trigger reaches past the opening distance.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/engine_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/baseui/building_panel_check.h"
#include "game/data/context_ui_config.h"
#include "game/data/game_config.h"
#include "game/data/template_library.h"
#include "game/economy/order_box.h"
#include "game/worldui/context_ui_attacher.h"

namespace {

class BuildingPanelCheck : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    panels.map.push_back(std::make_shared<game::ContextUIMap>(
        game::ContextUIMap{"building_info", game::TemplateLibrary::Find("building_info")}));
    panels.map.push_back(std::make_shared<game::ContextUIMap>(
        game::ContextUIMap{"building_info_harvest", game::TemplateLibrary::Find("building_info_harvest")}));
  }
  static void Box(const char* name, const char* panelId, float triggerSize) {
    eng::GameObject* go = eng::NewGameObject(name);
    go->AddComponent<game::OrderBox>();
    auto* trigger = go->AddComponent<eng::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = eng::Vec3(triggerSize, 2.0f, triggerSize);
    if (panelId) go->AddComponent<game::ContextUIAttacher>()->ContextUIId = panelId;
  }
  static bool Names(const game::DataCheckReport& report, const std::string& what) {
    for (const std::string& p : report.problems)
      if (p.find(what) != std::string::npos) return true;
    return false;
  }
  game::ContextUIConfig panels;
};

TEST_F(BuildingPanelCheck, RefusesAnOpeningDistanceOfZeroAndBoxesItDoesNotCover) {
  game::GameConfig config;
  game::DataCheckReport report;
  game::CheckBuildingPanels(report, config, panels);
  ASSERT_EQ(report.problems.size(), 1u) << "the game's own templates are sound";
  EXPECT_TRUE(Names(report, "\"OrderContextUIProxDistanceSqr\": must be above 0"));

  config.OrderContextUIProxDistanceSqr = 9.0f;
  report = {};
  {
    eng::ConstructionScope scope;
    Box("Small", "building_info", 2.6f);    // corners 1.84 away
    Box("Large", "building_info_harvest", 5.0f);  // corners 3.54 away
    Box("Bare", nullptr, 2.6f);
    Box("Other", "floating_text", 2.6f);
    game::CheckBuildingPanelScene(report, "Game_Base", config, panels);
  }
  EXPECT_EQ(report.problems.size(), 3u);
  EXPECT_TRUE(Names(report, "order box 'Large': OrderContextUIProxDistanceSqr 9"));
  EXPECT_TRUE(Names(report, "order box 'Bare': no ContextUIAttacher"));
  EXPECT_TRUE(Names(report, "order box 'Other': the panel \"floating_text\" is not a building panel"));
  EXPECT_FALSE(Names(report, "'Small'"));
}

}  // namespace
