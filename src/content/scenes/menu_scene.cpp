// "Game_Menu": the wallet, and the play button that starts the next combat level.
#include <string>

#include "content/scenes/dialog_panels.h"
#include "content/scenes/level_hud.h"
#include "content/scenes/scene_kit.h"
#include "content/scenes/wallet_hud_builder.h"
#include "content/ui/art.h"
#include "content/ui/palette.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/core/scene_cache.h"
#include "game/core/scene_load_button.h"

namespace content {
namespace {

void Build(eng::Scene&) {
  AddPlayableSceneBasics("Game_Menu");
  eng::Canvas* canvas = AddSceneCanvas();
  AddBackdrop(canvas->transform());
  AddWalletHUD(canvas->transform());
  AddBackgroundMusic("music_menu");

  eng::UiImage* emblem = eng::CreateImage(canvas->transform(), "Emblem", eng::Color::White(), art::WardEmblem());
  emblem->raycastTarget = false;
  eng::RectTransform* emblemRect = eng::RectOf(emblem->gameObject());
  emblemRect->SetSizeDelta(eng::Vec2(360.0f, 360.0f));
  emblemRect->SetAnchoredPosition(eng::Vec2(0.0f, 400.0f));
  eng::Text* title = AddLabel(canvas->transform(), "Title", "Glyphward", 100.0f, 130.0f);
  title->fontStyle = eng::FontStyle::Bold;

  AddChapterCounter(canvas->transform(), -120.0f);

  eng::Button* play = AddSceneButton(canvas->transform(), "PlayButton", "Play", "Game_Scene");
  LocalizeButton(play, "UI.Label.Play");
  play->gameObject()->GetComponent<game::SceneLoadButton>()->playCurrentLevel = true;
  eng::RectTransform* playRect = eng::RectOf(play->gameObject());
  playRect->SetSizeDelta(eng::Vec2(520.0f, 170.0f));
  playRect->SetAnchoredPosition(eng::Vec2(0.0f, -330.0f));
  AddDialogPanels(canvas->transform(), SettingsButtonCorner::TopLeft);
}

const bool registered = (eng::SceneManager::Register("Game_Menu", kMenuIndex, Build), true);

}  // namespace
}  // namespace content
