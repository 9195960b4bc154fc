// The data check's view of a playable level: waves send only unit templates, and the combat
// scene's controller has lanes and a backdrop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/save_fixture.h"
#include "engine/core/world.h"
#include "game/combat/level_check.h"
#include "game/combat/level_controller.h"
#include "game/combat/melee_unit_controller.h"
#include "game/data/data_fixture.h"
#include "game/data/data_loader.h"
#include "game/data/prefab_config.h"

namespace {

// Feeds hand-made templates, wave records and controllers to the two level checks and reads the
// problems they add to a report. Mentions searches those messages for a fragment, so the
// assertions do not depend on the full wording. Each check run gets a report of its own, which
// keeps problems from carrying over between cases.
bool Mentions(const game::DataCheckReport& report, const std::string& fragment) {
  for (const std::string& p : report.problems)
    if (p.find(fragment) != std::string::npos) return true;
  return false;
}

class LevelCheck : public testing_support::SaveTest {};

TEST_F(LevelCheck, WavesSendOnlyUnitTemplates) {
  game::PrefabConfig prefabs;
  prefabs.prefabs.push_back({"walker", {std::make_shared<const eng::Prefab>(eng::Prefab{"walker", [](eng::Transform* p) {
                               eng::GameObject* go = eng::NewGameObject("Walker", p);
                               go->AddComponent<game::MeleeUnitController>();
                               return go;
                             }})}});
  prefabs.prefabs.push_back({"rock", {std::make_shared<const eng::Prefab>(eng::Prefab{"rock", [](eng::Transform* p) {
                               return eng::NewGameObject("Rock", p);
                             }})}});
  game::DataLoader levels("", data_fixture::Serve(data_fixture::ValidFiles()));
  game::LevelData level;
  level.Index = 7;
  game::WaveData wave;
  // Names and counts are matched by position: 2 walkers, 1 rock, 1 ghostly and 0 of unsent. "rock"
  // has a template without a unit, while "ghostly" has no template at all.
  wave.EnemyPrefabs = {"walker", "rock", "ghostly", "unsent"};
  wave.EnemyCount = {2, 1, 1, 0};
  level.WaveData = {wave};
  // The loader's own levels are removed so that the total of 2 problems comes from this record
  // alone.
  levels.LevelData.clear();
  levels.LevelData.GetOrAdd(7) = level;

  game::DataCheckReport report;
  game::CheckWaveEnemies(report, prefabs, levels);
  EXPECT_FALSE(Mentions(report, "\"walker\""));
  // Waves are numbered from 1 in this message: the record at index 0 is wave 1.
  EXPECT_TRUE(Mentions(report, "level 7, wave 1: \"rock\" is not a unit template"));
  EXPECT_TRUE(Mentions(report, "\"ghostly\" is not a unit template"));
  EXPECT_FALSE(Mentions(report, "\"unsent\"")) << "a template the wave sends none of is never made";
  EXPECT_EQ(report.problems.size(), 2u);
}

TEST_F(LevelCheck, TheCombatControllerNeedsLanesAndABackdrop) {
  struct Case {
    const char* name;
    int lanes;
    bool destroyOneLane;
    bool decor;
    const char* problem;  // null: sound
  };
  // Each faulty case breaks one thing only, so its message cannot come from another fault.
  const Case cases[] = {
      {"sound", 3, false, true, nullptr},
      {"no lanes", 0, false, true, "Lanes names no spawn anchor"},
      {"a lane gone", 2, true, true, "Lanes holds a missing object"},
      {"no backdrop", 1, false, false, "MountainDecor is not set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::LevelController* level = nullptr;
    {
      eng::ConstructionScope scope;
      level = eng::NewGameObject("Level")->AddComponent<game::LevelController>();
      for (int i = 0; i < c.lanes; ++i) level->Lanes.emplace_back(eng::NewGameObject("Lane")->transform());
      if (c.decor) level->MountainDecor = eng::NewGameObject("Decor");
    }
    // The list keeps its two entries, the first now pointing at a destroyed object, which differs
    // from an empty list. The destruction must be immediate because no step runs before the check.
    if (c.destroyOneLane) eng::DestroyImmediate(level->Lanes.front()->gameObject());
    game::DataCheckReport report;
    game::CheckLevelController(report, level, "Game_Scene");
    if (c.problem) {
      EXPECT_TRUE(Mentions(report, c.problem));
    } else {
      EXPECT_TRUE(report.ok());
    }
    // Removes the controller at once, so the next case does not start with two of them.
    eng::DestroyImmediate(level->gameObject());
  }
  game::DataCheckReport none;
  // A null controller must be reported as a problem, not dereferenced.
  game::CheckLevelController(none, nullptr, "Game_Scene");
  EXPECT_TRUE(Mentions(none, "no LevelController"));
}

}  // namespace
