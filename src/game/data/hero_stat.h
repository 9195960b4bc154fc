// The hero's six stats. The member names are also their text form in the tech table and in
// localization keys ("StatDesc.Luck"), so they are spelled here once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class HeroStat : int32_t {
  ShapeDamageMult = 0,
  PerfectShapeDamageMult = 1,
  HP = 2,
  Luck = 3,
  Coin = 4,
  Lifesteal = 5,
};

inline constexpr std::array<HeroStat, 6> kAllHeroStats = {
    HeroStat::ShapeDamageMult, HeroStat::PerfectShapeDamageMult, HeroStat::HP,
    HeroStat::Luck,            HeroStat::Coin,                   HeroStat::Lifesteal};

// The member name ("ShapeDamageMult"); empty for a value outside the enumeration.
std::string_view HeroStatName(HeroStat stat);

// Exactly a member name, case included; anything else (numbers too) is not a stat.
std::optional<HeroStat> ParseHeroStat(std::string_view name);

}  // namespace game
