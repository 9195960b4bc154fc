#include "game/combat/level_controller.h"

#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hero_stat_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/level_screens.h"
#include "game/combat/unit_controller.h"
#include "game/core/scene_attachment.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_catalogue.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/presentation/game_pause.h"
#include "game/presentation/utils.h"

namespace game {

namespace {

constexpr float kHeroHopDistance = 7.0f;
constexpr float kHeroHopOutTime = 0.6f;
constexpr float kHeroHopBackTime = 1.4f;
// A random point this close to the disc's centre has no direction worth normalising.
constexpr float kMinDirectionLength = 0.00001f;

// A static record, so CurrentWaveData can return a reference that stays valid after the call.
const WaveData& EmptyWave() {
  static const WaveData empty;
  return empty;
}

// `count` glyph ids for one unit: a single shield draws any option; several shields draw without
// replacement, refilling the pool whenever it runs dry, so a unit repeats a glyph only when it
// has more shields than the wave has glyphs.
std::vector<std::string> PickGlyphIds(const std::vector<std::string>& options, int count) {
  std::vector<std::string> picked;
  if (options.empty() || count <= 0) return picked;
  picked.reserve(static_cast<size_t>(count));
  if (count == 1) {
    picked.push_back(options[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(options.size())))]);
    return picked;
  }
  std::vector<std::string> pool;
  while (static_cast<int>(picked.size()) < count) {
    // With options A and B and a count of 3, the first two draws give A and B in some order, and
    // the refilled pool supplies the third.
    if (pool.empty()) pool = options;
    const int i = eng::Random::Range(0, static_cast<int>(pool.size()));
    // The move empties only the pool's copy, which the next line erases; options stays intact for
    // the next refill.
    picked.push_back(std::move(pool[static_cast<size_t>(i)]));
    pool.erase(pool.begin() + i);
  }
  return picked;
}

}  // namespace

void LevelController::AwakeSingleton() {
  // May be null; the spawn code checks for that and falls back to zero distances or finds no
  // glyph.
  gameConfig = GameConfig::Instance();
  CurrentWave = 0;
}

const WaveData& LevelController::CurrentWaveData() const {
  const auto& waves = LevelData.WaveData;
  if (waves.empty()) return EmptyWave();
  if (CurrentWave > 0 && CurrentWave < WaveCount()) return waves[static_cast<size_t>(CurrentWave)];
  return waves.front();
}

void LevelController::Start() {
  if (const game::LevelData* data = DataLoader::Instance().GetLevelData(SceneCache::Instance().PlayLevelIndex)) {
    LevelData = *data;
  } else {
    eng::Log::Error("LevelController: no level record to play");
  }

  if (HeroController* hero = HeroController::Instance()) {
    if (HPController* hp = hero->HPController.Get()) {
      hp->onDeathDelegate.Add(this, &LevelController::OnPlayerDeath);
    }
  }

  onWaveSet.Invoke(CurrentWave);
  if (LevelData.WaveData.empty()) {
    // Nothing to fight: end the level rather than leave the player on an empty field.
    eng::Log::Error("LevelController: level " + std::to_string(LevelData.Index) + " has no waves");
    CompleteLevel();
    return;
  }
  BeginWave();
}

void LevelController::OnDestroy() {
  // Boosts belong to the level they were picked in. Victory and defeat drop them, but a level can
  // also be left mid-way (the HUD's menu button, a restart): every way out ends here. Teardown
  // never creates the stats (with the tech and the save store behind them) just to clear them.
  if (HeroStatController::IsCreated()) HeroStatController::Instance().ResetTempBuffs();
  finished_ = true;
  StopWave();
  // The death listeners on the hero and the units are owner-bound: they end with this component.
  enemyControllers.clear();
}

void LevelController::BeginWave() {
  // Two routines running at once would both add to the count and spawn units.
  StopWave();
  waveRoutine_ = SceneAttachment::AttachCoroutine(StartWave());
}

void LevelController::StopWave() {
  if (!waveRoutine_) return;
  SceneAttachment::StopOneCoroutine(waveRoutine_);
  waveRoutine_ = {};
}

bool LevelController::IsPaused() const { return GamePause::IsPaused(); }

