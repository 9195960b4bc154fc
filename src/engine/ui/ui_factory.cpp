/*
 * Assembles widgets from plain UI objects: each builder creates a root, adds child images, labels
 * or empty areas, and then attaches the control component and hands it the parts it drives.
 * CreatePanel builds on CreateImage, and the larger widgets reuse CreatePanel, CreateImage and
 * CreateText. Controls are added after their children, so the parts exist when they are assigned,
 * and starting values are set last, without notifying listeners. Nothing is kept here between
 * calls.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"

namespace eng {

GameObject* NewUiObject(std::string name, Transform* parent) { return NewGameObject<RectTransform>(std::move(name), parent); }

// Gives null for a null object or one with a plain Transform. The builders use the result
// unchecked because their objects come from NewUiObject, which creates a RectTransform.
RectTransform* RectOf(GameObject* go) { return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr; }

Canvas* CreateCanvas(std::string name, int sortingOrder) {
  GameObject* go = NewUiObject(std::move(name));
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  // UiFrame marks a canvas's elements as raycastable only if the canvas has an enabled raycaster,
  // so without this the tree would draw but take no hits.
  go->AddComponent<GraphicRaycaster>();
  return canvas;
}

EventSystem* CreateEventSystem(std::string name) { return NewGameObject(std::move(name))->AddComponent<EventSystem>(); }

UiImage* CreateImage(Transform* parent, std::string name, Color color, std::shared_ptr<Sprite> sprite) {
  auto* image = NewUiObject(std::move(name), parent)->AddComponent<UiImage>();
  image->color = color;
  image->sprite = std::move(sprite);
  return image;
}

UiImage* CreatePanel(Transform* parent, std::string name, Color color) {
  UiImage* image = CreateImage(parent, std::move(name), color, UiSprites::RoundedRect());
  // A sliced image keeps its border thickness as the panel is resized, provided the sprite has a
  // border; a simple quad would stretch the corners.
  image->type = ImageType::Sliced;
  return image;
}

Text* CreateText(Transform* parent, std::string name, std::string text, float size, Color color, TextAnchor alignment) {
  auto* t = NewUiObject(std::move(name), parent)->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = color;
  t->alignment = alignment;
  return t;
}

Button* CreateButton(Transform* parent, std::string name, std::string label, Color color) {
  UiImage* background = CreatePanel(parent, std::move(name), color);
  RectOf(background->gameObject())->SetSizeDelta(Vec2(420.0f, 140.0f));
  auto* button = background->gameObject()->AddComponent<Button>();
  button->targetGraphic = background;
  Text* text = CreateText(background->transform(), "Label", std::move(label), 52.0f, UiPalette::ButtonLabel);
  text->fontStyle = FontStyle::Bold;
  // Hits pass through the label to the background, which is on the same object as the Button.
  text->raycastTarget = false;
  RectOf(text->gameObject())->Stretch();
  return button;
}

Toggle* CreateToggle(Transform* parent, std::string name, std::string label, bool isOn) {
  GameObject* root = NewUiObject(std::move(name), parent);
  RectOf(root)->SetSizeDelta(Vec2(420.0f, 90.0f));
  // The root carries no graphic of its own, so pointer hits reach the toggle through the box and
  // the label.
  UiImage* box = CreatePanel(root->transform(), "Background", UiPalette::Track);
  RectTransform* boxRect = RectOf(box->gameObject());
  // Equal anchors pin the box to the middle of the root's left edge, so it stays 80 by 80 when the
  // root is resized.
  boxRect->SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
  boxRect->SetPivot(Vec2(0.0f, 0.5f));
  boxRect->SetSizeDelta(Vec2(80.0f, 80.0f));
  UiImage* mark = CreateImage(box->transform(), "Checkmark", UiPalette::Accent, UiSprites::CheckMark());
  mark->raycastTarget = false;
  RectOf(mark->gameObject())->Stretch();
  // The label stays a raycast target: tapping the words flips the toggle too.
  Text* text = CreateText(root->transform(), "Label", std::move(label), 40.0f, UiPalette::Label, TextAnchor::MiddleLeft);
  RectTransform* textRect = RectOf(text->gameObject());
  textRect->Stretch();
  // Leaves room on the left for the 80-unit box and a 24-unit gap.
  textRect->SetOffsetMin(Vec2(104.0f, 0.0f));
  auto* toggle = root->AddComponent<Toggle>();
  toggle->targetGraphic = box;
  toggle->graphic = mark;
  // Must follow the graphic assignment: the call sets the mark's tint through that reference, and
  // with none assigned an off toggle would keep its mark visible.
  toggle->SetIsOnWithoutNotify(isOn);
  return toggle;
}

Slider* CreateSlider(Transform* parent, std::string name, float value) {
  GameObject* root = NewUiObject(std::move(name), parent);
  RectOf(root)->SetSizeDelta(Vec2(600.0f, 60.0f));
  UiImage* track = CreatePanel(root->transform(), "Background", UiPalette::Track);
  RectTransform* trackRect = RectOf(track->gameObject());
  trackRect->Stretch();
  // Insets of 14 at the bottom and top leave a 32-unit bar in the 60-unit root. The fill below
  // uses the same insets so that it lies exactly over the track.
  trackRect->SetOffsetMin(Vec2(0.0f, 14.0f));
  trackRect->SetOffsetMax(Vec2(0.0f, -14.0f));
  GameObject* fillArea = NewUiObject("Fill Area", root->transform());
  RectOf(fillArea)->Stretch();
  UiImage* fill = CreatePanel(fillArea->transform(), "Fill", UiPalette::Accent);
  fill->raycastTarget = false;
  RectTransform* fillRect = RectOf(fill->gameObject());
  fillRect->Stretch();
  fillRect->SetOffsetMin(Vec2(0.0f, 14.0f));
  fillRect->SetOffsetMax(Vec2(0.0f, -14.0f));
  GameObject* handleArea = NewUiObject("Handle Slide Area", root->transform());
  RectOf(handleArea)->Stretch();
  // Created after the track and fill, so it comes later in child order and is drawn over them.
  UiImage* handle = CreateImage(handleArea->transform(), "Handle", UiPalette::Label, UiSprites::Circle());
  RectOf(handle->gameObject())->SetSizeDelta(Vec2(60.0f, 0.0f));
  auto* slider = root->AddComponent<Slider>();
  slider->targetGraphic = handle;
  slider->fillRect = fillRect;
  slider->handleRect = RectOf(handle->gameObject());
  // Comes once both rects are assigned, so the slider already knows its fill and handle when the
  // value arrives.
  slider->SetValueWithoutNotify(value);
  return slider;
}

ScrollRect* CreateScrollView(Transform* parent, std::string name, bool vertical) {
  UiImage* background = CreatePanel(parent, std::move(name), UiPalette::Panel);
  RectOf(background->gameObject())->SetSizeDelta(Vec2(800.0f, 1000.0f));
  GameObject* viewport = NewUiObject("Viewport", background->transform());
  RectOf(viewport)->Stretch();
  viewport->AddComponent<RectMask2D>();
  GameObject* content = NewUiObject("Content", viewport->transform());
  RectTransform* contentRect = RectOf(content);
  if (vertical) {
    // The content hangs from the viewport's top edge: the zero width delta keeps it as wide as the
    // viewport, and the top pivot makes a change of height grow it downwards. At the default
    // sizes, 2000 units in a 1000-unit viewport leave 1000 to scroll.
    contentRect->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
    contentRect->SetPivot(Vec2(0.5f, 1.0f));
    contentRect->SetSizeDelta(Vec2(0.0f, 2000.0f));
  } else {
    // The same arrangement turned sideways: pinned to the left edge, full height and growing to
    // the right, with 1200 of its 2000 units outside the default 800-unit viewport.
    contentRect->SetAnchors(Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f));
    contentRect->SetPivot(Vec2(0.0f, 0.5f));
    contentRect->SetSizeDelta(Vec2(2000.0f, 0.0f));
  }
  contentRect->SetAnchoredPosition(Vec2(0.0f));
  auto* scroll = background->gameObject()->AddComponent<ScrollRect>();
  scroll->viewport = RectOf(viewport);
  scroll->content = contentRect;
  scroll->vertical = vertical;
  scroll->horizontal = !vertical;
  return scroll;
}

}  // namespace eng
