// "Game_Scene": a wave-combat level. It holds the arena and the way back to the menu.
#include <string>

#include "content/scenes/dialog_panels.h"
#include "content/scenes/scene_kit.h"
#include "content/scenes/wallet_hud_builder.h"
#include "content/ui/palette.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/core/scene_cache.h"

namespace content {
namespace {

std::shared_ptr<eng::Material> Toon(eng::Color c) {
  auto m = std::make_shared<eng::Material>(eng::ShaderKind::Toon);
  m->SetMainColor(c);
  return m;
}

void BuildArena() {
  AddMainCamera(11.0f, eng::Vec3(55.0f, 0.0f, 0.0f), eng::Vec3(0.0f, 0.0f, 2.0f));

  eng::GameObject* arena = eng::NewGameObject("Arena");
  auto* edge = eng::CreatePrimitive(eng::PrimitiveType::Cylinder, "ArenaEdge", arena->transform(), Toon(palette::kSandEdge));
  edge->transform()->localPosition = eng::Vec3(0.0f, -0.32f, 0.0f);
  edge->transform()->localScale = eng::Vec3(9.0f, 0.3f, 9.0f);
  auto* ground = eng::CreatePrimitive(eng::PrimitiveType::Disc, "ArenaGround", arena->transform(), Toon(palette::kSand));
  ground->transform()->localScale = eng::Vec3(9.0f, 1.0f, 9.0f);
  // The ring the hero holds: enemies walk in towards it.
  auto* ring = eng::CreatePrimitive(eng::PrimitiveType::Ring, "HeroRing", arena->transform(), Toon(palette::kSandEdge));
  ring->transform()->localPosition = eng::Vec3(0.0f, 0.01f, 0.0f);
  ring->transform()->localScale = eng::Vec3(3.2f, 1.0f, 3.2f);
  for (eng::GameObject* go : {edge, ground, ring})
    go->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
}

void Build(eng::Scene&) {
  eng::RenderSettings::ResetToDefaults();
  // A restart resumes in the menu: the level being played lives only in memory, so coming back
  // straight into combat would replay level 0.
  AddPlayableSceneBasics("Game_Menu");
  BuildArena();
  AddBackgroundMusic("music_combat");
  eng::Canvas* canvas = AddSceneCanvas();
  AddWalletHUD(canvas->transform());

  eng::Button* back = AddSceneButton(canvas->transform(), "MenuButton", "Menu", "Game_Menu");
  LocalizeButton(back, "UI.Label.Menu");
  eng::RectTransform* backRect = eng::RectOf(back->gameObject());
  backRect->SetAnchors(eng::Vec2(0.0f, 1.0f), eng::Vec2(0.0f, 1.0f));
  backRect->SetPivot(eng::Vec2(0.0f, 1.0f));
  backRect->SetSizeDelta(eng::Vec2(260.0f, 110.0f));
  backRect->SetAnchoredPosition(eng::Vec2(40.0f, -60.0f));

  const int32_t level = game::SceneCache::Instance().GetCurrentLevelIndex();
  eng::Text* title = AddLabel(canvas->transform(), "Level", LocalizedText("UI.Label.Level", level + 1), 64.0f, 0.0f);
  title->fontStyle = eng::FontStyle::Bold;
  eng::RectTransform* titleRect = eng::RectOf(title->gameObject());
  titleRect->SetAnchors(eng::Vec2(0.5f, 1.0f), eng::Vec2(0.5f, 1.0f));
  titleRect->SetPivot(eng::Vec2(0.5f, 1.0f));
  titleRect->SetSizeDelta(eng::Vec2(420.0f, 110.0f));
  titleRect->SetAnchoredPosition(eng::Vec2(0.0f, -60.0f));
  AddDialogPanels(canvas->transform(), SettingsButtonCorner::TopRight);
}

const bool registered = (eng::SceneManager::Register("Game_Scene", kLevelIndex, Build), true);

}  // namespace
}  // namespace content
