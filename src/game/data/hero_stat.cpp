/*
 * Converts hero stats to and from their names; the switch holds the spellings and parsing compares
 * against it while walking kAllHeroStats, so a new stat must be added to both.
 */
#include "game/data/hero_stat.h"

namespace game {

std::string_view HeroStatName(HeroStat stat) {
  switch (stat) {
    case HeroStat::ShapeDamageMult: return "ShapeDamageMult";
    case HeroStat::PerfectShapeDamageMult: return "PerfectShapeDamageMult";
    case HeroStat::HP: return "HP";
    case HeroStat::Luck: return "Luck";
    case HeroStat::Coin: return "Coin";
    case HeroStat::Lifesteal: return "Lifesteal";
  }
  return {};
}

std::optional<HeroStat> ParseHeroStat(std::string_view name) {
  for (HeroStat stat : kAllHeroStats)
    if (HeroStatName(stat) == name) return stat;
  return std::nullopt;
}

}  // namespace game
