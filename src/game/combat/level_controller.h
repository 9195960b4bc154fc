// LevelController: runs one combat level. It reads the level's record, plays the transition
// into each wave (the backdrop scrolls away, the hero hops), offers a skill choice before every
// wave but the first, spawns the wave's units one by one with their glyphs and power, counts
// their deaths, and ends the level in victory when the last wave is cleared or in defeat when
// the hero dies. One per combat scene.
//
//   if (LevelController* level = LevelController::Instance())
//     level->onWaveStart.Add(this, &WaveHUD::OnWaveStart);
//
// Events, all raised synchronously:
//   onWaveSet(wave)            at level start with 0, then after every cleared wave with the next index
//   onWaveStart(wave)          after the wave transition, before the spawns
//   onEnemyCountUpdated(count) when the wave's enemies are counted, and after every kill
//   onWaveComplete(wave)       when the last enemy of a wave is killed (the cleared wave's index)
//   onLevelComplete()          when the last wave is cleared
//   onLevelFail()              when the hero dies
//
// The wave sequence runs on the persistent scene host so that it does not depend on any one
// object of the scene; stopping it (a new wave, this controller destroyed, a scene change) also
// stops the spawn it is waiting on, so no unit ever lands in another scene.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"
#include "game/data/records.h"
#include "game/glyphs/glyph_level.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class GameConfig;
class HPController;
class UnitController;

class LevelController : public ComponentSingleton<LevelController>, public GlyphLevel {
 public:
  // Horizontal distance between the backdrop and the copy that scrolls in to replace it.
  static constexpr float kDecorScrollDistance = 80.0f;
  static constexpr float kTransitionTime = 2.0f;
  static constexpr float kWavePause = 2.0f;

  // Designer-set: spawn anchors (each spawn picks one at random) and the backdrop.
  std::vector<eng::Ref<eng::Transform>> Lanes;
  eng::Ref<eng::GameObject> MountainDecor;
  // How high on screen a unit's shields may reach (0 bottom, 1 top): below the counters and
  // buttons along the top. A unit placed high gets its shields lowered to stay under it.
  float ShieldCeiling = 1.0f;

  int32_t CurrentWave = 0;
  // Enemies of the current wave not yet killed, spawned or not.
  int32_t CurrentEnemyCount = 0;
  // The level being played, copied at start so the whole level plays the record it began with.
  game::LevelData LevelData;

  eng::Event<int32_t> onWaveSet;
  eng::Event<int32_t> onWaveStart;
  eng::Event<int32_t>& WaveStarts() override { return onWaveStart; }
  eng::Event<int32_t> onEnemyCountUpdated;
  eng::Event<int32_t> onWaveComplete;
  eng::Event<> onLevelComplete;
  eng::Event<> onLevelFail;

  // The current wave's record while 0 < CurrentWave < number of waves, otherwise the first
  // wave's (also after the last wave has been cleared); an empty record for a level without waves.
  const WaveData& CurrentWaveData() const;
  int32_t WaveCount() const { return static_cast<int32_t>(LevelData.WaveData.size()); }
  bool IsLevelComplete() const { return CurrentWave >= WaveCount(); }
  // A boss level ends with its boss: its last wave is the boss wave, announced as such.
  bool IsBossWave(int32_t wave) const { return LevelData.BossLevel && wave >= 0 && wave == WaveCount() - 1; }
  // A wave transition is playing.
  bool IsAnimating() const { return isAnimating; }
  // The living units of the current wave, in spawn order.
  const std::vector<eng::Ref<UnitController>>& EnemyControllers() const { return enemyControllers; }

  // True when every living unit's standing position is at least MinEnemySpawnSpace away, that
  // setting being compared with the squared distance in the x-y plane.
  bool IsThereEnoughSpace(const eng::Vec3& spawnPosition) const;
  // Destroys every living unit of the wave; they do not count as kills.
  void ClearEnemies();
  void CompleteLevel();

  void OnEnemyDeath(HPController* hpController, bool fromDestroy);
  void OnPlayerDeath(HPController* hpController, bool fromDestroy);

  void Start() override;
  void OnDestroy() override;

 protected:
  void AwakeSingleton() override;

 private:
  eng::Coroutine StartWave();
  eng::Coroutine PlayWaveAnimation(bool firstTime);
  eng::Coroutine SpawnEnemyPrefab(std::string id, std::vector<std::string> glyphOptions, float powerScale);
  // Starts the wave routine on the host, stopping the one before it.
  void BeginWave();
  void StopWave();
  void AnimateDecor();
  // Counts one unit of the wave as gone for good (a kill, or a unit that could not be made).
  void CountDown();
  // The last counted unit is gone: the next wave, or the end of the level.
  void WaveCleared();
  bool IsPaused() const;
  eng::Vec3 DrawSpawnPosition(float distance) const;

  std::vector<eng::Ref<UnitController>> enemyControllers;
  bool isAnimating = false;
  const GameConfig* gameConfig = nullptr;
  eng::CoroutineHandle waveRoutine_;
  // Raised at every cleared wave, so a routine that outlived its wave stops spawning.
  uint32_t waveGeneration_ = 0;
  // The backdrop copy scrolling in during a transition.
  eng::Ref<eng::GameObject> incomingDecor_;
  bool finished_ = false;
};

}  // namespace game
