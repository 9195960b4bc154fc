#include "game/core/scene_load_button.h"

#include "game/core/loading_screen.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"

namespace game {

void SceneLoadButton::Awake() {
  if (eng::Button* b = button.Get()) b->onClick.Add(this, &SceneLoadButton::OnClick);
}

void SceneLoadButton::OnDestroy() {
  if (eng::Button* b = button.Get()) b->onClick.Remove(this, &SceneLoadButton::OnClick);
}

void SceneLoadButton::OnClick() {
  // A second tap while the overlay is already closing in would restart its fade.
  if (LoadingScreen* screen = LoadingScreen::Instance(); screen && screen->execute && screen->fadeIn) return;
  if (saveFirst) PlayerData::Save();
  if (playCurrentLevel) SceneCache::Instance().SetPlayLevelIndex(SceneCache::Instance().GetCurrentLevelIndex());
  LoadingScreen::LoadSceneWithFade(sceneName);
}

}  // namespace game
