#include "game/menus/wave_hud.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/combat/boss_unit_controller.h"
#include "game/combat/level_controller.h"
#include "game/data/data_loader.h"

namespace game {

void WaveHUD::Awake() {
  if (eng::Text* text = WaveCounter.Get()) waveColor_ = text->color;
  if (eng::GameObject* banner = BossBanner.Get()) banner->SetActive(false);
  ShowEnemies(-1);
  ShowWave(-1, 0);
  BossUnitController::onEntrance.Add(this, &WaveHUD::OnBossEntrance);
  LevelController* level = LevelController::Instance();
  if (!level) return;
  level->onWaveStart.Add(this, &WaveHUD::OnWaveStart);
  level->onWaveComplete.Add(this, &WaveHUD::OnWaveComplete);
  level->onEnemyCountUpdated.Add(this, &WaveHUD::OnEnemyCountUpdated);
  level->onLevelComplete.Add(this, &WaveHUD::OnLevelComplete);
}

void WaveHUD::OnWaveStart(int32_t waveCount) {
  const LevelController* level = LevelController::Instance();
  const bool boss = level && level->IsBossWave(waveCount);
  ShowWave(waveCount + 1, level ? level->WaveCount() : 0, boss);
}

void WaveHUD::OnBossEntrance(BossUnitController*) { AnnounceBoss(); }

void WaveHUD::AnnounceBoss() {
  eng::GameObject* banner = BossBanner.Get();
  if (!banner) return;
  eng::Tween::Cancel(banner);
  banner->SetActive(true);
  banner->transform()->localScale = eng::Vec3(0.6f);
  eng::Tween::Scale(banner, eng::Vec3(1.0f), kBannerPopTime).setEase(eng::Ease::OutBack);
  eng::Ref<eng::GameObject> shown(banner);
  eng::Tween::Scale(banner, eng::Vec3(0.0f), kBannerPopTime)
      .setEase(eng::Ease::InBack)
      .setDelay(kBannerPopTime + kBannerHoldTime)
      .setOnComplete([shown] {
        if (eng::GameObject* b = shown.Get()) b->SetActive(false);
      });
}

void WaveHUD::OnEnemyCountUpdated(int32_t enemyCount) { ShowEnemies(enemyCount); }

void WaveHUD::OnWaveComplete(int32_t) { ShowEnemies(-1); }

void WaveHUD::OnLevelComplete() { ShowWave(-1, 0); }

void WaveHUD::ShowEnemies(int32_t count) {
  if (count == shownEnemies_) return;
  shownEnemies_ = count;
  // Zero is still a count and goes through the localized text; only negatives give the dashes.
  if (eng::Text* text = EnemyCounter.Get())
    text->text = count < 0 ? std::string(NO_COUNT) : DataLoader::Instance().GetLocalized(ENEMIES_LEFT_KEY, {count});
}

void WaveHUD::ShowWave(int32_t wave, int32_t waves, bool boss) {
  if (wave == shownWave_ && waves == shownWaves_ && boss == shownBoss_) return;
  shownWave_ = wave;
  shownWaves_ = waves;
  shownBoss_ = boss;
  eng::Text* text = WaveCounter.Get();
  if (!text) return;
  text->color = boss ? BossColor : waveColor_;
  if (wave < 0) text->text.clear();
  else if (boss) text->text = DataLoader::Instance().GetLocalized(BOSS_WAVE_KEY);
  else text->text = DataLoader::Instance().GetLocalized(WAVE_KEY, {wave, waves});
}

}  // namespace game
