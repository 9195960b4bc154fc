// Builders for the common widgets, in the look the game's UI shares (rounded panels, DejaVu
// Sans labels). Each builds a small object tree under `parent` and returns the widget; size and
// place it through its RectTransform afterwards. Call them inside a scene builder or template
// (a construction scope) or at run time; both work.
#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/render/font.h"

namespace eng {

class Button;
class Canvas;
class EventSystem;
class GameObject;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class Transform;
class UiImage;
struct Sprite;

namespace UiPalette {
inline constexpr Color Panel = Color(0.13f, 0.15f, 0.22f, 0.94f);
inline constexpr Color Button = Color(0.96f, 0.72f, 0.24f, 1.0f);
inline constexpr Color ButtonLabel = Color(0.16f, 0.11f, 0.05f, 1.0f);
inline constexpr Color Track = Color(0.27f, 0.30f, 0.40f, 1.0f);
inline constexpr Color Accent = Color(0.36f, 0.78f, 0.96f, 1.0f);
inline constexpr Color Label = Color(0.95f, 0.96f, 1.0f, 1.0f);
}  // namespace UiPalette

// A UI object (RectTransform) under `parent`.
GameObject* NewUiObject(std::string name, Transform* parent = nullptr);
RectTransform* RectOf(GameObject* go);

// A root canvas with a raycaster, scaled from the 1080 x 1920 reference.
Canvas* CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);
EventSystem* CreateEventSystem(std::string name = "EventSystem");

UiImage* CreateImage(Transform* parent, std::string name, Color color, std::shared_ptr<Sprite> sprite = nullptr);
// A sliced rounded rectangle.
UiImage* CreatePanel(Transform* parent, std::string name, Color color = UiPalette::Panel);
Text* CreateText(Transform* parent, std::string name, std::string text, float size = 40.0f, Color color = UiPalette::Label,
                 TextAnchor alignment = TextAnchor::MiddleCenter);
// A rounded button with a centred bold label filling it.
Button* CreateButton(Transform* parent, std::string name, std::string label, Color color = UiPalette::Button);
// A box with a check mark, and a label to its right.
Toggle* CreateToggle(Transform* parent, std::string name, std::string label, bool isOn = true);
// A track, a fill and a round handle.
Slider* CreateSlider(Transform* parent, std::string name, float value = 0.0f);
// A viewport that clips, and a content rect anchored to its top (vertical) or left.
ScrollRect* CreateScrollView(Transform* parent, std::string name, bool vertical = true);

}  // namespace eng
