// Showcases of the panels that talk to the player, to look at them without playing up to them:
// "DialogShowcase" plays the combat tutorial's dialogs over the menu backdrop (its button plays
// the next one), "SettingsShowcase" opens the settings, and "QuestionShowcase" asks the first of
// the two questions before progress is erased.
#include "content/scenes/dialog_panels.h"
#include "content/scenes/scene_kit.h"
#include "content/showcases/showcase_indices.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/core/database.h"
#include "game/menus/settings_panel.h"
#include "game/presentation/audio_components.h"
#include "game/presentation/dialog_panel_controller.h"

namespace content {
namespace {

constexpr const char* kDialogs[] = {"Dialog_draw_0", "Dialog_draw_1"};

// Plays the showcase dialogs in turn, the first at the scene's first frame. They play every time
// here: the showcase clears their completion first.
class DialogReplay : public eng::Component {
 public:
  void Start() override { PlayNext(); }
  void PlayNext() {
    game::DialogPanelController* panel = game::DialogPanelController::Instance();
    if (!panel || panel->IsActive()) return;
    const char* id = kDialogs[next_++ % 2];
    game::Database::Instance().RemoveData(std::string(game::DialogPanelController::COMPLETED_DIALOG_KEY) + id);
    panel->PlayDialog(id);
  }

 private:
  int next_ = 0;
};

// Opens the settings at the first frame, and asks the erase question when told to.
class OpenSettings : public eng::Component {
 public:
  bool ask = false;
  void Start() override {
    game::SettingsPanel* settings = game::SettingsPanel::Instance();
    if (!settings) return;
    settings->Display();
    if (ask) settings->OnDeleteData();
  }
};

void Build(eng::Scene&) {
  AddSceneAssets();
  eng::Canvas* canvas = AddSceneCanvas();
  AddBackdrop(canvas->transform());
  AddDialogPanels(canvas->transform(), SettingsButtonCorner::TopLeft);

  auto* replay = eng::NewGameObject("DialogReplay")->AddComponent<DialogReplay>();
  eng::Button* again = eng::CreateButton(canvas->transform(), "PlayDialog", "Play a dialog");
  again->gameObject()->AddComponent<game::ButtonAudio>()->button = again;
  eng::RectTransform* rect = eng::RectOf(again->gameObject());
  rect->SetSizeDelta(eng::Vec2(560.0f, 150.0f));
  rect->SetAnchoredPosition(eng::Vec2(0.0f, 300.0f));
  eng::Ref<DialogReplay> target(replay);
  again->onClick.Add([target] {
    if (DialogReplay* r = target.Get()) r->PlayNext();
  });
}

void BuildSettings(bool ask) {
  AddSceneAssets();
  eng::Canvas* canvas = AddSceneCanvas();
  AddBackdrop(canvas->transform());
  AddDialogPanels(canvas->transform(), SettingsButtonCorner::TopLeft);
  eng::NewGameObject("OpenSettings")->AddComponent<OpenSettings>()->ask = ask;
}

const bool registered = (eng::SceneManager::Register("DialogShowcase", kDialogShowcaseIndex, Build),
                         eng::SceneManager::Register("SettingsShowcase", kSettingsShowcaseIndex, [](eng::Scene&) { BuildSettings(false); }),
                         eng::SceneManager::Register("QuestionShowcase", kQuestionShowcaseIndex, [](eng::Scene&) { BuildSettings(true); }), true);

}  // namespace
}  // namespace content
