#include "game/world/player_level.h"

#include <string>

#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/data/data_loader.h"
#include "game/services/services.h"

namespace game {

void PlayerLevelXPController::Initialize() {
  Database& db = Database::Instance();
  level_ = db.GetData(kLevelKey, int32_t{0});
  currentXP_ = db.GetData(kXPKey, int32_t{0});
  Reload();
  if (!db.GetData(kSentFirstLevelKey, false)) {
    ReportLevel(level_);
    db.SetData(kSentFirstLevelKey, true, true);
  }
}

void PlayerLevelXPController::Reload() {
  const DataLoader& data = DataLoader::Instance();
  levelXPData_ = data.GetLevelXPData(level_);
  isMax_ = data.GetLevelXPData(level_ + 1) == nullptr;
}

void PlayerLevelXPController::Override(int level, int xp) {
  level_ = level;
  currentXP_ = xp;
  Reload();
}

void PlayerLevelXPController::AddXP(int amount) {
  Database& db = Database::Instance();
  while (!isMax_ && levelXPData_) {
    const int total = currentXP_ + amount;
    const int threshold = levelXPData_->xpThreshold;
    if (total < threshold) {
      currentXP_ = total;
      db.SetData(kXPKey, int32_t{currentXP_}, true);
      onXPUp.Invoke();
      return;
    }
    ++level_;
    db.SetData(kLevelKey, int32_t{level_}, true);
    Reload();
    currentXP_ = 0;
    db.SetData(kXPKey, int32_t{0}, true);
    onLevelUp.Invoke();
    // Written after the listeners, so the circle's growth saved by them is not lost in a crash
    // before the next save moment.
    PlayerData::Save();
    ReportLevel(level_);
    amount = total - threshold;
    if (amount <= 0) return;
  }
}

void PlayerLevelXPController::ReportLevel(int level) {
  Services::Analytics().LogEvent("level_up", {{"level", std::to_string(level)}, {"category", "player"}});
}

void PlayerLevelXPController::BurstXPIconsFromWorld(const eng::Vec3&, float) {
  // The player level HUD comes with the base-world HUD; without it there is nothing to burst to.
}

}  // namespace game
