// The scene check of buildings: a type without rows, no looks at all, or an empty look entry is
// named with the building; the shipped island passes (glyphward --check-data).
#include <gtest/gtest.h>

#include "common/harvest_fixture.h"
#include "engine/core/world.h"
#include "game/data/data_loader.h"
#include "game/economy/building_check.h"
#include "game/economy/building_controller.h"

namespace {

class BuildingCheckTest : public testing_support::HarvestTest {};

TEST_F(BuildingCheckTest, NamesBuildingsWithoutRowsOrLooks) {
  eng::ConstructionScope scope;
  eng::GameObject* root = eng::NewGameObject("Town");
  auto add = [&](const char* name, const char* id, int looks, bool gap) {
    eng::GameObject* go = eng::NewGameObject(name, root->transform());
    auto* b = go->AddComponent<game::BuildingController>();
    b->Id = id;
    for (int i = 0; i < looks; ++i) b->LevelRenders.push_back(eng::NewGameObject("Look", go->transform()));
    if (gap) b->LevelRenders.push_back(nullptr);
  };
  add("Hall", "town_hall", 3, false);
  add("Shed", "no_such_building", 1, false);
  add("Bare", "quarry", 0, false);
  add("Gappy", "farm", 2, true);
  game::DataCheckReport report;
  game::CheckBuildingScene(report, "Island", *root, game::DataLoader::Instance());
  ASSERT_EQ(report.problems.size(), 3u);
  EXPECT_NE(report.problems[0].find("\"Shed\" is of type \"no_such_building\""), std::string::npos) << report.problems[0];
  EXPECT_NE(report.problems[1].find("\"Bare\" has no looks"), std::string::npos) << report.problems[1];
  EXPECT_NE(report.problems[2].find("\"Gappy\": look 2 is missing"), std::string::npos) << report.problems[2];
  root->SetActive(false);
}

}  // namespace
