#include "game/menus/victory_screen_panel.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "game/combat/level_controller.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_catalogue.h"
#include "game/menus/reward_components.h"
#include "game/services/services.h"

namespace game {

namespace {

std::shared_ptr<const GlyphConfig> FindGlyph(const std::string& id) {
  return GlyphCatalogue::Share(GlyphCatalogue::Find(id));
}

}  // namespace

void VictoryScreenPanel::InitPanel() {
  if (LevelController* level = LevelController::Instance()) level->onLevelComplete.Add(this, &VictoryScreenPanel::OnLevelComplete);
  if (eng::Button* next = NextLevelButton.Get()) next->onClick.Add(this, &VictoryScreenPanel::OnNextLevel);
  if (eng::Button* menu = MainMenuButton.Get()) menu->onClick.Add(this, &VictoryScreenPanel::OnMainMenu);
}

// Can run again on the same panel, so the press guard, the buttons and the reward list are reset
// before anything is spawned.
void VictoryScreenPanel::DisplayInternal() {
  pressed_ = false;
  LevelEndFlow::SetButtonsInteractable({NextLevelButton.Get(), MainMenuButton.Get()}, true);
  genericRewardComponents.Clear();

  SceneCache& cache = SceneCache::Instance();
  const int32_t played = cache.PlayLevelIndex;
  const LevelData* level = LevelEndFlow::PlayedLevel();
  const int64_t coins = level ? level->ScWin : 0;
  if (coins > 0)
    if (auto* reward = genericRewardComponents.Spawn<ScRewardComponent>(ScRewardComponentPrefab, RewardParent.Get(),
                                                                        DisplayDelayTime))
      reward->Init(coins);

  // Cards drawn below but not yet paid, summed by id; it must be filled before IsUpgradeWaiting
  // receives it.
  OrderedMap<std::string, int32_t> preCollect;
  // Cleared first because SpawnGlyphRewards only sets it to true.
  cache.ShowFloatingCardMainMenu = false;
  if (level) SpawnGlyphRewards(*level, preCollect);

  // The menu opens at the level this victory unlocks.
  const int32_t menuLevel = std::max(cache.GetCurrentLevelIndex(), played + 1);
  const bool upgradeWaiting = LevelEndFlow::IsUpgradeWaiting(menuLevel, &preCollect, coins);
  if (eng::GameObject* dot = LeaveNotification.Get()) dot->SetActive(upgradeWaiting);
  const int32_t unlockMenuAt = GameConfig ? GameConfig->UnlockTechTreeAt : 0;
  const bool menuShown = played >= unlockMenuAt;
  if (eng::Button* menu = MainMenuButton.Get()) menu->gameObject()->SetActive(menuShown);
  // The played index counts from 0: after winning index 0 the unlocked level is index 1, shown as
  // chapter 2.
  if (eng::Text* chapter = NextLevelIndex.Get())
    chapter->text = DataLoader::Instance().GetLocalized(kNextLevelFormat, {played + 2});
  // Hidden only while the menu button is shown, so hiding it does not leave the player without a
  // way on.
  if (eng::Button* next = NextLevelButton.Get()) next->gameObject()->SetActive(!(menuShown && upgradeWaiting));

  cache.SetCurrentLevelIndex(played + 1);
  Services::Analytics().LogEvent("level_completed", {{"level", std::to_string(played)}, {"source", "player"}});

  // The strip steps on to the level just unlocked once the screen has faded in.
  const float slideDelay = AnimationTime * 2.5f;
  // Ignoring the time scale lets this run even while the game is paused; the counter is looked up
  // when the call fires, so one destroyed meanwhile is skipped.
  eng::Tween::DelayedCall(gameObject(), DisplayDelayTime + 0.1f, [this, slideDelay] {
    if (game::ChapterCounter* counter = ChapterCounter.Get()) counter->Refresh(true, slideDelay);
  }).setIgnoreTimeScale(true);
}

void VictoryScreenPanel::SpawnGlyphRewards(const LevelData& level, OrderedMap<std::string, int32_t>& preCollect) {
  // A negative amount must stop here: cast to size_t below, -1 would become huge and the whole
  // pool would be drawn.
  if (level.GlyphRewardAmount <= 0 || level.GlyphReward.empty()) return;
  // Ids the glyph set does not know are left out of the draw, so the level still pays its cards.
  std::vector<std::shared_ptr<const GlyphConfig>> pool;
  for (const std::string& id : level.GlyphReward) {
    if (std::shared_ptr<const GlyphConfig> glyph = FindGlyph(id))
      pool.push_back(std::move(glyph));
    else
      eng::Log::Error("Level " + std::to_string(level.Index) + " rewards an unknown glyph \"" + id + "\"; skipped");
  }
  if (pool.empty()) return;
  SceneCache::Instance().ShowFloatingCardMainMenu = true;
  const size_t count = std::min(pool.size(), static_cast<size_t>(level.GlyphRewardAmount));
  // Draws without replacement: from {a, b, c} with an amount of 2, picking index 1 takes b and
  // leaves {a, c} for the second draw. An id listed twice has two entries and can be drawn twice.
  for (size_t i = 0; i < count; ++i) {
    const size_t pick = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool.size())));
    std::shared_ptr<const GlyphConfig> glyph = std::move(pool[pick]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    auto* reward = genericRewardComponents.Spawn<GlyphRewardComponent>(GlyphRewardComponentPrefab, RewardParent.Get(),
                                                                        DisplayDelayTime);
    // The entry is already out of the pool, so a failed spawn uses up one draw and adds nothing to
    // preCollect.
    if (!reward) continue;
    reward->Init(glyph);
    preCollect.GetOrAdd(glyph->Id) += reward->Amount();
  }
}

bool VictoryScreenPanel::Press() {
  if (pressed_) return false;
  // Set before collecting, so a press arriving during CollectRewards is refused.
  pressed_ = true;
  LevelEndFlow::SetButtonsInteractable({NextLevelButton.Get(), MainMenuButton.Get()}, false);
  CollectRewards();
  return true;
}

void VictoryScreenPanel::OnNextLevel() {
  if (Press()) LoadLevel(LevelEndFlow::ActiveSceneName());
}

void VictoryScreenPanel::OnMainMenu() {
  if (Press()) LoadLevel("Game_Menu");
}

void VictoryScreenPanel::CollectRewards() {
  genericRewardComponents.Collect(true);
  Close();
}

void VictoryScreenPanel::LoadLevel(const std::string& name) { LevelEndFlow::Leave(gameObject(), name, true); }

void VictoryScreenPanel::OnApplicationPause(bool paused) {
  // The save is skipped when Collect reports nothing, and returning to the foreground does
  // nothing.
  if (paused && IsDisplayed() && genericRewardComponents.Collect(false)) PlayerData::Save();
}

void VictoryScreenPanel::OnApplicationQuit() { OnApplicationPause(true); }

void VictoryScreenPanel::AppendChoices(std::vector<PlayerChoice>& out) const {
  if (LeaveNotification && LeaveNotification->activeInHierarchy())
    out.push_back({PlayerChoice::Kind::Upgrade, MainMenuButton.Get()});
  out.push_back({PlayerChoice::Kind::Continue, NextLevelButton.Get()});
  out.push_back({PlayerChoice::Kind::Leave, MainMenuButton.Get()});
}

}  // namespace game
