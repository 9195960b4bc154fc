/*
 * Compares the skill boosts and tech entries with the stats that have a presentation, and adds a
 * line to the report for each mismatch. It goes through all entries instead of stopping at the
 * first problem, and the closing summary is added whether or not problems were found.
 */
#include "game/combat/skill_choice_check.h"

#include <set>
#include <string>

#include "game/data/config_library.h"
#include "game/data/game_config.h"
#include "game/data/hero_stat.h"

namespace game {

void CheckSkillChoice(const GameConfig& config, const std::vector<const TechData*>& tech, size_t cards,
                      DataCheckReport& report) {
  const std::string where = ConfigLibrary::SourceName("GameConfig");
  std::set<HeroStat> offered;
  for (const SkillChoiceDrop& drop : config.SkillChoiceDrops) {
    offered.insert(drop.HeroStat);
    if (!config.GetStatData(drop.HeroStat))
      report.problems.push_back(where + ", key \"SkillChoiceDrops\": \"" + drop.Id + "\" boosts " +
                                std::string(HeroStatName(drop.HeroStat)) + ", which has no StatDatas entry");
    // The negated comparison also reports NaN, which a test for <= 0 would let through.
    if (!(drop.BoostValue > 0.0f))
      report.problems.push_back(where + ", key \"SkillChoiceDrops\": \"" + drop.Id + "\" must boost by more than 0");
  }
  // Four boosts over two stats are too few for three cards: 2 < 3, and drawing would stop after
  // two offers.
  if (offered.size() < cards)
    report.problems.push_back(where + ", key \"SkillChoiceDrops\": " + std::to_string(offered.size()) +
                              " distinct stats, but the skill choice deals " + std::to_string(cards) +
                              " cards of distinct stats");
  for (const TechData* entry : tech)
    if (entry && !config.GetStatData(entry->Stat))
      report.problems.push_back("Data/Game_Data/TECH: \"" + entry->Id + "\" raises " +
                                std::string(HeroStatName(entry->Stat)) + ", which has no StatDatas entry in " + where);
  report.checked.push_back(where + ": " + std::to_string(config.SkillChoiceDrops.size()) + " skill boosts over " +
                           std::to_string(offered.size()) + " stats for " + std::to_string(cards) + " cards");
}

}  // namespace game
