#include "game/core/scene_cache.h"

#include <algorithm>
#include <limits>

#include "game/core/database.h"
#include "game/core/player_data.h"

namespace game {

namespace {
int32_t HeldLevel(int32_t index) { return std::clamp(index, int32_t{0}, SceneCache::MAX_LEVEL_INDEX); }
}  // namespace

int32_t SceneCache::GetCurrentLevelIndex() const {
  return HeldLevel(Database::Instance().GetData(CURRENT_LEVEL_INDEX_KEY, int32_t{0}));
}

void SceneCache::SetCurrentLevelIndex(int32_t index) {
  // Progress never goes back: a victory of an older level (replayed, or played after a restart
  // lost the level in memory) must not overwrite the furthest one reached.
  const int32_t stored = GetCurrentLevelIndex();
  Database::Instance().SetData(CURRENT_LEVEL_INDEX_KEY, std::max(stored, HeldLevel(index)), true);
}

void SceneCache::SetPlayLevelIndex(int32_t index) { PlayLevelIndex = HeldLevel(index); }

bool SceneCache::IsAnyPanelOpen() const {
  for (const OpenPanel& p : activePanels_)
    if (p.Alive()) return true;
  return false;
}

void SceneCache::AddActivePanel(IGamePanelController* panel) {
  if (!panel) return;
  if (std::erase_if(activePanels_, [](const OpenPanel& p) { return !p.Alive(); }) > 0) RecomputeHideBanner();
  const bool listed = std::any_of(activePanels_.begin(), activePanels_.end(),
                                  [panel](const OpenPanel& p) { return p.panel == panel; });
  if (!listed) {
    auto* component = dynamic_cast<eng::Component*>(panel);
    activePanels_.push_back(OpenPanel{panel, component, component != nullptr});
  }
  // Also for a panel already listed: it may ask to hide the banner only now.
  if (panel->HideBanner()) HideBanner = true;
}

void SceneCache::RemoveActivePanel(IGamePanelController* panel) {
  std::erase_if(activePanels_, [panel](const OpenPanel& p) { return p.panel == panel || !p.Alive(); });
  RecomputeHideBanner();
}

void SceneCache::RecomputeHideBanner() {
  HideBanner = std::any_of(activePanels_.begin(), activePanels_.end(),
                           [](const OpenPanel& p) { return p.Alive() && p.panel->HideBanner(); });
}

std::vector<IGamePanelController*> SceneCache::ActivePanels() const {
  std::vector<IGamePanelController*> out;
  for (const OpenPanel& p : activePanels_)
    if (p.Alive()) out.push_back(p.panel);
  return out;
}

bool SceneCache::IsThereAnyTechToUpgrade(int64_t preReward) const {
  if (LowestTechCost == -1) return true;
  // Saturating, so that "nothing can be bought" (INT64_MAX) stays out of reach.
  int64_t need;
  if (__builtin_sub_overflow(LowestTechCost, preReward, &need))
    need = preReward > 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return PlayerData::HasSC(need);
}

}  // namespace game
