// The reachability check plays a small economy from a fresh save: a sound one passes, and each
// planted fault (an order whose item lies beyond the circle when it opens, a worker slot nobody
// comes to, too few one-off units, an order box outside the land, a building the scene lacks, a
// level that never comes, a stranded worker joining a building that hires nobody) is named, first, with its
// place.
// The shipped island passes.
#include "game/economy/reachability_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/engine_fixture.h"
#include "content/scenes/island_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "game/data/data_fixture.h"
#include "game/data/data_loader.h"
#include "game/economy/building_block_controller.h"
#include "game/economy/building_controller.h"
#include "game/economy/building_harvest_controller.h"
#include "game/economy/stack_box.h"
#include "game/economy/worker_circle_inclusion_highlight_controller.h"
#include "game/world/chest_controller.h"
#include "game/world/circle_land_controller.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/harvestable_regen_controller.h"

namespace {

using eng::Vec3;
using game::EconomyMap;
using game::EconomySource;

data_fixture::Files Tables() {
  data_fixture::Files files = data_fixture::ValidFiles();
  files["Data/Game_Data/LEVEL_XP"] =
      "level,xpThreshold,expandCircleBy,resourceTimeRegeMult\n"
      "0,30,0,1\n"
      "1,50,10,1\n"
      "2,80,10,1\n"
      "3,100,10,1";
  files["Data/Game_Data/BUILDING_UPGRADE"] =
      "level,id,name,harvestId,unitPrefab,xp,unitCount,stackMaxSize,minPlayerLevel,unlockLevel,upgradeTime,order,rewards\n"
      "0,hall,Hall,,,40,0,0,0,0,0,wood:10,\n"
      "1,hall,Hall,,,60,0,0,1,0,60,wood:20-stone:10,\n"
      "2,hall,Hall,,,90,0,0,2,0,60,stone:30-iron:5,\n"
      "0,camp,Camp,wood,lumberjack,30,0,0,1,1,0,wood:10,\n"
      "1,camp,Camp,wood,lumberjack,30,1,10,1,1,60,wood:20,";
  return files;
}

EconomySource Source(const char* name, const char* item, Vec3 at, bool renewable = true, int amount = 0) {
  EconomySource s;
  s.name = name;
  s.item = item;
  s.position = at;
  s.renewable = renewable;
  s.amount = amount;
  return s;
}

// A clearing of diameter 20 growing by 10 a level: wood close by, stone reached at level 1, iron
// at level 2; the hall and a lumber camp that hires one worker.
EconomyMap Island() {
  EconomyMap map;
  map.hasCircle = true;
  map.diameter = 20.0f;
  map.sources = {Source("Tree", "wood", Vec3(3, 0, 0)), Source("Rock", "stone", Vec3(12, 0, 0)),
                 Source("Ore", "iron", Vec3(0, 0, -17))};
  map.buildings = {{"hall", "Hall", Vec3(0, 0, -2), 0, false, 0, {}}, {"camp", "Camp", Vec3(2, 0, 2), 0, true, 1, {}}};
  return map;
}

game::DataCheckReport Check(const EconomyMap& map) {
  game::DataLoader data("", data_fixture::Serve(Tables()));
  game::DataCheckReport report;
  game::CheckReachability(report, "Isle", map, data);
  return report;
}

TEST(Reachability, ASoundEconomyPassesAndEachPlantedFaultIsNamedFirst) {
  {
    const game::DataCheckReport report = Check(Island());
    EXPECT_TRUE(report.ok()) << report.problems.front();
    ASSERT_EQ(report.checked.size(), 1u);
    EXPECT_NE(report.checked[0].find("5 building levels and player level 3 reached, 1 worker slots filled"),
              std::string::npos)
        << report.checked[0];
  }
  struct Row {
    const char* name;
    std::function<void(EconomyMap&)> plant;
    const char* problem;
  };
  const Row rows[] = {
      {"the iron lies beyond the land when its order opens",
       [](EconomyMap& m) { m.sources[2].position = Vec3(30, 0, 0); },
       "Isle: \"hall\" (Hall) level 2, whose order opens at player level 2: no source of \"iron\" inside the land "
       "circle (diameter 40) (the nearest, Ore at (30, 0), needs diameter 60)"},
      {"the iron is reached a level late", [](EconomyMap& m) { m.sources[2].position = Vec3(22, 0, 0); },
       "Isle: \"hall\" (Hall) level 2, whose order opens at player level 2: no source of \"iron\""},
      {"the iron comes from a creature pack of a later level", [](EconomyMap& m) { m.sources[2].unlockLevel = 3; },
       "and player level 3"},
      {"no worker comes to the camp's slot", [](EconomyMap& m) { m.buildings[1].startUnitCount = 0; },
       "Isle: \"camp\" (Camp) worker slot 0 (opens at building level 1) can never be filled: 0 of its 1 slots get a "
       "worker (StartUnitCount 0, 0 stranded)"},
      {"a one-off chest holds too little iron",
       [](EconomyMap& m) { m.sources[2] = Source("Chest", "iron", Vec3(0, 0, -5), false, 3); },
       "Isle: \"hall\" (Hall) level 2, whose order opens at player level 2: the orders up to it ask for 5 \"iron\", but "
       "only 3 can be had by then, from one-off sources"},
      {"the hall's order box stands beyond the land", [](EconomyMap& m) { m.buildings[0].deliveryPosition = Vec3(40, 0, 0); },
       "Isle: \"hall\" (Hall) level 0, whose order opens at player level 0: its order box at (40, 0) lies outside the "
       "land circle (diameter 20)"},
      {"a boulder on the hall's site lies beyond the land",
       [](EconomyMap& m) { m.buildings[0].coverPositions = {Vec3(0, 0, -1), Vec3(0, 0, -11)}; },
       "Isle: \"hall\" (Hall) level 0, whose order opens at player level 0: the harvestable covering its site at (0, "
       "-11) lies outside the land circle (diameter 20), so the site cannot be cleared"},
      {"the scene has no camp", [](EconomyMap& m) { m.buildings.pop_back(); },
       "Isle: BUILDING_UPGRADE \"camp\" has no building in the scene"},
      {"the camp's experience is missing, so the hall's last level never opens",
       [](EconomyMap& m) {
         m.buildings.pop_back();
         m.buildings.push_back({"camp", "Camp", Vec3(60, 0, 0), 0, true, 1, {}});
       },
       "Isle: \"camp\" (Camp) level 0, whose order opens at player level 1: its order box at (60, 0) lies outside"},
      {"a stranded worker of a kind the camp does not hire",
       [](EconomyMap& m) { m.strandedWorkers.push_back({"Castaway", "miner", 1, Vec3(0, 0, 14)}); },
       "Isle: the stranded worker Castaway at (0, 14) is a \"miner\", but \"camp\" (Camp) hires \"lumberjack\": no slot "
       "of it can take it"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EconomyMap map = Island();
    row.plant(map);
    const game::DataCheckReport report = Check(map);
    ASSERT_FALSE(report.ok());
    EXPECT_NE(report.problems.front().find(row.problem), std::string::npos) << report.problems.front();
    EXPECT_TRUE(report.checked.empty());
  }
}

TEST(Reachability, StrandedWorkersFillTheSlotsNoUpgradeGrants) {
  struct Row {
    const char* name;
    Vec3 at;
  };
  // Reached at level 3, with the camp's slot open; or at level 1, before the camp has one: the
  // worker waits in the pool and takes the slot its next level opens.
  for (const Row& row : {Row{"the slot is open", Vec3(0, 0, 22)}, Row{"the worker waits for it", Vec3(0, 0, 14)}}) {
    SCOPED_TRACE(row.name);
    EconomyMap map = Island();
    map.buildings[1].startUnitCount = 0;
    map.strandedWorkers.push_back({"Castaway", "lumberjack", 1, row.at});
    const game::DataCheckReport report = Check(map);
    EXPECT_TRUE(report.ok()) << report.problems.front();
  }
  EconomyMap map = Island();
  map.strandedWorkers.push_back({"Castaway", "lumberjack", 0, Vec3(0, 0, 14)});
  const game::DataCheckReport report = Check(map);
  ASSERT_FALSE(report.ok());
  EXPECT_EQ(report.problems.front(), "Isle: the stranded worker Castaway at (0, 14) joins \"hall\" (Hall), which employs no workers");
}

TEST(Reachability, ALevelThatNeverComesLeavesTheBuildingShortOfItsTop) {
  data_fixture::Files files = Tables();
  // The hall's last order waits for level 4, past the top of LEVEL_XP.
  files["Data/Game_Data/BUILDING_UPGRADE"] =
      "level,id,name,harvestId,unitPrefab,xp,unitCount,stackMaxSize,minPlayerLevel,unlockLevel,upgradeTime,order,rewards\n"
      "0,hall,Hall,,,40,0,0,0,0,0,wood:10,\n"
      "1,hall,Hall,,,60,0,0,4,0,60,wood:20,";
  game::DataLoader data("", data_fixture::Serve(files));
  EconomyMap map = Island();
  map.buildings.pop_back();
  game::DataCheckReport report;
  game::CheckReachability(report, "Isle", map, data);
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0],
            "Isle: \"hall\" (Hall) never reaches its top level 2: it stops at level 1, its order opens at player level "
            "4, but the player's level stops at 1 with 10 of 50 experience: nothing left to earn experience with");
}

