// The data check of combat templates: characters without health, units that would never leave
// the field or never tick, and shield counts no wave can fill.
#include "game/combat/combat_template_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../data/data_fixture.h"
#include "common/engine_fixture.h"
#include "engine/core/world.h"
#include "game/combat/hp_controller.h"
#include "game/combat/melee_unit_controller.h"
#include "game/combat/stacked_shield_units.h"
#include "game/data/prefab_config.h"

namespace {

using namespace game;

class CombatTemplateCheck : public testing_support::EngineTest {};

// A template of one character: health of `hp`, and a unit when `unit` builds one.
std::shared_ptr<const eng::Prefab> Character(const std::string& id, int hp, bool destroyIfDead,
                                             std::function<void(eng::GameObject*)> unit) {
  return std::make_shared<const eng::Prefab>(eng::Prefab{id, [=](eng::Transform* parent) {
    eng::GameObject* go = eng::NewGameObject(id, parent);
    auto* health = go->AddComponent<HPController>();
    health->HP = hp;
    health->DestroyIfDead = destroyIfDead;
    if (unit) unit(go);
    return go;
  }});
}

TEST_F(CombatTemplateCheck, ReportsCharactersAndUnitsThatCouldNotPlay) {
  auto melee = [](eng::GameObject* go) { go->AddComponent<MeleeUnitController>(); };
  PrefabConfig prefabs;
  prefabs.prefabs = {
      {"melee", {Character("t_melee", 30, true, melee)}},
      {"hero", {Character("t_hero", 0, false, nullptr)}},
      {"ghost", {Character("t_ghost", 20, false, melee)}},
      {"range", {Character("t_range", 20, true, [](eng::GameObject* go) {
         go->AddComponent<MeleeUnitController>()->TickTime = 0.0f;
       })}},
      {"armored", {Character("t_armored", 50, true, [](eng::GameObject* go) {
         go->AddComponent<ArmoredUnitController>()->Shields = 3;
       })}},
      {"cycle", {Character("t_cycle", 50, true, [](eng::GameObject* go) {
         go->AddComponent<CycleUnitController>()->Shields = 0;
       })}},
  };
  // The fixture's levels send melee and range units with one or two glyphs; one more level sends
  // an armored unit with two.
  data_fixture::Files files = data_fixture::ValidFiles();
  files["Data/Game_Data/LEVELS"] += "\n2,10,5,,1,line_h,2,1,1,armored,1,line_h:line_v";
  files["Data/Game_Data/LEVELS"] += "\n3,10,5,,1,line_h,2,1,1,armored,1,caret:caret:line_h";
  DataLoader withArmored("", data_fixture::Serve(files));
  ASSERT_TRUE(withArmored.LoadedCleanly());

  DataCheckReport report;
  CheckCombatTemplates(report, prefabs, &withArmored);
  const std::string head = "Config/PrefabConfig.json: ";
  EXPECT_EQ(report.problems,
            (std::vector<std::string>{
                head + "\"hero\" (template \"t_hero\"): HP must be at least 1 (it would spawn dead and immune)",
                head + "\"ghost\" (template \"t_ghost\"): a unit's HPController must have DestroyIfDead set (nothing else removes it)",
                head + "\"range\" (template \"t_range\"): TickTime must be above 0",
                head + "\"cycle\" (template \"t_cycle\"): a unit needs at least 1 shield",
                "LEVELS: level 2, wave 1: \"armored\" carries 3 shields but the wave has only 2 distinct glyphs",
                "LEVELS: level 3, wave 1: \"armored\" carries 3 shields but the wave has only 2 distinct glyphs",
            }));
  EXPECT_TRUE(eng::FindObjectsOfType<HPController>(true).empty()) << "the builds are removed again";
}

}  // namespace
