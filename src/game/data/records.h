// The records the data loader builds from the tables. They belong to the loader and are
// read-only once loaded; callers that fill orders copy them first (CopyOrders).
// Fields keep the names and order the tables and saved data use.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/hero_stat.h"

namespace game {

// One wave of a combat level (one row of LEVELS).
struct WaveData {
  float PowerScale = 0.0f;                // strength multiplier of the wave's enemies
  std::vector<std::string> EnemyPrefabs;  // object-template ids of the enemies
  std::vector<int32_t> EnemyCount;        // how many of each, position by position
  std::vector<std::string> GlyphIds;      // glyphs the wave's shields may carry
  float SpawnDelay = 0.0f;                // seconds between spawns
  int32_t ScDropAmountPerKill = 0;        // coins per kill
};

// One combat level: its rewards and its waves in play order.
struct LevelData {
  int32_t Index = 0;
  int32_t ScWin = 0;
  int32_t ScLose = 0;
  int32_t GlyphRewardAmount = 0;
  bool BossLevel = false;
  std::vector<std::string> GlyphReward;
  std::vector<game::WaveData> WaveData;
};

// One tech-tree entry: buying it adds Value to Stat for good.
struct TechData {
  std::string Id;
  HeroStat Stat = HeroStat::ShapeDamageMult;
  float Value = 0.0f;
  int32_t Cost = 0;
};

// One base-world resource kind.
struct ItemData {
  std::string id;
  std::string image;          // sprite name
  std::string producePrefab;  // object template of the produced item
  std::string harvestPrefab;  // object template of the harvested item
  bool showOnHUD = false;
};

// One base-world player level.
struct LevelXPData {
  int32_t level = 0;
  int32_t xpThreshold = 0;
  float expandCircleBy = 0.0f;
  float resourceTimeRegeMult = 0.0f;
};

// One worker kind.
struct WorkerData {
  std::string id;
  std::string icon;
  float movementSpeed = 0.0f;
  int32_t harvestCarry = 0;
  float harvestSpeed = 0.0f;
};

// A required delivery. Saved as JSON with exactly these three fields.
struct Order {
  std::string itemId;
  int32_t targetAmount = 0;
  int32_t currentAmount = 0;

  bool IsFilled() const { return currentAmount >= targetAmount; }
  // False when the item differs or the order is already filled; otherwise adds, capped at the target.
  bool Add(std::string_view item, int32_t amount);
};

struct RewardMap {
  RewardMap(std::string id, int32_t amount) : id(std::move(id)), amount(amount) {}
  std::string id;
  int32_t amount = 0;
};

// One level of one building (one row of BUILDING_UPGRADE).
struct BuildingUpgradeData {
  int32_t level = 0;
  std::string name;  // localization key: "Buildings." + the table's name
  std::string id;    // building id
  int32_t xp = 0;
  int32_t unitCount = 0;  // worker slots at this level
  std::string harvestId;
  int32_t stackMaxSize = 0;
  std::string unitPrefab;
  int32_t unlockLevel = 0;
  int32_t upgradeTime = 0;
  int32_t minPlayerLevel = 0;
  std::vector<Order> orders;
  std::vector<RewardMap> rewards;

  // Fresh orders for the same items and targets, nothing delivered yet.
  std::vector<Order> CopyOrders() const;
};

struct SlotData {
  int32_t index = 0;        // 0-based
  int32_t unlockLevel = 0;  // the building level that opens the slot
  int32_t cost = 0;         // the loader leaves it 0
};

// The worker slots of one building, derived from its upgrade rows.
struct BuildingSlotData {
  std::string BuildingId;
  std::map<int32_t, game::SlotData> SlotData;
};

// A hired worker. Saved as JSON with the fields id and uniqueId.
struct WorkerInstance {
  std::string id;  // a WorkerData id
  int64_t uniqueId = 0;
};

}  // namespace game
