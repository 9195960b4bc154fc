// PlayerLevelXPController: the player's base-world level and the experience within it, kept in
// the save store. Experience carried past a threshold moves on to the next levels in the same
// call; each level gained raises onLevelUp once (the land circle grows, buildings and enemy groups
// react), and experience that stays below the threshold raises onXPUp. The top level (no row for
// the next one) gains nothing.
//
//   PlayerLevelXPController::Instance().AddXP(40);
//   PlayerLevelXPController::Instance().onLevelUp.Add(this, &Building::OnPlayerLevelUp);
#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/core/singleton.h"
#include "game/data/records.h"

namespace game {

class PlayerLevelXPController : public Singleton<PlayerLevelXPController> {
 public:
  static constexpr const char* kLevelKey = "player_level";
  static constexpr const char* kXPKey = "player_currentXP";
  static constexpr const char* kSentFirstLevelKey = "sent_first_level";

  using OnLevelUp = eng::Event<>;
  using OnXPUp = eng::Event<>;

  OnLevelUp onLevelUp;
  OnXPUp onXPUp;

  int level() const { return level_; }
  int currentXP() const { return currentXP_; }
  bool isMax() const { return isMax_; }
  // The LEVEL_XP row of the current level, or null.
  const game::LevelXPData* LevelXPData() const { return levelXPData_; }

  void Initialize() override;

  void AddXP(int amount);
  // Sets level and experience without saving or raising anything.
  void Override(int level, int xp);

  // Experience icons burst from a world (or screen) position and fly to the level badge of the
  // HUD, with the "success" sound; nothing without a HUD badge (HudLinks) or at the top level.
  static constexpr const char* kXPIcon = "xp_icon";
  static constexpr int kXPIcons = 10;
  void BurstXPIconsFromWorld(const eng::Vec3& worldPosition, float animationTime);
  void BurstXPIcons(const eng::Vec3& screenPosition, float animationTime);

 private:
  void Reload();
  static void ReportLevel(int level);

  int level_ = 0;
  int currentXP_ = 0;
  bool isMax_ = true;
  const game::LevelXPData* levelXPData_ = nullptr;
};

}  // namespace game
