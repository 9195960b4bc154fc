#include "game/data/glyph_config.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "game/core/database.h"
#include "game/data/config_reader.h"
#include "game/data/game_config.h"

namespace game {

std::string GlyphConfig::Name() const {
  std::string name = Id;
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

std::vector<eng::Vec2> GlyphConfig::GetReversePoints() const { return {Points.rbegin(), Points.rend()}; }

namespace {
float Buff(HeroStat stat) { return GlyphConfig::heroBuffs.buff ? GlyphConfig::heroBuffs.buff(stat) : 0.0f; }
float Buffed(HeroStat stat, float base) {
  return GlyphConfig::heroBuffs.buffedBaseValue ? GlyphConfig::heroBuffs.buffedBaseValue(stat, base) : base;
}
}  // namespace

float GlyphConfig::GetPerfectThreshold() const {
  const float luck = Buff(HeroStat::Luck);
  return std::max(0.01f, MaxConfidence * (1.0f - luck));
}

int32_t GlyphConfig::GetRealDamage() const {
  const float base = static_cast<float>(BaseDamage) * static_cast<float>(1 + GetLevel());
  return static_cast<int32_t>(Buffed(HeroStat::ShapeDamageMult, base));
}

int32_t GlyphConfig::GetRealPerfectDamage() const {
  const float base = 2.0f * static_cast<float>(GetRealDamage());
  return static_cast<int32_t>(Buffed(HeroStat::PerfectShapeDamageMult, base));
}

int32_t GlyphConfig::GetLevel() const { return Database::Instance().GetData(LevelKey(), int32_t{0}); }

int32_t GlyphConfig::GetCurrentStacks() const { return Database::Instance().GetData(StacksKey(), int32_t{0}); }

void GlyphConfig::AddStacks(int32_t amount) const {
  if (amount <= 0) return;
  Database::Instance().SetData(StacksKey(), GetCurrentStacks() + amount, true);
}

void GlyphConfig::ConsumeStacks(int32_t amount) const {
  if (amount <= 0) return;
  Database::Instance().SetData(StacksKey(), std::max(0, GetCurrentStacks() - amount), true);
}

int64_t GlyphConfig::GetUpgradeCost() const {
  const GameConfig* config = GameConfig::Instance();
  if (!config) return 0;
  return int64_t{config->GlyphBaseSCUpgrade} + int64_t{GetLevel()} * config->GlyphUpgradeLevelInflation;
}

void GlyphConfig::Upgrade() const {
  const int32_t level = GetLevel();
  ConsumeStacks(level + 1);
  Database::Instance().SetData(LevelKey(), level + 1, true);
}

void GlyphConfig::Read(ConfigReader& r) {
  r.Read("Id", Id);
  r.Read("BaseDamage", BaseDamage);
  r.ReadTemplate("ShieldPrefab", ShieldPrefab);
  r.Read("Points", Points);
  r.Read("MinConfidence", MinConfidence);
  r.Read("MaxConfidence", MaxConfidence);
  r.Read("RotationTolerance", RotationTolerance);
  if (Points.size() < 2)
    r.Fail("Points", "glyph \"" + Id + "\" needs at least 2 points (a swipe's direction), found " +
                         std::to_string(Points.size()));
  if (r.Has("Sprite")) {
    r.ReadResource<eng::Sprite>("Sprite", Sprite, [](const std::string& path) {
      return eng::Resources::Load<eng::Sprite>(path);
    });
  } else if (paintSprite) {
    Sprite = paintSprite(*this);
  }
  name = Id;
}

void GlyphConfig::RefreshKeys() const {
  if (keysId_ == Id) return;
  keysId_ = Id;
  levelKey_ = "glyph_level_" + Id;
  stacksKey_ = "glyph_stacks_" + Id;
}

const std::string& GlyphConfig::LevelKey() const {
  RefreshKeys();
  return levelKey_;
}

const std::string& GlyphConfig::StacksKey() const {
  RefreshKeys();
  return stacksKey_;
}

}  // namespace game
