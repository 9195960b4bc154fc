#include "game/autoplay/base_world_progress.h"

#include <algorithm>
#include <memory>

#include "engine/core/live.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/economy/building_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/world/player_level.h"

namespace game {

namespace {

constexpr double kLookEvery = 0.25;

}  // namespace

void BaseWorldProgress::Reach(bool building, const std::string& id, int level, double now, double baseSeconds) {
  milestones_.push_back({building, id, level, now, baseSeconds});
  if (onMilestone) onMilestone(milestones_.back());
}

void BaseWorldProgress::Watch(double now, double baseSeconds) {
  if (now < nextLook_) return;
  nextLook_ = now + kLookEvery;
  const int level = PlayerLevelXPController::Instance().level();
  if (playerLevel_ < 0) playerLevel_ = level;
  for (; playerLevel_ < level;) Reach(false, std::string(), ++playerLevel_, now, baseSeconds);
  for (BuildingController* building : eng::Live<BuildingController>()) {
    auto seen = std::find_if(buildings_.begin(), buildings_.end(),
                             [building](const Seen& s) { return s.building.Get() == building; });
    if (seen == buildings_.end()) {
      buildings_.push_back({building, building->level});
      continue;
    }
    for (; seen->level < building->level;) Reach(true, building->Id, ++seen->level, now, baseSeconds);
  }
  // Buildings of a scene that was left.
  std::erase_if(buildings_, [](const Seen& s) { return !s.building.Get(); });
}

std::string SavedProgress() {
  Database& db = Database::Instance();
  // The player's level as the game shows it; building levels as kept (0 before the first upgrade).
  std::string line = "player " + std::to_string(db.GetData(PlayerLevelXPController::kLevelKey, int32_t{0}) + 1);
  line += " xp " + std::to_string(db.GetData(PlayerLevelXPController::kXPKey, int32_t{0}));
  line += " wallet " + std::to_string(PlayerData::scWallet());
  line += " current " + std::to_string(SceneCache::Instance().GetCurrentLevelIndex());
  std::vector<std::string> keys = db.PersistedKeysWithPrefix(BuildingController::kLevelPrefix);
  std::sort(keys.begin(), keys.end());
  line += " buildings ";
  const size_t prefix = std::string_view(BuildingController::kLevelPrefix).size();
  for (size_t i = 0; i < keys.size(); ++i)
    line += (i ? "," : "") + keys[i].substr(prefix) + ":" + std::to_string(db.GetData(keys[i], int32_t{0}));
  if (keys.empty()) line += "-";
  // What the avatar carries is the inventory, kept in the store under its own key.
  std::vector<std::pair<std::string, int32_t>> items;
  if (db.HasKey(InventoryController::DB_KEY)) {
    auto saved = db.GetData(InventoryController::DB_KEY, std::make_shared<StringIntMap>());
    if (saved)
      for (const auto& [id, count] : *saved) items.emplace_back(id, count);
  }
  std::sort(items.begin(), items.end());
  line += " items ";
  for (size_t i = 0; i < items.size(); ++i) line += (i ? "," : "") + items[i].first + ":" + std::to_string(items[i].second);
  if (items.empty()) line += "-";
  return line;
}

}  // namespace game
