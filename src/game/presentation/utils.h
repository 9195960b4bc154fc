// Shared presentation helpers of both play modes: the global input switch, the on-screen and
// over-UI tests, the icon cache, sprite-renderer switches, flashes, icon bursts, the UI focus
// animation and the four directions. Floating texts live with the panels that show them
// (worldui/floating_texts.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class EventSystem;
class GameObject;
class SpriteRenderer;
class Transform;
struct Sprite;
}  // namespace eng

namespace game {

enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

class Utils {
 public:
  // All touch input on or off: the UI event system (buttons, the glyph reader) and the camera
  // rig's own pointer handling, whose tap-and-hold is disarmed either way. Not counted: the last
  // call wins.
  static void SetInputState(bool enabled);

  // On screen through the world camera, with a margin of a tenth of the view on each side.
  static bool IsVisible(const eng::Vec3& worldPos);
  // A UI raycast target under the pointer (or the screen position).
  static bool IsOnUI();
  static bool IsOnUI(eng::Vec2 position);
  // The UI event system of the running scene, looked up again once the cached one is gone.
  static eng::EventSystem* CurrentEventSystem();

  // The sprite at "Icons/<name>", cached (a missing one is cached as none).
  static std::shared_ptr<eng::Sprite> GetIcon(const std::string& name);

  // Every sprite renderer of the object and its descendants, inactive ones included, each once.
  static std::vector<eng::SpriteRenderer*> GetSpriteRenderers(eng::GameObject* go);
  static void SetSpriteRenderer(eng::GameObject* go, bool enabled);
  // Moves them to the sorting layer, except those on "VFX".
  static void SetSpriteRendererSortingLayer(eng::GameObject* go, std::string_view sortingLayer);

  // A full toon flash fading over 0.8 s, when the object has a toon flasher.
  static void FlashToon(eng::GameObject* go);
  // A white overlay fading over 0.5 s on the object's sprites.
  static void FlashSprite(eng::GameObject* go);

  // Icons burst out from a screen position, then fly to `moveTo` (or shrink in place), each with
  // a "pop" at its end; bursts of fewer than 20 icons tap the haptics once per arrival.
  static void BurstIcons(const std::string& icon, const eng::Vec3& position, eng::Transform* parent,
                         eng::Transform* moveTo, int count, float AnimationTime, float scale,
                         const std::string& highlightText);
  // The same from a world position, seen through the world camera (the rig's, else the main one).
  static void BurstIconsFromWorld(const std::string& icon, const eng::Vec3& fromWorldPos, eng::Transform* parent,
                                  eng::Transform* moveTo, int count, float AnimationTime, float scale,
                                  const std::string& highlightText);

  // Once a second of quiet has passed, brings the UI element to the screen centre at twice its
  // size, holds it, puts it back, then calls `callback`. Runs on the persistent host.
  static void FocusAnimateUI(eng::Transform* transform, std::function<void()> callback);

  static Direction GetOppositeDirection(Direction direction);
  // A quarter turn clockwise: Up -> Right -> Down -> Left -> Up.
  static Direction RotateDirection(Direction direction);
  // (0, yaw, 0) with Up 0, Down 180, Left -90, Right 90 degrees.
  static eng::Vec3 GetRotationForDirection(Direction direction);

 private:
  static std::unordered_map<std::string, std::shared_ptr<eng::Sprite>>& icons();
};

}  // namespace game