eng::Coroutine LevelController::StartWave() {
  // Copied at the start, so that the comparison after each spawn shows whether this routine's wave
  // has been cleared meanwhile.
  const uint32_t generation = waveGeneration_;
  ClearEnemies();
  co_await PlayWaveAnimation(CurrentWave == 0);

  eng::Log::Info("Enemy wave started");
  onWaveStart.Invoke(CurrentWave);
  if (CurrentWave > 0) LevelScreens::Display(LevelScreen::SkillChoice);

  auto ready = [this] { return !SceneCache::Instance().IsAnyPanelOpen() && !isAnimating; };
  // Holds the spawns back while a panel is open, such as one left from the skill choice.
  co_await eng::Until(ready);

  // The record stays put for the whole level: LevelData is our own copy.
  const WaveData& wave = CurrentWaveData();
  // The whole wave is counted before the first spawn, so killing the first unit early cannot bring
  // the count to zero while others are still to come. The sum relies on ClearEnemies having reset
  // it. Three enemies with counts 2 and 1 give 3, as the third has no count.
  for (size_t i = 0; i < wave.EnemyPrefabs.size(); ++i)
    CurrentEnemyCount += i < wave.EnemyCount.size() ? std::max(0, wave.EnemyCount[i]) : 0;
  onEnemyCountUpdated.Invoke(CurrentEnemyCount);

  if (CurrentEnemyCount == 0) {
    // A wave nobody can fight would hold the level forever: clear it as if its last unit died.
    eng::Log::Error("LevelController: wave " + std::to_string(CurrentWave) + " of level " +
                    std::to_string(LevelData.Index) + " has no enemies");
    WaveCleared();
    co_return;
  }

  const std::string dialogId = "Dialog_draw_" + std::to_string(LevelData.Index);
  auto quiet = [this] { return !IsPaused(); };
  for (size_t i = 0; i < wave.EnemyPrefabs.size(); ++i) {
    const int count = i < wave.EnemyCount.size() ? wave.EnemyCount[i] : 0;
    for (int n = 0; n < count; ++n) {
      co_await SpawnEnemyPrefab(wave.EnemyPrefabs[i], wave.GlyphIds, wave.PowerScale);
      // A failed spawn can count down the last unit and so clear the wave from inside this await;
      // the generation then differs and the routine must not go on.
      if (finished_ || generation != waveGeneration_) co_return;
      if (DialogPanelController* dialog = DialogPanelController::Instance()) dialog->PlayDialog(dialogId);
      // The spawn delay starts to run only once panels and dialogs are closed.
      co_await eng::Until(quiet);
      co_await eng::Seconds(wave.SpawnDelay);
    }
  }
  eng::Log::Info("Enemy wave spawned");
}

eng::Coroutine LevelController::PlayWaveAnimation(bool firstTime) {
  // While this is set, OnEnemyDeath ignores deaths and SpawnEnemyPrefab returns at once.
  isAnimating = true;
  Utils::SetInputState(false);
  if (!firstTime) co_await eng::Seconds(kWavePause);
  // Input comes back for the wait below, so a panel or dialog still showing does not meet disabled
  // input; it goes off again for the scroll itself.
  Utils::SetInputState(true);

  auto quiet = [this] { return !IsPaused(); };
  co_await eng::Until(quiet);

  Utils::SetInputState(false);
  AnimateDecor();
  if (HeroController* hero = HeroController::Instance()) {
    eng::GameObject* go = hero->gameObject();
    const eng::Vec3 stand = go->transform()->position();
    eng::Tween::Move(go, stand + eng::Vec3(kHeroHopDistance, 0.0f, 0.0f), kHeroHopOutTime).setEase(eng::Ease::InOutExpo);
    // Delayed by the length of the first move: out from 0 to 0.6 s, back from 0.6 to 2.0 s, so the
    // hero stands in the old place again just as kTransitionTime ends.
    eng::Tween::Move(go, stand, kHeroHopBackTime).setDelay(kHeroHopOutTime).setEase(eng::Ease::InOutExpo);
    hero->ForcePlayTickAnimation();
  }
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip("woosh", true);
  co_await eng::Seconds(kTransitionTime);

  if (eng::GameObject* old = MountainDecor.Get()) {
    // The old backdrop goes only when its copy is there to take over; the copy is then the one the
    // next transition scrolls away.
    if (eng::GameObject* next = incomingDecor_.Get()) {
      eng::Destroy(old);
      MountainDecor = next;
    }
  }
  incomingDecor_ = nullptr;
  Utils::SetInputState(true);
  isAnimating = false;
}

