#include "game/menus/leave_level_button.h"

#include "game/core/loading_screen.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/presentation/yes_no_panel.h"

namespace game {

namespace {

std::string Text(const char* key, const char* english) { return DataLoader::Instance().GetLocalizedOr(key, english); }

}  // namespace

LeaveLevelButton::LeaveLevelButton(const LeaveLevelButton& other)
    : eng::Component(other), button(other.button), sceneName(other.sceneName) {}

void LeaveLevelButton::Awake() {
  question_.owner = this;
  if (eng::Button* b = button.Get()) b->onClick.Add(this, &LeaveLevelButton::OnClick);
}

void LeaveLevelButton::OnDestroy() {
  if (eng::Button* b = button.Get()) b->onClick.Remove(this, &LeaveLevelButton::OnClick);
  // Teardown never creates the registry.
  if (question_.open && SceneCache::IsCreated()) SceneCache::Instance().RemoveActivePanel(&question_);
  question_.open = false;
}

void LeaveLevelButton::OnClick() {
  if (question_.open) return;
  YesNoPanel* ask = YesNoPanel::Instance();
  if (!ask) {
    // A scene without the shared question (a test bench) leaves at once, as the button says.
    Leave();
    return;
  }
  question_.open = true;
  SceneCache::Instance().AddActivePanel(&question_);
  eng::Ref<LeaveLevelButton> self(this);
  ask->Show(Text("UI.Label.Menu", "Menu"), Text("UI.LeaveLevel.Text", "Leave the level? Its progress is lost."),
            [self] {
              if (LeaveLevelButton* b = self.Get()) b->Leave();
            },
            [self] {
              if (LeaveLevelButton* b = self.Get()) b->Stop();
            });
}

void LeaveLevelButton::Update() {
  // Another question took the panel over, or it went away: ours will never be answered, and a
  // level must not stay frozen behind it.
  if (!question_.open || leaving_) return;
  const YesNoPanel* ask = YesNoPanel::Instance();
  if (!ask || !ask->IsShowing()) Stop();
}

void LeaveLevelButton::Leave() {
  // Still registered while the loading fade closes in: the level stays frozen to the end.
  leaving_ = true;
  LoadingScreen::LoadSceneWithFade(sceneName);
}

void LeaveLevelButton::Stop() {
  if (!question_.open || leaving_) return;
  question_.open = false;
  SceneCache::Instance().RemoveActivePanel(&question_);
}

}  // namespace game
