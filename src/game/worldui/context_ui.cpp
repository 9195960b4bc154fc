/*
 * Binds a panel to a world object and keeps it at that object's screen position. Setup must run
 * before the first update, and again after Cleanup: Cleanup empties `attached`, and
 * UpdateContextUI destroys a panel that has none.
 */
#include "game/worldui/context_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/presentation/scene_links.h"

namespace game {

void ContextUI::Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) {
  attached = attachedObject;
  pivot = pivotObject;
  // For a panel taken from the pool, `entry` refers to this same `data`, so the assignment is then
  // to itself.
  data = entry;
  // A floating panel has neither object; its null target makes UpdatePositioning leave it where
  // its creator put it.
  if (pivotObject) cachedPivotTransform = pivotObject->transform();
  else if (attachedObject) cachedPivotTransform = attachedObject->transform();
  else cachedPivotTransform = nullptr;
  cachedTransform = transform();
}

void ContextUI::Refresh() { UpdateContextUI(); }

void ContextUI::UpdateContextUI() {
  if (!IsAttached()) {
    eng::Destroy(gameObject());
    return;
  }
  if (IsVisible()) UpdatePositioning();
}

void ContextUI::Cleanup() { attached = nullptr; }

bool ContextUI::IsAttached() const { return static_cast<bool>(attached); }

// A panel built without a separate container shows as a whole.
bool ContextUI::IsVisible() const {
  eng::GameObject* c = Container.Get();
  return c ? c->activeSelf() : gameObject()->activeSelf();
}

void ContextUI::UpdatePositioning() {
  eng::Transform* target = cachedPivotTransform.Get();
  eng::Camera* camera = SceneLinks::WorldCamera();
  if (!target || !camera) return;
  const eng::Vec3 s = camera->WorldToScreenPoint(target->position() + offset);
  // With a projected x of 400 and an offset of 20 the panel stands at 380.
  transform()->SetPosition(eng::Vec3(s.x - overlapOffsetX, s.y, 0.0f));
}

}  // namespace game