void LevelController::AnimateDecor() {
  eng::GameObject* decor = MountainDecor.Get();
  if (!decor) return;
  eng::Transform* parent = decor->transform()->parent();
  eng::GameObject* copy = eng::Instantiate(decor, parent);
  const eng::Vec3 home = decor->transform()->position();
  const eng::Vec3 shift(kDecorScrollDistance, 0.0f, 0.0f);
  // From a home x of 0, the copy starts at 80 and slides to 0 while the old backdrop slides to
  // -80, so the two keep their spacing throughout.
  copy->transform()->SetPosition(home + shift);
  copy->name = decor->name;
  eng::Tween::Move(copy, home, kTransitionTime).setEase(eng::Ease::InOutExpo);
  eng::Tween::Move(decor, home - shift, kTransitionTime).setEase(eng::Ease::InOutExpo);
  incomingDecor_ = copy;
}

eng::Vec3 LevelController::DrawSpawnPosition(float distance) const {
  // Stays at the origin when there are no lanes or the picked anchor is gone.
  eng::Vec3 lane(0.0f);
  if (!Lanes.empty()) {
    const auto& pick = Lanes[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(Lanes.size())))];
    if (eng::Transform* t = pick.Get()) lane = t->position();
  }
  eng::Vec2 u = eng::Random::insideUnitCircle();
  const float length = std::sqrt(u.x * u.x + u.y * u.y);
  // Stretches the random point to length 1, so the offset lies on a circle rather than inside it;
  // a point too near the centre gives no offset.
  u = length <= kMinDirectionLength ? eng::Vec2(0.0f) : u / length;
  // The sideways part is always subtracted: at distance 10, a direction of (-0.6, 0.8) or (0.6,
  // 0.8) puts the unit 9.4 along x and 0.8 up from its lane.
  return lane + eng::Vec3(distance - std::fabs(u.x), u.y, 0.0f);
}

bool LevelController::IsThereEnoughSpace(const eng::Vec3& spawnPosition) const {
  // A setting of 4 therefore asks for 2 units of distance. Without a configuration the limit is 0,
  // which rejects no position.
  const float minSpace = gameConfig ? gameConfig->MinEnemySpawnSpace : 0.0f;
  for (const eng::Ref<UnitController>& ref : enemyControllers) {
    const UnitController* unit = ref.Get();
    if (!unit) continue;
    const float dx = spawnPosition.x - unit->TargetPosition.x;
    const float dy = spawnPosition.y - unit->TargetPosition.y;
    if (dx * dx + dy * dy < minSpace) return false;
  }
  return true;
}

eng::Coroutine LevelController::SpawnEnemyPrefab(std::string id, std::vector<std::string> glyphOptions,
                                                  float powerScale) {
  if (isAnimating) co_return;
  auto quiet = [this] { return !IsPaused(); };
  co_await eng::Until(quiet);

  const eng::Vec2 range = gameConfig ? gameConfig->EnemyStartSpawnDistance : eng::Vec2(0.0f);
  const float distance = eng::Random::Range(range.x, range.y);
  eng::Vec3 position = DrawSpawnPosition(distance);
  while (!IsThereEnoughSpace(position)) {
    co_await eng::NextFrame();
    position = DrawSpawnPosition(distance);
  }

  std::shared_ptr<const eng::Prefab> prefab = PrefabConfig::GetPrefab(id);
  eng::GameObject* go = prefab ? eng::Instantiate(*prefab) : nullptr;
  UnitController* unit = go ? go->GetComponent<UnitController>() : nullptr;
  if (!unit) {
    // The template's lookup has logged the unknown id; a template without a unit is ours to report.
    if (go) {
      eng::Log::Error("LevelController: template '" + id + "' has no UnitController");
      eng::Destroy(go);
    }
    CountDown();
    co_return;
  }
  unit->Init();

  std::vector<GlyphConfig*> glyphs;
  for (const std::string& glyphId : PickGlyphIds(glyphOptions, unit->ShieldCount())) {
    GlyphConfig* glyph = GlyphCatalogue::Find(glyphId);
    if (!glyph) {
      eng::Log::Error("LevelController: unknown glyph '" + glyphId + "' for unit '" + id + "'; unit skipped");
      eng::Destroy(go);
      CountDown();
      co_return;
    }
    glyphs.push_back(glyph);
  }
  if (glyphs.empty()) {
    eng::Log::Error("LevelController: unit '" + id + "' got no glyph; unit skipped");
    eng::Destroy(go);
    CountDown();
    co_return;
  }

  if (HPController* hp = unit->HPController.Get()) hp->onDeathDelegate.Add(this, &LevelController::OnEnemyDeath);
  enemyControllers.emplace_back(unit);
  go->transform()->SetPosition(position);
  unit->ScalePower(powerScale);
  for (GlyphConfig* glyph : glyphs) unit->AssignGlyph(glyph);
  if (ShieldCeiling < 1.0f)
    if (const eng::Camera* camera = eng::Camera::main())
      unit->KeepShieldsBelow(camera->ViewportToWorldPoint(eng::Vec3(0.5f, ShieldCeiling, 1.0f)).y);
  unit->SpawnAnimation(true);
}

