#include "content/scenes/menu_home.h"

#include <memory>
#include <string>

#include "content/icons/game_icons.h"
#include "content/scenes/battlefield_art.h"
#include "content/scenes/menu_ui.h"
#include "content/scenes/scene_kit.h"
#include "content/ui/art.h"
#include "content/ui/menu_art.h"
#include "content/ui/island_art.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "game/data/template_library.h"
#include "game/menus/nav_bar.h"

namespace content {
namespace {

namespace bart = battlefield_art;
using eng::Vec2;
using eng::Vec3;

// Framed for a phone held upright: the hero stands a little below the middle of the screen,
// between the chapter strip above and the navigation bar below.
constexpr float kViewHalfHeight = 6.8f;
// With a half height of 6.8, the view spans y = -4.4 to 9.2. The hero's origin at y = 0 is
// therefore 2.4 units below the middle. Moving the camera or changing the half height shifts this
// framing.
const Vec3 kCameraPosition(0.0f, 2.4f, -30.0f);

}  // namespace

void BuildMenuDiorama() {
  // The settings are global and may still hold another scene's values. The reset must precede the
  // two writes below, or it would undo them.
  eng::RenderSettings::ResetToDefaults();
  eng::LightingSettings& light = eng::RenderSettings::current;
  light.lightDirection = eng::Normalize(Vec3(0.45f, -0.55f, 0.7f));
  light.shadowColor = eng::Color::Clear();

  eng::GameObject* go = eng::NewGameObject("Main Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition(kCameraPosition);
  auto* cam = go->AddComponent<eng::Camera>();
  // In an orthographic view distance doesn't change size, so the z values below serve depth and
  // clipping, and the apparent size of each sprite comes from its scale.
  cam->orthographic = true;
  cam->orthographicSize = kViewHalfHeight;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 120.0f;
  cam->backgroundColor = palette::kNight;

  // Sky and moon hang under the camera and so move with it. Their depths of 95 and 90 must stay
  // below the far plane of 120 or they would be clipped.
  AddSprite("Sky", go->transform(), bart::DuskSky(), Vec3(0.0f, 1.0f, 95.0f), -100, Vec3(0.7f, 0.6f, 1.0f));
  AddSprite("Moon", go->transform(), bart::Moon(), Vec3(-2.2f, 2.4f, 90.0f), -99, Vec3(0.6f, 0.6f, 1.0f));
  eng::GameObject* hill = eng::NewGameObject("Hillside");
  // Sorting orders rise as z falls, from -90 at z = 30 to -59 at z = 9.9, so both agree on what is
  // in front. Keep them in step when adding scenery.
  AddSprite("FarRange", hill->transform(), bart::FarRange(), Vec3(6.0f, 0.6f, 30.0f), -90, Vec3(0.5f, 0.45f, 1.0f));
  AddSprite("NearHills", hill->transform(), bart::NearHills(), Vec3(-4.0f, 0.3f, 25.0f), -80, Vec3(0.45f, 0.5f, 1.0f));
  AddSprite("Earth", hill->transform(), bart::Earth(), Vec3(0.0f, 0.5f, 12.0f), -70);
  // A pine either side and a few stones and tufts at the hero's feet.
  AddSprite("Pine", hill->transform(), bart::PineTree(), Vec3(-2.6f, 0.45f, 10.5f), -61, Vec3(0.9f, 0.9f, 1.0f));
  // The smaller pine is set slightly deeper, with a lower order than its neighbour, so it reads as
  // the farther tree.
  AddSprite("Pine", hill->transform(), bart::PineTree(), Vec3(-3.4f, 0.7f, 10.6f), -62, Vec3(0.6f, 0.6f, 1.0f));
  AddSprite("Pine", hill->transform(), bart::PineTree(), Vec3(3.0f, 0.55f, 10.5f), -61, Vec3(0.75f, 0.75f, 1.0f));
  AddSprite("Boulder", hill->transform(), bart::Boulder(), Vec3(1.7f, -0.5f, 10.0f), -60, Vec3(0.7f, 0.7f, 1.0f));
  AddSprite("Boulder", hill->transform(), bart::Boulder(), Vec3(-1.9f, -1.1f, 10.0f), -60, Vec3(0.5f, 0.5f, 1.0f));
  // Each row is x, y and a uniform scale.
  const float tufts[][3] = {{-1.0f, -0.2f, 0.8f}, {0.9f, -0.9f, 0.7f}, {-0.4f, -1.4f, 0.9f}, {2.4f, -0.1f, 0.6f},
                            {-2.7f, -0.4f, 0.7f}};
  for (const auto& t : tufts)
    AddSprite("Grass", hill->transform(), bart::GrassTuft(), Vec3(t[0], t[1], 9.9f), -59, Vec3(t[2], t[2], 1.0f));

  // The combat hero as a still figure: without Init it takes no part in any fight.
  if (auto prefab = game::TemplateLibrary::Find("hero")) {
    // Reached only if the library has a "hero" template; without one the menu still builds, with
    // an empty hillside.
    eng::GameObject* hero = eng::Instantiate(*prefab);
    hero->name = "MenuHero";
    hero->transform()->SetPosition(Vec3(0.0f, 0.0f, 0.0f));
    hero->transform()->localRotation = eng::EulerToQuat(Vec3(0.0f, -25.0f, 0.0f));
  }
}

game::NavBar* AddNavBar(eng::Transform* canvas) {
  eng::UiImage* bar = eng::CreatePanel(canvas, "NavBar", palette::kNavy);
  bar->raycastTarget = true;  // taps between the buttons land on the bar, not on the world
  eng::RectTransform* rect = eng::RectOf(bar->gameObject());
  rect->SetAnchors(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f));
  rect->SetPivot(Vec2(0.5f, 0.0f));
  rect->SetSizeDelta(Vec2(-40.0f, 290.0f));
  rect->SetAnchoredPosition(Vec2(0.0f, 24.0f));
  eng::Transform* t = bar->transform();

  auto* nav = bar->gameObject()->AddComponent<game::NavBar>();
  eng::Button* play = menu_ui::BigButton(t, "PlayButton", "", palette::kYellow, palette::kNavy, Vec2(420.0f, 200.0f),
                                         Vec2(0.0f, 0.0f));
  if (eng::Text* label = play->gameObject()->GetComponentInChildren<eng::Text>(true)) {
    label->text = "Play";
    label->fontSize = 84.0f;
  }
  LocalizeButton(play, "UI.Label.Play");
  nav->PlayButton = play;
  nav->PlayNotif = menu_ui::NotificationDot(play->transform(), 64.0f);

  // The side buttons: an icon over a caption.
  auto side = [&](const char* name, const char* caption, std::shared_ptr<eng::Sprite> icon, float x) {
    eng::Button* button = menu_ui::BigButton(t, name, "", palette::kTeal, palette::kCream, Vec2(250.0f, 200.0f), Vec2(x, 0.0f));
    if (eng::Text* unused = button->gameObject()->GetComponentInChildren<eng::Text>(true)) unused->text.clear();
    menu_ui::Picture(button->transform(), "Icon", std::move(icon), Vec2(104.0f, 104.0f), Vec2(0.0f, 28.0f));
    menu_ui::Label(button->transform(), "Caption", caption, 38.0f, palette::kCream, Vec2(240.0f, 56.0f), Vec2(0.0f, -62.0f),
                   true, true);
    return button;
  };
  eng::Button* glyphs = side("GlyphUpgradeButton", "Glyphs", icons::Get(icons::kCard), -365.0f);
  nav->GlyphUpgradeButton = glyphs;
  nav->GlyphUpgradeNotif = menu_ui::NotificationDot(glyphs->transform());
  eng::Button* tech = side("HeroTechTreeButton", "Tech", menu_art::TechTreeIcon(), 365.0f);
  nav->HeroTechTreeButton = tech;
  nav->HeroTechTreeNotif = menu_ui::NotificationDot(tech->transform());

  // The way to the island: a round button standing on the bar's right end.
  eng::Button* island = menu_ui::BigButton(t, "BaseWorldButton", "", palette::kTeal, palette::kCream, Vec2(200.0f, 200.0f),
                                           Vec2(385.0f, 290.0f));
  if (auto* face = island->gameObject()->GetComponent<eng::UiImage>()) face->sprite = eng::UiSprites::Circle();
  if (eng::Text* unused = island->gameObject()->GetComponentInChildren<eng::Text>(true)) unused->text.clear();
  menu_ui::Picture(island->transform(), "Icon", island_art::IslandIcon(), Vec2(150.0f, 150.0f), Vec2(0.0f, 14.0f));
  Localize(menu_ui::Label(island->transform(), "Caption", "Island", 36.0f, palette::kCream, Vec2(220.0f, 50.0f),
                          Vec2(0.0f, -84.0f), true, false),
           "UI.Label.Island");
  nav->BaseWorldButton = island;
  return nav;
}

}  // namespace content
