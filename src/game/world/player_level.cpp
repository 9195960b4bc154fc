#include "game/world/player_level.h"

#include <string>

#include "game/core/database.h"
#include "game/core/player_data.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/data/data_loader.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/hud_links.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/utils.h"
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

void PlayerLevelXPController::BurstXPIconsFromWorld(const eng::Vec3& worldPosition, float animationTime) {
  eng::Camera* camera = SceneLinks::WorldCamera();
  if (!camera) return;
  const eng::Vec3 s = camera->WorldToScreenPoint(worldPosition);
  BurstXPIcons(eng::Vec3(s.x, s.y, 0.0f), animationTime);
}

void PlayerLevelXPController::BurstXPIcons(const eng::Vec3& screenPosition, float animationTime) {
  eng::Transform* badge = HudLinks::LevelIcon();
  if (!badge || isMax_) return;
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip("success", true);
  Utils::BurstIcons(kXPIcon, screenPosition, badge->parent(), badge, kXPIcons, animationTime, 1.0f, "");
}

}  // namespace game
