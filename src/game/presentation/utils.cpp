// Utils: the input switch, visibility and UI tests, icons, sprite renderers, flashes, directions.
// Floating texts, icon bursts and the focus animation have their own files.
#include "game/presentation/utils.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "game/presentation/color_overlay_flasher.h"
#include "game/presentation/toon_material_flasher.h"
#include "game/presentation/scene_links.h"

namespace game {

namespace {
// Remembers the event system between calls, so the one that SetInputState(false) disabled can be
// enabled again without asking current() for it.
eng::Ref<eng::EventSystem> g_currentEventSystem;
}

// A reference whose target is gone yields null, which triggers a new lookup. The result may still
// be null, and the callers here test for that.
eng::EventSystem* Utils::CurrentEventSystem() {
  if (eng::EventSystem* es = g_currentEventSystem.Get()) return es;
  g_currentEventSystem = eng::EventSystem::current();
  return g_currentEventSystem.Get();
}

// Either half may be absent and is then skipped. The rig takes a "disable" flag, hence the
// negation.
void Utils::SetInputState(bool enabled) {
  if (eng::EventSystem* es = CurrentEventSystem()) es->SetEnabled(enabled);
  if (CameraRigLink* rig = SceneLinks::CameraRig()) rig->SetDisableInputs(!enabled);
}

// Without a world camera nothing counts as visible.
bool Utils::IsVisible(const eng::Vec3& worldPos) {
  eng::Camera* camera = SceneLinks::WorldCamera();
  if (!camera) return false;
  eng::Vec3 p = camera->WorldToViewportPoint(worldPos);
  // The view spans 0 to 1 on x and y, so 1.05 still passes and 1.2 does not. The z test rejects
  // points more than 0.1 behind the camera.
  return p.x > -0.1f && p.x < 1.1f && p.y > -0.1f && p.y < 1.1f && p.z > -0.1f;
}

bool Utils::IsOnUI() { return IsOnUI(eng::Input::mousePosition()); }

bool Utils::IsOnUI(eng::Vec2 position) {
  eng::EventSystem* es = CurrentEventSystem();
  return es && es->IsPointerOverUI(position);
}

// Built on first use and kept until the program ends; the shared pointers in it keep loaded icons
// alive.
std::unordered_map<std::string, std::shared_ptr<eng::Sprite>>& Utils::icons() {
  static std::unordered_map<std::string, std::shared_ptr<eng::Sprite>> cache;
  return cache;
}

std::shared_ptr<eng::Sprite> Utils::GetIcon(const std::string& name) {
  auto& cache = icons();
  auto it = cache.find(name);
  // Tests for the entry, not the sprite, so a name that loaded nothing is not loaded again.
  if (it != cache.end()) return it->second;
  auto sprite = eng::Resources::Load<eng::Sprite>("Icons/" + name);
  cache.emplace(name, sprite);
  return sprite;
}

// A null object gives an empty list, which makes the two setters below do nothing for it.
std::vector<eng::SpriteRenderer*> Utils::GetSpriteRenderers(eng::GameObject* go) {
  std::vector<eng::SpriteRenderer*> out;
  if (go) go->GetComponentsInChildren(out, true);
  return out;
}

void Utils::SetSpriteRenderer(eng::GameObject* go, bool enabled) {
  for (eng::SpriteRenderer* r : GetSpriteRenderers(go)) r->SetEnabled(enabled);
}

void Utils::SetSpriteRendererSortingLayer(eng::GameObject* go, std::string_view sortingLayer) {
  for (eng::SpriteRenderer* r : GetSpriteRenderers(go))
    if (r->sortingLayerName() != "VFX") r->SetSortingLayerName(sortingLayer);
}

// Adds no flasher of its own, unlike FlashSprite: an object whose flasher has destroyed itself
// after a flash no longer flashes this way.
void Utils::FlashToon(eng::GameObject* go) {
  if (!go) return;
  if (auto* flasher = go->GetComponent<ToonMaterialFlasher>()) flasher->Flash(0.0f);
}

void Utils::FlashSprite(eng::GameObject* go) {
  if (!go) return;
  auto* flasher = go->GetComponent<ColorOverlayFlasher>();
  // One that just finished has removed itself (it lingers until the end of the frame).
  if (!flasher || flasher->IsMarkedForDestroy()) flasher = go->AddComponent<ColorOverlayFlasher>();
  flasher->Flash(eng::Color(1.0f, 1.0f, 1.0f, 1.0f), 0.5f);
}

Direction Utils::GetOppositeDirection(Direction direction) {
  switch (direction) {
    case Direction::Up: return Direction::Down;
    case Direction::Down: return Direction::Up;
    case Direction::Left: return Direction::Right;
    case Direction::Right: return Direction::Left;
  }
  // Reached only by a value outside the four enumerators, such as a cast integer, which comes back
  // unchanged.
  return direction;
}

// Each step adds 90 degrees to the yaw of GetRotationForDirection, and two steps equal
// GetOppositeDirection: Left goes to Up, then Right.
Direction Utils::RotateDirection(Direction direction) {
  switch (direction) {
    case Direction::Up: return Direction::Right;
    case Direction::Right: return Direction::Down;
    case Direction::Down: return Direction::Left;
    case Direction::Left: return Direction::Up;
  }
  return direction;
}

eng::Vec3 Utils::GetRotationForDirection(Direction direction) {
  switch (direction) {
    case Direction::Up: return eng::Vec3(0.0f, 0.0f, 0.0f);
    case Direction::Down: return eng::Vec3(0.0f, 180.0f, 0.0f);
    case Direction::Left: return eng::Vec3(0.0f, -90.0f, 0.0f);
    case Direction::Right: return eng::Vec3(0.0f, 90.0f, 0.0f);
  }
  // A value outside the enum gets no rotation, the same as Up.
  return eng::Vec3(0.0f);
}

}  // namespace game
