// "SkillChoiceShowcase", "VictoryShowcase", "DefeatShowcase": the combat scene's full-screen
// panels over the night backdrop, each opening its own panel at the first frame, with a row of
// buttons that opens any of them again, to look at and play with them without playing a level.
#include <string>

#include "content/scenes/level_end_panels.h"
#include "content/scenes/presentation_kit.h"
#include "content/scenes/scene_kit.h"
#include "content/scenes/wallet_hud_builder.h"
#include "content/showcases/showcase_indices.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/combat/skill_choice_panel.h"
#include "game/core/scene_cache.h"
#include "game/menus/defeat_screen_panel.h"
#include "game/menus/level_overlays.h"
#include "game/menus/victory_screen_panel.h"
#include "game/presentation/audio_components.h"

namespace content {
namespace {

enum class Shown { SkillChoice, WaveCleared, LevelComplete, Victory, Defeat };

// The level the showcase pretends was played: past the unlocks, so every way on shows.
constexpr int32_t kShowcaseLevel = 8;

void Open(Shown panel) {
  for (game::IGamePanelController* open : game::SceneCache::Instance().ActivePanels()) open->Close();
  switch (panel) {
    case Shown::SkillChoice:
      if (auto* p = game::SkillChoicePanel::Instance()) p->Display();
      break;
    case Shown::WaveCleared:
      if (auto* p = game::WaveCompleteOverlay::Instance()) p->Display();
      break;
    case Shown::LevelComplete:
      if (auto* p = game::LevelCompleteOverlay::Instance()) p->Display();
      break;
    case Shown::Victory:
      game::SceneCache::Instance().PlayLevelIndex = kShowcaseLevel;
      if (auto* p = game::VictoryScreenPanel::Instance()) p->Display();
      break;
    case Shown::Defeat:
      game::SceneCache::Instance().PlayLevelIndex = kShowcaseLevel;
      if (auto* p = game::DefeatScreenPanel::Instance()) p->Display();
      break;
  }
}

class ShowcaseOpener : public eng::Component {
 public:
  Shown first = Shown::SkillChoice;
  void Start() override { Open(first); }
};

void AddOpenButtons(eng::Transform* canvas) {
  struct Entry {
    const char* label;
    Shown panel;
  };
  const Entry entries[] = {{"Boost", Shown::SkillChoice}, {"Wave", Shown::WaveCleared}, {"Level", Shown::LevelComplete},
                           {"Win", Shown::Victory},       {"Lose", Shown::Defeat}};
  for (int i = 0; i < 5; ++i) {
    eng::Button* button = eng::CreateButton(canvas, std::string("Open") + entries[i].label, entries[i].label);
    button->gameObject()->AddComponent<game::ButtonAudio>()->button = button;
    eng::RectTransform* rect = eng::RectOf(button->gameObject());
    rect->SetAnchors(eng::Vec2(0.5f, 0.0f), eng::Vec2(0.5f, 0.0f));
    rect->SetPivot(eng::Vec2(0.5f, 0.0f));
    rect->SetSizeDelta(eng::Vec2(190.0f, 100.0f));
    rect->SetAnchoredPosition(eng::Vec2((static_cast<float>(i) - 2.0f) * 205.0f, 40.0f));
    const Shown panel = entries[i].panel;
    button->onClick.Add([panel] { Open(panel); });
  }
}

void Build(Shown first) {
  AddSceneAssets();
  AddPresentationControllers();
  eng::Canvas* canvas = AddSceneCanvas();
  canvas->gameObject()->tag = "Canvas";
  AddBackdrop(canvas->transform());
  AddOpenButtons(canvas->transform());
  AddLevelEndPanels(canvas->transform());
  AddWalletHUD(canvas->transform());
  eng::NewGameObject("ShowcaseOpener")->AddComponent<ShowcaseOpener>()->first = first;
}

const bool registered =
    (eng::SceneManager::Register("SkillChoiceShowcase", kSkillChoiceShowcaseIndex, [](eng::Scene&) { Build(Shown::SkillChoice); }),
     eng::SceneManager::Register("VictoryShowcase", kVictoryShowcaseIndex, [](eng::Scene&) { Build(Shown::Victory); }),
     eng::SceneManager::Register("DefeatShowcase", kDefeatShowcaseIndex, [](eng::Scene&) { Build(Shown::Defeat); }), true);

}  // namespace
}  // namespace content
