// The small records the configuration assets hold: a stat with its value, the presentation of a
// stat, a boost offered between waves, and a selectable language.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/application.h"
#include "game/data/hero_stat.h"

namespace eng {
struct Sprite;
}

namespace game {

struct StatMap {
  game::HeroStat HeroStat = game::HeroStat::ShapeDamageMult;
  float Value = 0.0f;
};

struct StatData {
  std::string Name;
  game::HeroStat HeroStat = game::HeroStat::ShapeDamageMult;
  std::string Description;
  std::shared_ptr<eng::Sprite> Icon;
  std::shared_ptr<eng::Sprite> Backing;
  std::shared_ptr<eng::Sprite> BackingRound;
};

struct SkillChoiceDrop {
  std::string Id;
  game::HeroStat HeroStat = game::HeroStat::ShapeDamageMult;
  float BoostValue = 0.0f;
};

struct LanguageDefinition {
  std::string Name;
  eng::SystemLanguage SystemLanguage = eng::SystemLanguage::Unknown;
  std::string Code;
};

}  // namespace game
