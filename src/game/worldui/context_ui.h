// ContextUI: the base of every screen-space panel that follows an object of the 3D world (an
// order panel over a building, a counter over a stack box, a health bar over an enemy).
//
// A panel is made from a ContextUIConfig entry by ContextUIController, which registers it for
// its world object, moves it to the object's screen position every frame and pools it when it is
// released. `Container` is the visible part: the panel counts as visible while it is active. A
// registered panel whose object has gone destroys itself at its next update.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/data/context_ui_config.h"

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

namespace game {

class ContextUI : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Container;
  // This panel moves aside when it overlaps another.
  bool DontOverlap = false;
  // Other panels do not move aside for this one.
  bool IgnoreOverlap = false;
  // The rectangle used in overlap tests.
  eng::Ref<eng::RectTransform> OverlapRectTransformCheck;

  eng::Ref<eng::GameObject> attached;
  ContextUIMap data;
  // World units added to the pivot's position before projection.
  eng::Vec3 offset{0.0f};
  // Screen pixels: the panel is drawn this far left of its projected point (negative: right).
  float overlapOffsetX = 0.0f;
  eng::Ref<eng::GameObject> pivot;
  eng::Ref<eng::Transform> cachedPivotTransform;
  eng::Ref<eng::Transform> cachedTransform;

  // Derived panels call the base first.
  virtual void Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry);
  virtual void Refresh();
  virtual void UpdateContextUI();
  virtual void Cleanup();
  virtual bool IsAttached() const;
  virtual bool IsVisible() const;

  // Places the panel at the screen point of (pivot + offset), shifted by overlapOffsetX.
  void UpdatePositioning();
};

}  // namespace game
