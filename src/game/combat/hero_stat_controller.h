// HeroStatController: the hero's stat boosts and how they turn a base value into a buffed one.
// Two kinds add up: temporary buffs from the boosts picked between waves (cleared when a level
// ends) and permanent buffs from the bought tech (rebuilt from the save store at every start).
// Creating it creates the tech controller, which applies the bought tech.
//
//   int damage = static_cast<int>(HeroStatController::Instance().GetBuffedBaseValue(HeroStat::ShapeDamageMult, 10));
#pragma once

#include <array>
#include <string>

#include "engine/core/event.h"
#include "game/core/singleton.h"
#include "game/data/hero_stat.h"

namespace game {

// A buff per stat, as a fraction (0.1 is +10 %). One slot per member of the enumeration, so a
// read never searches or allocates; a stat never boosted reads 0, as a missing entry would.
class StatBuffs {
 public:
  float Get(HeroStat stat) const;
  void Add(HeroStat stat, float amount);
  void Clear() { values_.fill(0.0f); }

 private:
  std::array<float, kAllHeroStats.size()> values_{};
};

class HeroStatController : public Singleton<HeroStatController> {
 public:
  using OnStatUpgrade = eng::Event<HeroStat>;

  StatBuffs TempBuffs;
  StatBuffs PermBuffs;
  // Raised with the stat after every buff that is added.
  OnStatUpgrade onStatUpgrade;

  // Creates the tech controller, so that the bought tech is applied before the first read.
  void Initialize() override;

  void AddTempBuff(HeroStat heroStat, float percentage);
  void AddPermBuff(HeroStat heroStat, float percentage);
  // Forgets every temporary buff; raises no event.
  void ResetTempBuffs() { TempBuffs.Clear(); }

  float GetTempBuff(HeroStat heroStat) const { return TempBuffs.Get(heroStat); }
  float GetPermBuff(HeroStat heroStat) const { return PermBuffs.Get(heroStat); }
  float GetBuff(HeroStat heroStat) const { return GetTempBuff(heroStat) + GetPermBuff(heroStat); }

  // Multipliers (damage, perfect damage, HP, coins): the whole part of base × (1 + buff), never
  // below the base itself. Luck: (1 − buff) × base, at least 0.01, not truncated. Lifesteal:
  // buff × base. Allocation-free: HP bars and damage read it freely.
  float GetBuffedBaseValue(HeroStat heroStat, float baseValue) const;

  // The localized "StatDesc.<stat>" text with the value as a whole percentage ({0}), halves
  // rounded to even; the key itself when the text is missing.
  static std::string GetDescription(HeroStat heroStat, float value);
};

}  // namespace game
