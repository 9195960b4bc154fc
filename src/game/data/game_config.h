// GameConfig: the designers' tuning values for both play modes, with the defaults a new asset
// starts with. Read from "Config/GameConfig.json"; a field the file leaves out keeps its default.
//
//   if (const GameConfig* config = GameConfig::Instance()) delay = config->TapAndHoldDelay;
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "game/core/static_scriptable.h"
#include "game/data/config_records.h"

namespace eng {
class Material;
}

namespace game {

class ConfigReader;
class GlyphConfig;

class GameConfig : public StaticScriptable<GameConfig> {
 public:
  using Templates = std::vector<std::shared_ptr<const eng::Prefab>>;

  int32_t UnlockGlyphUpgradeAt = 9;
  int32_t UnlockTechTreeAt = 6;
  float HeroTakeDamageDistance = 0.0f;
  eng::Vec2 EnemyStartSpawnDistance{0.0f, 0.0f};
  float MinEnemySpawnSpace = 0.0f;
  // Filled by the glyph definitions, which have their own asset.
  std::vector<std::shared_ptr<GlyphConfig>> ListenedGlyphs;
  int32_t GlyphBaseSCUpgrade = 0;
  int32_t GlyphUpgradeLevelInflation = 0;
  std::vector<StatMap> StartingHeroStats;
  std::vector<StatData> StatDatas;
  std::vector<SkillChoiceDrop> SkillChoiceDrops;
  float StartAdFreeGameplayTime = 300.0f;
  float SessionAdFreeGameplayTime = 300.0f;
  float AdFreeGameplayInterval = 60.0f;
  float TimerBannerSessionAdFree = 60.0f;
  float FirstBannerSeconds = 300.0f;
  int32_t FreeDailyRVVideoCount = 3;
  Templates Bodies, Hairs, Heads;
  float TapAndHoldDelay = 0.15f;
  std::shared_ptr<eng::Material> FlashMaterial;
  std::vector<LanguageDefinition> Languages;
  // Collision-layer masks: bit n set means layer n. The file names the layers (["Harvestable"]);
  // an empty mask would make every harvest, attack or wall query of the base world find nothing.
  uint32_t HarvestableLayer = 0;
  uint32_t EnemyLayer = 0;
  uint32_t EnvironmentWallLayer = 0;
  int32_t AppNotifRequestLevel = 0;
  float CameraZoomPerRadiusUnit = 0.0f;
  float CameraOrthoSizeBasic = 0.0f;
  float CameraOrthoSizeAccelerating = 0.0f;
  float CameraOrthoSizeSpeedboost = 0.0f;
  float CameraZoomMult = 0.0f;
  float CameraForwardOffset = 0.0f;
  std::string PlayerMountedPrefab;
  std::string PlayerNotMountedPrefab;
  // The base-world scene the menu's island button opens, and the level index (counted from 0)
  // from which that button shows.
  std::string BaseWorldScene = "Game_Base";
  int32_t UnlockBaseWorldAt = 3;
  float SinkResourcesActivationDelay = 0.0f;
  float SinkResourceAddStackDelay = 0.0f;
  float CollectOfflineResourceEverySec = 0.0f;
  float OrderContextUIProxDistanceSqr = 0.0f;
  std::string ArrowIndicatorPrefab;
  std::string HighlightVFX;
  std::string BuildingSmokeVFX;
  std::string BuildingConstructionVFX;
  std::string BuildingConstructionDoneVFX;
  std::string HighlightSFX;
  std::string HelloSFX;
  std::string ContructionSFX;

  // The first entry for the stat, or null.
  const StatMap* GetStartingHeroStat(HeroStat stat) const;
  const StatData* GetStatData(HeroStat stat) const;

  // Reads the fields the reader's object holds over the current values. Throws ConfigError.
  void Read(ConfigReader& reader);
};

}  // namespace game
