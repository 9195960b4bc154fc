// Small builders the menu's screens share: placed labels and pictures, big buttons with the
// button sounds, notification dots and full-screen panel frames, all in the game's palette.
#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
class UiImage;
struct Sprite;
}  // namespace eng

namespace content::menu_ui {

eng::RectTransform* Place(eng::GameObject* go, eng::Vec2 size, eng::Vec2 position);

// A label that keeps to the current language when `key` is given (the English text is the key
// of the menu's own texts).
eng::Text* Label(eng::Transform* parent, const std::string& name, const std::string& text, float size,
                 const eng::Color& color, eng::Vec2 box, eng::Vec2 position, bool bold = false, bool localized = false);
eng::UiImage* Picture(eng::Transform* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                      eng::Vec2 size, eng::Vec2 position, const eng::Color& tint = eng::Color::White());
eng::UiImage* Disc(eng::Transform* parent, const std::string& name, const eng::Color& color, float diameter,
                   eng::Vec2 position);

// A rounded button with the button sounds; its label, when given, is localized by its English text.
eng::Button* BigButton(eng::Transform* parent, const std::string& name, const std::string& english,
                       const eng::Color& color, const eng::Color& labelColor, eng::Vec2 size, eng::Vec2 position);

// A coral dot with a cream centre on the top-right corner of `parent`.
eng::GameObject* NotificationDot(eng::Transform* parent, float size = 56.0f);

// A full-screen panel: `root` covers the canvas; `container` (what shows while the panel is
// open) dims everything behind it and takes every touch; `sheet` is the rounded page below the
// top strip, with a title and a round close button in its top-right corner.
struct PanelFrame {
  eng::GameObject* root = nullptr;
  eng::GameObject* container = nullptr;
  eng::Transform* sheet = nullptr;
  eng::Button* close = nullptr;
};
PanelFrame FullScreenPanel(eng::Transform* canvas, const std::string& name, const std::string& title);

}  // namespace content::menu_ui
