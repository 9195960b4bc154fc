// What every scene of the game is built from: the configuration assets, a canvas with an event
// system, the backdrop, and for playable scenes their Main and loading overlay.
#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace eng {
class Button;
class Camera;
class Canvas;
class Material;
class SpriteRenderer;
struct Sprite;
class Text;
class Transform;
}  // namespace eng

namespace content {

// Build indices: the boot scene is 0; the menu follows it, so a start with no last played scene
// (or one that no longer exists) lands on the menu.
inline constexpr int kBootIndex = 0;
inline constexpr int kMenuIndex = 1;
inline constexpr int kLevelIndex = 2;
inline constexpr int kIntroIndex = 3;
inline constexpr int kBaseIndex = 4;

// The tagged main camera: orthographic, turned by `eulerAngles` and looking at `focus` from 30
// units away, over the night sky of the palette.
eng::Camera* AddMainCamera(float orthographicSize, const eng::Vec3& eulerAngles, const eng::Vec3& focus);

// A new material of one colour, toon-lit or unlit, for the primitives of scene dressing.
std::shared_ptr<eng::Material> ToonMaterial(const eng::Color& color);
std::shared_ptr<eng::Material> UnlitMaterial(const eng::Color& color);

// A new object under `parent` drawing `sprite` at `localPosition`, in sorting order `order`.
eng::SpriteRenderer* AddSprite(const char* name, eng::Transform* parent, std::shared_ptr<eng::Sprite> sprite,
                               const eng::Vec3& localPosition, int order, eng::Vec3 scale = eng::Vec3(1.0f));

// The scene's ScriptableInstance, listing the shared configuration assets, and the services every
// scene has: the audio controller with its pooled sound objects and the countdowns of effects.
void AddSceneAssets();
// Main (recording `levelId` as the last played scene) and the loading overlay, plus the assets.
void AddPlayableSceneBasics(const std::string& levelId);
// The scene's UI canvas and its event system.
eng::Canvas* AddSceneCanvas();
// The night-sky backdrop over the whole canvas.
void AddBackdrop(eng::Transform* canvas);

// A text placed at `y` layout units from the canvas centre.
eng::Text* AddLabel(eng::Transform* parent, const std::string& name, const std::string& text, float size, float y);
// A button that leaves for `sceneName` behind the fade, with the button sounds.
eng::Button* AddSceneButton(eng::Transform* parent, const std::string& name, const std::string& label,
                            const std::string& sceneName);

// Keeps the text in the current language with a LocalizedLabel of `key`; the text it was given
// stays as the fallback for a key without a text.
void Localize(eng::Text* text, const std::string& key);
// The same for a button's label.
void LocalizeButton(eng::Button* button, const std::string& key);
// The key's text in the current language, formatted with one number ("Level {0}").
std::string LocalizedText(const std::string& key, long long number);
// Background music: the id's clips one after the other, from shortly after the scene starts.
void AddBackgroundMusic(const std::string& id);
// A looping bed of sound under everything (the sea, the wind), on the effects volume.
void AddAmbience(const std::string& id);

}  // namespace content
