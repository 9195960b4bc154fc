#include "game/menus/wave_hud.h"

#include "engine/ui/text.h"
#include "game/combat/level_controller.h"
#include "game/data/data_loader.h"

namespace game {

void WaveHUD::Awake() {
  ShowEnemies(-1);
  ShowWave(-1, 0);
  LevelController* level = LevelController::Instance();
  if (!level) return;
  level->onWaveStart.Add(this, &WaveHUD::OnWaveStart);
  level->onWaveComplete.Add(this, &WaveHUD::OnWaveComplete);
  level->onEnemyCountUpdated.Add(this, &WaveHUD::OnEnemyCountUpdated);
  level->onLevelComplete.Add(this, &WaveHUD::OnLevelComplete);
}

void WaveHUD::OnWaveStart(int32_t waveCount) {
  const LevelController* level = LevelController::Instance();
  ShowWave(waveCount + 1, level ? level->WaveCount() : 0);
}

void WaveHUD::OnEnemyCountUpdated(int32_t enemyCount) { ShowEnemies(enemyCount); }

void WaveHUD::OnWaveComplete(int32_t) { ShowEnemies(-1); }

void WaveHUD::OnLevelComplete() { ShowWave(-1, 0); }

void WaveHUD::ShowEnemies(int32_t count) {
  if (count == shownEnemies_) return;
  shownEnemies_ = count;
  if (eng::Text* text = EnemyCounter.Get())
    text->text = count < 0 ? std::string(NO_COUNT) : DataLoader::Instance().GetLocalized(ENEMIES_LEFT_KEY, {count});
}

void WaveHUD::ShowWave(int32_t wave, int32_t waves) {
  if (wave == shownWave_ && waves == shownWaves_) return;
  shownWave_ = wave;
  shownWaves_ = waves;
  if (eng::Text* text = WaveCounter.Get())
    text->text = wave < 0 ? std::string() : DataLoader::Instance().GetLocalized(WAVE_KEY, {wave, waves});
}

}  // namespace game
