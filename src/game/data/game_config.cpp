#include "game/data/game_config.h"

#include "engine/platform/resources.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "game/data/config_reader.h"

namespace game {

namespace {

// Passed to ReadResource as the step that turns a path into a sprite.
std::shared_ptr<eng::Sprite> FindSprite(const std::string& path) { return eng::Resources::Load<eng::Sprite>(path); }
std::shared_ptr<eng::Material> FindMaterial(const std::string& path) {
  return eng::Resources::Load<eng::Material>(path);
}

}  // namespace

// If a stat is listed twice, say HP with 100 and then 150, the scan stops at the 100 and the later
// entry has no effect.
const StatMap* GameConfig::GetStartingHeroStat(HeroStat stat) const {
  for (const StatMap& entry : StartingHeroStats)
    if (entry.HeroStat == stat) return &entry;
  return nullptr;
}

const StatData* GameConfig::GetStatData(HeroStat stat) const {
  for (const StatData& entry : StatDatas)
    if (entry.HeroStat == stat) return &entry;
  return nullptr;
}

void GameConfig::Read(ConfigReader& r) {
  r.Read("UnlockGlyphUpgradeAt", UnlockGlyphUpgradeAt);
  r.Read("UnlockTechTreeAt", UnlockTechTreeAt);
  r.Read("HeroTakeDamageDistance", HeroTakeDamageDistance);
  r.Read("EnemyStartSpawnDistance", EnemyStartSpawnDistance);
  r.Read("MinEnemySpawnSpace", MinEnemySpawnSpace);
  r.Read("GlyphBaseSCUpgrade", GlyphBaseSCUpgrade);
  r.Read("GlyphUpgradeLevelInflation", GlyphUpgradeLevelInflation);
  if (r.Has("StartingHeroStats")) {
    StartingHeroStats.clear();
    r.ReadObjects("StartingHeroStats", [this](ConfigReader& item) {
      StatMap& entry = StartingHeroStats.emplace_back();
      item.Read("HeroStat", entry.HeroStat);
      item.Read("Value", entry.Value);
    });
    // The hero's health starts from this entry; without it there is nothing to start from.
    if (!GetStartingHeroStat(HeroStat::HP))
      r.Fail("StartingHeroStats", "has no HP entry (the hero's starting health)");
  }
  if (r.Has("StatDatas")) {
    StatDatas.clear();
    r.ReadObjects("StatDatas", [this](ConfigReader& item) {
      StatData& entry = StatDatas.emplace_back();
      item.Read("Name", entry.Name);
      item.Read("HeroStat", entry.HeroStat);
      item.Read("Description", entry.Description);
      item.ReadResource<eng::Sprite>("Icon", entry.Icon, FindSprite);
      item.ReadResource<eng::Sprite>("Backing", entry.Backing, FindSprite);
      item.ReadResource<eng::Sprite>("BackingRound", entry.BackingRound, FindSprite);
    });
  }
  if (r.Has("SkillChoiceDrops")) {
    SkillChoiceDrops.clear();
    r.ReadObjects("SkillChoiceDrops", [this](ConfigReader& item) {
      SkillChoiceDrop& entry = SkillChoiceDrops.emplace_back();
      item.Read("Id", entry.Id);
      item.Read("HeroStat", entry.HeroStat);
      item.Read("BoostValue", entry.BoostValue);
    });
  }
  r.Read("StartAdFreeGameplayTime", StartAdFreeGameplayTime);
  r.Read("SessionAdFreeGameplayTime", SessionAdFreeGameplayTime);
  r.Read("AdFreeGameplayInterval", AdFreeGameplayInterval);
  r.Read("TimerBannerSessionAdFree", TimerBannerSessionAdFree);
  r.Read("FirstBannerSeconds", FirstBannerSeconds);
  r.Read("FreeDailyRVVideoCount", FreeDailyRVVideoCount);
  r.ReadTemplates("Bodies", Bodies);
  r.ReadTemplates("Hairs", Hairs);
  r.ReadTemplates("Heads", Heads);
  r.Read("TapAndHoldDelay", TapAndHoldDelay);
  r.ReadResource<eng::Material>("FlashMaterial", FlashMaterial, FindMaterial);
  if (r.Has("Languages")) {
    Languages.clear();
    r.ReadObjects("Languages", [this](ConfigReader& item) {
      LanguageDefinition& entry = Languages.emplace_back();
      item.Read("Name", entry.Name);
      item.Read("SystemLanguage", entry.SystemLanguage);
      item.Read("Code", entry.Code);
    });
  }
  r.ReadLayerMask("HarvestableLayer", HarvestableLayer);
  r.ReadLayerMask("EnemyLayer", EnemyLayer);
  r.ReadLayerMask("EnvironmentWallLayer", EnvironmentWallLayer);
  r.Read("AppNotifRequestLevel", AppNotifRequestLevel);
  r.Read("CameraZoomPerRadiusUnit", CameraZoomPerRadiusUnit);
  r.Read("CameraOrthoSizeBasic", CameraOrthoSizeBasic);
  r.Read("CameraOrthoSizeAccelerating", CameraOrthoSizeAccelerating);
  r.Read("CameraOrthoSizeSpeedboost", CameraOrthoSizeSpeedboost);
  r.Read("CameraZoomMult", CameraZoomMult);
  r.Read("CameraForwardOffset", CameraForwardOffset);
  r.Read("PlayerMountedPrefab", PlayerMountedPrefab);
  r.Read("PlayerNotMountedPrefab", PlayerNotMountedPrefab);
  r.Read("BaseWorldScene", BaseWorldScene);
  r.Read("UnlockBaseWorldAt", UnlockBaseWorldAt);
  r.Read("SinkResourcesActivationDelay", SinkResourcesActivationDelay);
  r.Read("SinkResourceAddStackDelay", SinkResourceAddStackDelay);
  r.Read("CollectOfflineResourceEverySec", CollectOfflineResourceEverySec);
  r.Read("OrderContextUIProxDistanceSqr", OrderContextUIProxDistanceSqr);
  r.Read("ArrowIndicatorPrefab", ArrowIndicatorPrefab);
  r.Read("HighlightVFX", HighlightVFX);
  r.Read("BuildingSmokeVFX", BuildingSmokeVFX);
  r.Read("BuildingConstructionVFX", BuildingConstructionVFX);
  r.Read("BuildingConstructionDoneVFX", BuildingConstructionDoneVFX);
  r.Read("HighlightSFX", HighlightSFX);
  r.Read("HelloSFX", HelloSFX);
  r.Read("ContructionSFX", ContructionSFX);
}

}  // namespace game