TEST(Reachability, TheSceneIsReadFromItsDesignerValues) {
  eng::Runtime::Get().Reset();
  {
    eng::ConstructionScope scope;
    eng::GameObject* world = eng::NewGameObject("World");
    auto place = [&](const char* name, Vec3 at) {
      eng::GameObject* go = eng::NewGameObject(name, world->transform());
      go->transform()->SetPosition(at);
      return go;
    };
    auto* circle = place("Circle", Vec3(0.0f))->AddComponent<game::CircleLandController>();
    circle->Diameter = 24.0f;
    circle->MaxAddedDiameter = 3.0f;
    auto* tree = place("Tree", Vec3(1, 0, 2))->AddComponent<game::HarvestableRegenController>();
    tree->Id = "wood";
    auto* stump = place("Stump", Vec3(2, 0, 2))->AddComponent<game::HarvestableRegenController>();
    stump->Id = "wood";
    stump->DestroyIfDepleted = true;
    stump->HarvestStacks = 3;
    stump->SpawnProducePerHarvest = 2;
    auto* rock = place("Rock", Vec3(3, 0, 2))->AddComponent<game::HarvestableController>();
    rock->Id = "stone";
    auto* box = place("Box", Vec3(4, 0, 2))->AddComponent<game::StackBox>();
    box->OfflineCollectProduceId = "wheat";
    place("CampBox", Vec3(5, 0, 2))->AddComponent<game::StackBox>();  // a building's: no item of its own
    auto* chest = place("Chest", Vec3(6, 0, 2))->AddComponent<game::ChestController>();
    chest->GuaranteedResources = {{"iron", 4}};
    chest->RewardOneTime = true;
    chest->RewardXP = 15;
    auto* pack = place("Pack", Vec3(7, 0, 2))->AddComponent<game::EnemyGroupController>();
    pack->UnlockAtLevel = 2;
    pack->PersistWhenCleared = true;
    pack->OnKillRewardItemId = {"bone"};
    pack->OnKillItemCount = 2;
    pack->NPCEnemyControllers.resize(3);
    pack->OnGroupClearedItemId = "gem";
    pack->OnGroupClearedItemCount = 5;
    auto* hall = place("Hall", Vec3(8, 0, 2))->AddComponent<game::BuildingController>();
    hall->Id = "hall";
    hall->AddedUnlockLevel = 1;
    auto* camp = place("Camp", Vec3(9, 0, 2))->AddComponent<game::BuildingHarvestController>();
    camp->Id = "camp";
    camp->StartUnitCount = 2;
    auto* castaway = place("Castaway", Vec3(10, 0, 2))->AddComponent<game::WorkerCircleInclusionHighlightController>();
    castaway->WorkerId = "lumberjack";
    castaway->AssignToBuilding = camp;
    auto* tower = place("Tower", Vec3(11, 0, 2))->AddComponent<game::BuildingBlockController>();
    tower->Id = "tower";
    tower->Harvestables = {rock};

    const EconomyMap map = game::ReadEconomyMap(*world);
    EXPECT_TRUE(map.hasCircle);
    EXPECT_EQ(map.diameter, 24.0f);
    EXPECT_EQ(map.maxAddedDiameter, 3.0f);
    struct Expected {
      const char* name;
      const char* item;
      bool renewable;
      int amount, unlockLevel, xp;
    };
    const Expected expected[] = {
        {"Tree", "wood", true, 1, 0, 0},   {"Stump", "wood", false, 6, 0, 0}, {"Rock", "stone", false, 1, 0, 0},
        {"Box", "wheat", true, 0, 0, 0},   {"Chest", "iron", false, 4, 0, 15}, {"Pack", "bone", false, 6, 2, 0},
        {"Pack", "gem", false, 5, 2, 0},
    };
    ASSERT_EQ(map.sources.size(), std::size(expected));
    for (size_t i = 0; i < map.sources.size(); ++i) {
      const EconomySource& s = map.sources[i];
      const Expected& e = expected[i];
      SCOPED_TRACE(e.name);
      EXPECT_EQ(s.name, e.name);
      EXPECT_EQ(s.item, e.item);
      EXPECT_EQ(s.renewable, e.renewable);
      if (!e.renewable) {
        EXPECT_EQ(s.amount, e.amount);
      }
      EXPECT_EQ(s.unlockLevel, e.unlockLevel);
      EXPECT_EQ(s.xp, e.xp);
    }
    ASSERT_EQ(map.buildings.size(), 3u);
    EXPECT_EQ(map.buildings[2].coverPositions, std::vector<Vec3>{Vec3(3, 0, 2)}) << "the rock covers the tower's site";
    EXPECT_EQ(map.buildings[0].id, "hall");
    EXPECT_EQ(map.buildings[0].addedUnlockLevel, 1);
    EXPECT_EQ(map.buildings[0].deliveryPosition, Vec3(8, 0, 2)) << "no order box: the building itself";
    EXPECT_FALSE(map.buildings[0].employsWorkers);
    EXPECT_TRUE(map.buildings[1].employsWorkers);
    EXPECT_EQ(map.buildings[1].startUnitCount, 2);
    ASSERT_EQ(map.strandedWorkers.size(), 1u);
    EXPECT_EQ(map.strandedWorkers[0].kind, "lumberjack");
    EXPECT_EQ(map.strandedWorkers[0].building, 1) << "the camp";
    EXPECT_EQ(map.strandedWorkers[0].position, Vec3(10, 0, 2));
    world->SetActive(false);
  }
  eng::Runtime::Get().Reset();
}

TEST(Reachability, TheShippedIslandPasses) {
  eng::Runtime::Get().Reset();
  game::DataLoader data(game::DataLoader::CheckEveryTable{}, "");
  game::DataCheckReport report;
  {
    eng::ConstructionScope scope;
    eng::GameObject* world = eng::NewGameObject("Island");
    content::BuildIslandEconomy(world->transform());
    game::CheckReachability(report, content::kBaseWorldScene, game::ReadEconomyMap(*world), data);
    world->SetActive(false);
  }
  for (const std::string& problem : report.problems) ADD_FAILURE() << problem;
  eng::Runtime::Get().Reset();
}

}  // namespace
