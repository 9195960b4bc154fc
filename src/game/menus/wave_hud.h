// WaveHUD: the combat counters at the top of the screen: which wave is being fought out of how
// many ("WAVE 2/5") and how many enemies of it are left ("3 left", "--" between waves). Both
// labels are rebuilt only when the value they show changes. A boss wave is announced: the wave
// counter reads "BOSS!" in the boss colour, and the boss banner pops up for a moment as the boss
// strides in.
#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
class Text;
}

namespace game {

class BossUnitController;

class WaveHUD : public eng::Component {
 public:
  static constexpr const char* WAVE_KEY = "UI.HUD.Wave";           // "WAVE {0}/{1}"
  static constexpr const char* ENEMIES_LEFT_KEY = "UI.HUD.EnemiesLeft";  // "{0} left"
  static constexpr const char* BOSS_WAVE_KEY = "UI.HUD.BossWave";  // "BOSS!"
  static constexpr const char* NO_COUNT = "--";
  static constexpr float kBannerPopTime = 0.3f;
  static constexpr float kBannerHoldTime = 2.0f;

  // Designer-set.
  eng::Ref<eng::Text> WaveCounter;
  eng::Ref<eng::Text> EnemyCounter;
  // Shown over the field when a boss wave starts; none: no banner.
  eng::Ref<eng::GameObject> BossBanner;
  eng::Color BossColor = eng::Color::Hex(0xE76F51);

  void OnWaveStart(int32_t waveCount);
  void OnEnemyCountUpdated(int32_t enemyCount);
  void OnWaveComplete(int32_t waveCount);
  void OnLevelComplete();
  void OnBossEntrance(BossUnitController* boss);

  void Awake() override;

 private:
  void ShowEnemies(int32_t count);
  void ShowWave(int32_t wave, int32_t waves, bool boss = false);
  void AnnounceBoss();

  // What the labels show now; -1: "--" (enemies) or empty (wave).
  int32_t shownEnemies_ = -2;
  int32_t shownWave_ = -2;
  int32_t shownWaves_ = -2;
  bool shownBoss_ = false;
  eng::Color waveColor_ = eng::Color::White();
};

}  // namespace game
