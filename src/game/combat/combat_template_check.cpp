#include "game/combat/combat_template_check.h"

#include <map>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/combat/hp_controller.h"
#include "game/combat/unit_controller.h"
#include "game/data/config_library.h"
#include "game/data/data_loader.h"
#include "game/data/prefab_config.h"

namespace game {

namespace {

struct UnitFacts {
  int shieldCount = 0;
};

std::string Where(const std::string& id, const eng::Prefab& prefab) {
  return ConfigLibrary::SourceName("PrefabConfig") + ": \"" + id + "\" (template \"" + prefab.id + "\")";
}

}  // namespace

void CheckCombatTemplates(DataCheckReport& report, const PrefabConfig& prefabs, const DataLoader* levels) {
  std::map<std::string, UnitFacts> units;  // by PrefabConfig id
  int characters = 0;
  for (const PrefabMap& entry : prefabs.prefabs) {
    for (const auto& prefab : entry.prefabs) {
      if (!prefab || !*prefab) continue;
      eng::GameObject* go = eng::Instantiate(*prefab);
      if (!go) continue;
      const std::string where = Where(entry.id, *prefab);
      const HPController* health = go->GetComponent<HPController>();
      if (health) {
        ++characters;
        if (health->HP < 1) report.problems.push_back(where + ": HP must be at least 1 (it would spawn dead and immune)");
      }
      if (const UnitController* unit = go->GetComponent<UnitController>()) {
        if (!health) report.problems.push_back(where + ": a unit needs an HPController");
        else if (!health->DestroyIfDead)
          report.problems.push_back(where + ": a unit's HPController must have DestroyIfDead set (nothing else removes it)");
        if (!(unit->TickTime > 0.0f)) report.problems.push_back(where + ": TickTime must be above 0");
        if (unit->ShieldCount() < 1) report.problems.push_back(where + ": a unit needs at least 1 shield");
        units[entry.id].shieldCount = std::max(units[entry.id].shieldCount, unit->ShieldCount());
      }
      eng::DestroyImmediate(go);
    }
  }
  report.checked.push_back(ConfigLibrary::SourceName("PrefabConfig") + ": " + std::to_string(characters) +
                           " character templates, " + std::to_string(units.size()) + " unit kinds");
  if (!levels) return;
  for (const auto& [index, level] : levels->LevelData) {
    for (size_t w = 0; w < level.WaveData.size(); ++w) {
      const WaveData& wave = level.WaveData[w];
      for (size_t i = 0; i < wave.EnemyPrefabs.size(); ++i) {
        auto it = units.find(wave.EnemyPrefabs[i]);
        const bool sent = i < wave.EnemyCount.size() && wave.EnemyCount[i] > 0;
        if (!sent || it == units.end()) continue;
        // A unit with more shields than the wave has distinct glyphs repeats one on its stack, and
        // the same glyph twice in a row reads as one shield that will not break.
        const std::set<std::string> distinct(wave.GlyphIds.begin(), wave.GlyphIds.end());
        if (it->second.shieldCount > static_cast<int>(distinct.size()))
          report.problems.push_back("LEVELS: level " + std::to_string(index) + ", wave " + std::to_string(w + 1) +
                                    ": \"" + it->first + "\" carries " + std::to_string(it->second.shieldCount) +
                                    " shields but the wave has only " + std::to_string(distinct.size()) +
                                    " distinct glyphs");
      }
    }
  }
}

}  // namespace game
