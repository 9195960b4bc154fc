#include "game/combat/hero_stat_controller.h"

#include <algorithm>
#include <cmath>

#include "game/combat/hero_tech_controller.h"
#include "game/data/data_loader.h"
#include "game/data/glyph_config.h"

namespace game {

namespace {

bool InRange(HeroStat stat) {
  // Guards the array index: a value outside the enumeration reads as 0 and adds nothing.
  const auto index = static_cast<int32_t>(stat);
  return index >= 0 && index < static_cast<int32_t>(kAllHeroStats.size());
}

// Glyphs read the hero's buffs through these (they are loaded below combat). Installed at start-up:
// the calls create the stats on first use, as a direct call would.
[[maybe_unused]] const bool kGlyphBuffsInstalled = [] {
  GlyphConfig::heroBuffs.buff = [](HeroStat stat) { return HeroStatController::Instance().GetBuff(stat); };
  GlyphConfig::heroBuffs.buffedBaseValue = [](HeroStat stat, float base) {
    return HeroStatController::Instance().GetBuffedBaseValue(stat, base);
  };
  return true;
}();

}  // namespace

float StatBuffs::Get(HeroStat stat) const { return InRange(stat) ? values_[static_cast<size_t>(stat)] : 0.0f; }

void StatBuffs::Add(HeroStat stat, float amount) {
  if (InRange(stat)) values_[static_cast<size_t>(stat)] += amount;
}

void HeroStatController::Initialize() { HeroTechController::Instance(); }

void HeroStatController::AddTempBuff(HeroStat heroStat, float percentage) {
  TempBuffs.Add(heroStat, percentage);
  onStatUpgrade(heroStat);
}

void HeroStatController::AddPermBuff(HeroStat heroStat, float percentage) {
  PermBuffs.Add(heroStat, percentage);
  onStatUpgrade(heroStat);
}

float HeroStatController::GetBuffedBaseValue(HeroStat heroStat, float baseValue) const {
  const float buff = GetBuff(heroStat);
  switch (heroStat) {
    // Base 10 with a buff of 0.25 gives 12.5, cut to 12; with a buff of -0.5 it stays 10.
    case HeroStat::ShapeDamageMult:
    case HeroStat::PerfectShapeDamageMult:
    case HeroStat::HP:
    case HeroStat::Coin:
      // A negative buff can never take a multiplier below its base.
      return std::max(std::trunc(baseValue * (1.0f + buff)), baseValue);
    case HeroStat::Luck:
      // A buff lowers this value: base 1 with 0.25 gives 0.75, and a buff of 1 or more stops at
      // 0.01.
      return std::max((1.0f - buff) * baseValue, 0.01f);
    case HeroStat::Lifesteal:
      return buff * baseValue;
  }
  return baseValue;
}

std::string HeroStatController::GetDescription(HeroStat heroStat, float value) {
  const std::string key = "StatDesc." + std::string(HeroStatName(heroStat));
  // nearbyint follows the current rounding mode, which is to-nearest-even unless someone changed it.
  const auto percent = static_cast<int64_t>(std::nearbyint(static_cast<double>(value) * 100.0));
  return DataLoader::Instance().GetLocalized(key, {percent});
}

}  // namespace game
