#include "content/scenes/island_hud.h"

#include "content/scenes/menu_ui.h"
#include "content/scenes/scene_kit.h"
#include "content/ui/island_art.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/core/scene_load_button.h"
#include "game/world/joystick_hud.h"

namespace content::island {

namespace {

using eng::Vec2;

constexpr float kRingSize = 300.0f;
constexpr float kKnobSize = 140.0f;

void BuildJoystick(eng::Transform* canvas) {
  eng::GameObject* root = eng::NewUiObject("Joystick", canvas);
  eng::RectOf(root)->Stretch();
  auto* joystick = root->AddComponent<game::JoystickHUD>();

  // Resting low in the middle, where a thumb finds it.
  eng::UiImage* ring = eng::CreateImage(root->transform(), "OuterCircle", eng::Color::White(), island_art::JoystickRing());
  ring->raycastTarget = false;
  eng::RectTransform* ringRect = eng::RectOf(ring->gameObject());
  ringRect->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
  ringRect->SetSizeDelta(Vec2(kRingSize, kRingSize));
  ringRect->SetAnchoredPosition(Vec2(0.0f, 330.0f));
  auto* group = ring->gameObject()->AddComponent<eng::CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;

  eng::UiImage* knob = eng::CreateImage(ring->transform(), "InnerCircle", eng::Color::White(), island_art::JoystickKnob());
  knob->raycastTarget = false;
  eng::RectOf(knob->gameObject())->SetSizeDelta(Vec2(kKnobSize, kKnobSize));

  joystick->OuterCircle = ringRect;
  joystick->InnerCircle = eng::RectOf(knob->gameObject());
  joystick->Group = group;
}

void BuildHomeButton(eng::Transform* canvas) {
  eng::Button* home = AddSceneButton(canvas, "MenuButton", "", "Game_Menu");
  home->gameObject()->GetComponent<game::SceneLoadButton>()->saveFirst = true;
  if (eng::Text* unused = home->gameObject()->GetComponentInChildren<eng::Text>(true)) unused->text.clear();
  if (auto* face = home->gameObject()->GetComponent<eng::UiImage>()) face->color = palette::kNavy.WithAlpha(0.9f);
  eng::RectTransform* rect = eng::RectOf(home->gameObject());
  rect->SetAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
  rect->SetPivot(Vec2(0.0f, 1.0f));
  rect->SetSizeDelta(Vec2(150.0f, 150.0f));
  rect->SetAnchoredPosition(Vec2(40.0f, -60.0f));
  menu_ui::Picture(home->transform(), "Icon", island_art::HomeIcon(), Vec2(96.0f, 96.0f), Vec2(0.0f, 10.0f));
  eng::Text* caption =
      menu_ui::Label(home->transform(), "Caption", "Menu", 30.0f, palette::kCream, Vec2(150.0f, 40.0f), Vec2(0.0f, -52.0f), true);
  Localize(caption, "UI.Label.Menu");
}

}  // namespace

void BuildIslandHud(eng::Transform* canvas) {
  BuildJoystick(canvas);
  BuildHomeButton(canvas);
}

}  // namespace content::island