void LevelController::ClearEnemies() {
  // Reset directly, because the destroyed units report fromDestroy and are not counted down.
  CurrentEnemyCount = 0;
  for (const eng::Ref<UnitController>& ref : enemyControllers)
    if (UnitController* unit = ref.Get()) eng::Destroy(unit->gameObject());
  enemyControllers.clear();
  eng::Log::Info("Enemy wave cleared");
}

void LevelController::OnEnemyDeath(HPController* hpController, bool fromDestroy) {
  if (isAnimating) return;
  if (hpController) hpController->onDeathDelegate.Remove(this, &LevelController::OnEnemyDeath);
  // Drops the dead unit along with references whose unit no longer exists, so that neither takes
  // up spawn space.
  std::erase_if(enemyControllers, [hpController](const eng::Ref<UnitController>& ref) {
    const UnitController* unit = ref.Get();
    return !unit || unit->HPController.Get() == hpController;
  });
  // A removed unit leaves the list but is no kill, so the count stays.
  if (fromDestroy) return;
  CountDown();
}

void LevelController::CountDown() {
  // After victory or defeat, late deaths must not raise events or begin another wave.
  if (finished_) return;
  CurrentEnemyCount = std::max(0, CurrentEnemyCount - 1);
  onEnemyCountUpdated.Invoke(CurrentEnemyCount);
  if (CurrentEnemyCount > 0) return;
  WaveCleared();
}

void LevelController::WaveCleared() {
  // Also reached from inside the wave routine (an empty wave, a skipped last unit): stopping it
  // there lets it run to its next suspension, and the routine sees the new generation and returns.
  ++waveGeneration_;
  StopWave();
  onWaveComplete.Invoke(CurrentWave);
  // Moves on between the two events, so onWaveComplete carries the cleared index and onWaveSet the
  // next one. In a level of three waves, clearing index 2 sets 3 and the level is complete.
  CurrentWave += 1;
  onWaveSet.Invoke(CurrentWave);
  if (IsLevelComplete()) {
    CompleteLevel();
    return;
  }
  LevelScreens::Display(LevelScreen::WaveComplete);
  // Begins at once; the routine itself waits for open panels before it scrolls the backdrop.
  BeginWave();
}

void LevelController::CompleteLevel() {
  // Set before the event, so that a hero who dies during or after it cannot turn the victory into
  // a defeat.
  finished_ = true;
  onLevelComplete.Invoke();
  HeroStatController::Instance().ResetTempBuffs();
  LevelScreens::Display(LevelScreen::LevelComplete);
  eng::Log::Info("Enemy wave complete");
}

void LevelController::OnPlayerDeath(HPController*, bool fromDestroy) {
  if (fromDestroy || finished_) return;
  // Also makes the wave routine return at its check after a spawn, and keeps later kills from
  // completing the level.
  finished_ = true;
  HeroStatController::Instance().ResetTempBuffs();
  onLevelFail.Invoke();
  eng::Log::Info("Enemy wave failed");
}

}  // namespace game
