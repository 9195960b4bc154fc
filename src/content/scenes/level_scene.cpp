// "Game_Scene": a wave-combat level: the battlefield, the wallet, the way back to the menu.
#include <string>

#include "content/scenes/battlefield.h"
#include "content/scenes/dialog_panels.h"
#include "content/scenes/glyph_input.h"
#include "content/scenes/level_end_panels.h"
#include "content/scenes/level_hud.h"
#include "content/scenes/presentation_kit.h"
#include "content/scenes/scene_kit.h"
#include "content/scenes/wallet_hud_builder.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/core/scene_cache.h"
#include "game/menus/leave_level_button.h"
#include "game/presentation/audio_components.h"
#include "game/presentation/hud_button_look.h"

namespace content {
namespace {

void Build(eng::Scene&) {
  eng::RenderSettings::ResetToDefaults();
  // A restart resumes in the menu: the level being played lives only in memory, so coming back
  // straight into combat would replay level 0.
  AddPlayableSceneBasics("Game_Menu");
  const Battlefield field = BuildBattlefield();
  AddBackgroundMusic("music_combat");
  eng::Canvas* canvas = AddSceneCanvas();
  canvas->gameObject()->tag = "Canvas";
  AddPresentationControllers();
  AddWaveHUD(canvas->transform());
  AddGlyphInput(canvas->transform(), field.hintSpace);

  // Leaving throws the level's progress away, so the button asks first.
  eng::Button* back = eng::CreateButton(canvas->transform(), "MenuButton", "Menu");
  back->gameObject()->AddComponent<game::ButtonAudio>()->button = back;
  auto* leave = back->gameObject()->AddComponent<game::LeaveLevelButton>();
  leave->button = back;
  leave->sceneName = "Game_Menu";
  auto* look = back->gameObject()->AddComponent<game::HudButtonLook>();
  look->group = back->gameObject()->AddComponent<eng::CanvasGroup>();
  LocalizeButton(back, "UI.Label.Menu");
  eng::RectTransform* backRect = eng::RectOf(back->gameObject());
  backRect->SetAnchors(eng::Vec2(0.0f, 1.0f), eng::Vec2(0.0f, 1.0f));
  backRect->SetPivot(eng::Vec2(0.0f, 1.0f));
  backRect->SetSizeDelta(eng::Vec2(260.0f, 110.0f));
  backRect->SetAnchoredPosition(eng::Vec2(40.0f, -60.0f));

  const int32_t level = game::SceneCache::Instance().PlayLevelIndex;
  eng::Text* title = AddLabel(canvas->transform(), "Level", LocalizedText("UI.Label.Level", level + 1), 56.0f, 0.0f);
  title->fontStyle = eng::FontStyle::Bold;
  eng::RectTransform* titleRect = eng::RectOf(title->gameObject());
  titleRect->SetAnchors(eng::Vec2(0.5f, 1.0f), eng::Vec2(0.5f, 1.0f));
  titleRect->SetPivot(eng::Vec2(0.5f, 1.0f));
  titleRect->SetSizeDelta(eng::Vec2(420.0f, 110.0f));
  titleRect->SetAnchoredPosition(eng::Vec2(0.0f, -60.0f));
  AddLevelEndPanels(canvas->transform());
  // After the level-end screens, so the coins they pay are seen arriving above their dim cover.
  AddWalletHUD(canvas->transform());
  AddDialogPanels(canvas->transform(), SettingsButtonCorner::TopRight);
}

const bool registered = (eng::SceneManager::Register("Game_Scene", kLevelIndex, Build), true);

}  // namespace
}  // namespace content
