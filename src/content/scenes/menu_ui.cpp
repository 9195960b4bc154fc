/*
 * Small builders that give the menu screens a common look, from labels, pictures and discs up to a
 * whole full-screen panel. Each creates its object under the given parent, then sizes and
 * positions it through Place; the larger ones are composed from the smaller. They keep no state of
 * their own: callers receive pointers and do the wiring, such as what a button's click does.
 */
#include "content/scenes/menu_ui.h"

#include "content/scenes/scene_kit.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "game/presentation/audio_components.h"

namespace content::menu_ui {

using eng::Color;
using eng::Vec2;

// The position is relative to the current anchors. A caller that moves the anchors afterwards has
// to set the position again, as FullScreenPanel does.
eng::RectTransform* Place(eng::GameObject* go, Vec2 size, Vec2 position) {
  eng::RectTransform* rect = eng::RectOf(go);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

// `text` serves twice: it is the wording shown at first and, when `localized` is set, also what
// Localize looks up. Leave the flag off for text that has no translation, such as a number.
eng::Text* Label(eng::Transform* parent, const std::string& name, const std::string& text, float size,
                 const Color& color, Vec2 box, Vec2 position, bool bold, bool localized) {
  eng::Text* label = eng::CreateText(parent, name, text, size, color);
  label->raycastTarget = false;
  if (bold) label->fontStyle = eng::FontStyle::Bold;
  Place(label->gameObject(), box, position);
  if (localized) Localize(label, text);
  return label;
}

// Because the aspect ratio is preserved, `size` is a box the sprite fits into rather than its
// exact dimensions.
eng::UiImage* Picture(eng::Transform* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite, Vec2 size,
                      Vec2 position, const Color& tint) {
  eng::UiImage* image = eng::CreateImage(parent, name, tint, std::move(sprite));
  image->raycastTarget = false;
  image->preserveAspect = true;
  Place(image->gameObject(), size, position);
  return image;
}

eng::UiImage* Disc(eng::Transform* parent, const std::string& name, const Color& color, float diameter, Vec2 position) {
  eng::UiImage* disc = eng::CreateImage(parent, name, color, eng::UiSprites::Circle());
  disc->raycastTarget = false;
  Place(disc->gameObject(), Vec2(diameter, diameter), position);
  return disc;
}

eng::Button* BigButton(eng::Transform* parent, const std::string& name, const std::string& english, const Color& color,
                       const Color& labelColor, Vec2 size, Vec2 position) {
  eng::Button* button = eng::CreateButton(parent, name, english, color);
  Place(button->gameObject(), size, position);
  if (eng::Text* label = button->gameObject()->GetComponentInChildren<eng::Text>(true)) {
    // Text scales with the button's height: 200 units give a size of 68, and 120 give 40.8.
    // Callers wanting another size overwrite it afterwards.
    label->fontSize = size.y * 0.34f;
    label->color = labelColor;
  }
  // An empty string means the caller supplies the content itself, as with an icon or the close
  // cross, so there is nothing to translate.
  if (!english.empty()) LocalizeButton(button, english);
  button->gameObject()->AddComponent<game::ButtonAudio>()->button = button;
  return button;
}

// Returns the whole dot as one object, so a caller can show or hide it together with the centre
// disc, which is its child.
eng::GameObject* NotificationDot(eng::Transform* parent, float size) {
  eng::UiImage* dot = eng::CreateImage(parent, "Notification", palette::kCoral, eng::UiSprites::Circle());
  dot->raycastTarget = false;
  eng::RectTransform* rect = eng::RectOf(dot->gameObject());
  rect->SetAnchors(Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f));
  rect->SetSizeDelta(Vec2(size, size));
  // Measured from the parent's top right corner and scaled with the dot: a size of 64 gives (-16,
  // -16).
  rect->SetAnchoredPosition(Vec2(-size * 0.25f, -size * 0.25f));
  Disc(dot->transform(), "Centre", palette::kCream, size * 0.4f, Vec2(0.0f, 0.0f));
  return dot->gameObject();
}

// What can be seen hangs under `container`, not `root`. A component on the root can thus stay
// active while the container is switched off. The caller has to connect `close`, which does
// nothing by itself yet.
PanelFrame FullScreenPanel(eng::Transform* canvas, const std::string& name, const std::string& title) {
  PanelFrame frame;
  frame.root = eng::NewUiObject(name, canvas);
  eng::RectOf(frame.root)->Stretch();
  frame.container = eng::NewUiObject("Container", frame.root->transform());
  eng::RectOf(frame.container)->Stretch();
  // Created before the sheet so that it lies behind it and darkens the scene around the page.
  eng::UiImage* dim = eng::CreateImage(frame.container->transform(), "Dim", palette::kNight.WithAlpha(0.88f));
  eng::RectOf(dim->gameObject())->Stretch();

  // The page starts below the top strip, so the wallet stays in sight while coins are spent.
  eng::UiImage* sheet = eng::CreatePanel(frame.container->transform(), "Sheet", palette::kSky);
  eng::RectTransform* sheetRect = eng::RectOf(sheet->gameObject());
  sheetRect->Stretch();
  sheetRect->SetOffsetMin(Vec2(24.0f, 24.0f));
  // Offsets from the top right corner point inwards when negative: 24 units from the right edge
  // and 200 from the top.
  sheetRect->SetOffsetMax(Vec2(-24.0f, -200.0f));
  frame.sheet = sheet->transform();

  eng::Text* heading = Label(frame.sheet, "Title", title, 64.0f, palette::kCream, Vec2(700.0f, 110.0f), Vec2(0.0f, 0.0f),
                             true, true);
  eng::RectTransform* headingRect = eng::RectOf(heading->gameObject());
  headingRect->SetAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
  // Replaces the position given to Label, now that the anchor is the sheet's top edge. The close
  // button uses the same -80, which keeps it level with the title.
  headingRect->SetAnchoredPosition(Vec2(0.0f, -80.0f));

  frame.close = BigButton(frame.sheet, "CloseButton", "", palette::kCoral, palette::kCream, Vec2(120.0f, 120.0f),
                          Vec2(0.0f, 0.0f));
  eng::RectTransform* closeRect = eng::RectOf(frame.close->gameObject());
  closeRect->SetAnchors(Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f));
  closeRect->SetAnchoredPosition(Vec2(-80.0f, -80.0f));
  if (eng::Text* x = frame.close->gameObject()->GetComponentInChildren<eng::Text>(true)) {
    x->text = "\xC3\x97";  // a multiplication sign, drawn as the close cross
    x->fontSize = 84.0f;
    x->fontStyle = eng::FontStyle::Bold;
  }
  return frame;
}

}  // namespace content::menu_ui
