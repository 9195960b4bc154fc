// GlyphConfig: one glyph the player can draw — its template stroke, the scores that make a trace
// count and count as perfect, its damage, its pictures — and its progression (upgrade level and
// glyph cards held), which lives in the save store under "glyph_level_<id>" / "glyph_stacks_<id>".
//
// The definitions are read from "Config/Glyphs.json" into GameConfig::ListenedGlyphs.
// Thresholds and damage read the hero's buffs, so ask for them when a stroke lands, not per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "game/core/scriptable_object.h"
#include "game/data/hero_stat.h"

namespace eng {
struct Sprite;
}

namespace game {

class ConfigReader;

class GlyphConfig : public ScriptableObject {
 public:
  std::string Id;
  int32_t BaseDamage = 10;
  std::shared_ptr<eng::Sprite> Sprite;
  std::shared_ptr<const eng::Prefab> ShieldPrefab;
  // The template stroke in drawing order, y pointing up. Two points make a straight swipe glyph;
  // three or more a shape glyph.
  std::vector<eng::Vec2> Points;
  float MinConfidence = 2.0f;
  float MaxConfidence = 10.0f;
  float RotationTolerance = 30.0f;

  // Paints the pictures of a glyph that names none, from its points. Content installs it (the
  // art lives there); without it such a glyph simply has no picture.
  // A plain function pointer: constant-initialised, so content's static initialiser can set it
  // whatever order the libraries' initialisers run in.
  using SpritePainter = std::shared_ptr<eng::Sprite> (*)(const GlyphConfig&);
  static inline SpritePainter paintSprite = nullptr;

  // The hero's buffs that thresholds and damage read. Combat's hero stats install them (the
  // definitions are loaded below combat); without them a glyph reads no buff. Plain function
  // pointers, constant-initialised, for the same reason as paintSprite.
  struct HeroBuffs {
    float (*buff)(HeroStat stat);
    float (*buffedBaseValue)(HeroStat stat, float baseValue);
  };
  static inline HeroBuffs heroBuffs{nullptr, nullptr};

  // Id with its first letter upper-cased ("caret" -> "Caret").
  std::string Name() const;
  std::vector<eng::Vec2> GetReversePoints() const;
  bool IsSwipe() const { return Points.size() < 3; }

  // The score at or above which a trace is perfect: MaxConfidence lowered by the Luck buff,
  // never below 0.01.
  float GetPerfectThreshold() const;
  float GetGoodThreshold() const { return GetPerfectThreshold() * 0.5f; }
  // BaseDamage x (1 + level), raised by the damage buff.
  int32_t GetRealDamage() const;
  // Twice the normal damage, raised by the perfect-trace buff.
  int32_t GetRealPerfectDamage() const;

  int32_t GetLevel() const;
  int32_t GetCurrentStacks() const;
  // Both do nothing for an amount of 0 or less; stacks never go below 0.
  void AddStacks(int32_t amount) const;
  void ConsumeStacks(int32_t amount) const;
  int32_t GetUpgradeStackThreshold() const { return GetLevel() + 1; }
  // GlyphBaseSCUpgrade + level x GlyphUpgradeLevelInflation coins.
  int64_t GetUpgradeCost() const;
  // Spends level + 1 cards and raises the level. Coins are the caller's: the upgrade card checks
  // and spends them.
  void Upgrade() const;

  // Reads one definition. Throws ConfigError, also for a glyph with fewer than 2 points (a swipe
  // needs a direction, a shape at least a line).
  void Read(ConfigReader& reader);
  // "glyph_level_<id>" and "glyph_stacks_<id>", rebuilt only when Id changes: the getters are
  // asked on every stroke.
  const std::string& LevelKey() const;
  const std::string& StacksKey() const;

 private:
  void RefreshKeys() const;

  mutable std::string keysId_;
  mutable std::string levelKey_ = "glyph_level_";
  mutable std::string stacksKey_ = "glyph_stacks_";
};

}  // namespace game
