// "Game_Menu": the home screen between levels: the hero on a hillside, the chapter strip, the
// wallet, the navigation bar with Play and the two upgrade screens, and the settings.
#include "content/scenes/dialog_panels.h"
#include "content/scenes/level_hud.h"
#include "content/scenes/menu_home.h"
#include "content/scenes/presentation_kit.h"
#include "content/scenes/scene_kit.h"
#include "content/scenes/upgrade_panels.h"
#include "content/scenes/wallet_hud_builder.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"

namespace content {
namespace {

void Build(eng::Scene&) { BuildGameMenu(); }

const bool registered = (eng::SceneManager::Register("Game_Menu", kMenuIndex, Build), true);

}  // namespace

void BuildGameMenu() {
  AddPlayableSceneBasics("Game_Menu");
  BuildMenuDiorama();
  AddBackgroundMusic("music_menu");
  eng::Canvas* canvas = AddSceneCanvas();
  canvas->gameObject()->tag = "Canvas";
  AddPresentationControllers();

  AddChapterCounter(canvas->transform(), 560.0f);
  AddNavBar(canvas->transform());
  AddUpgradePanels(canvas->transform());
  // After the panels, so the coins stay in sight above them while they are spent.
  AddWalletHUD(canvas->transform());
  AddDialogPanels(canvas->transform(), SettingsButtonCorner::TopLeft);
}

}  // namespace content
