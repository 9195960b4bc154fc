// CircleInclusion: the land circle as the things standing in it see it (harvestables now; chests
// and stranded workers later): whether a point is inside, and a notification at every change of
// the circle. The scene's land circle registers itself with Set(); until a scene has one, nothing
// is registered and everything counts as inside (IsInside() is true for every point).
//
//   if (CircleInclusion* circle = CircleInclusion::Current())
//     token = circle->AddToDelegate(this, [this](float radius) { OnCircleChange(radius); });
#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace eng {
class Component;
class Object;
}  // namespace eng

namespace game {

class CircleInclusion {
 public:
  // Horizontal distance from the world origin below the current radius (grown by `margin`).
  virtual bool IsInsideHealed(const eng::Vec3& position, float margin) const = 0;
  // Calls `listener` at once with the current radius, then at every change until removed or
  // until `owner` is destroyed. Listeners may remove themselves while being called.
  virtual eng::ListenerToken AddToDelegate(const eng::Object* owner, std::function<void(float radius)> listener) = 0;
  virtual void RemoveFromDelegate(eng::ListenerToken token) = 0;

  // The registered circle whose component still exists, or null.
  static CircleInclusion* Current();
  // `owner` is the component implementing the circle; nullptr unregisters.
  static void Set(eng::Component* owner, CircleInclusion* circle);
  // The one rule everything uses: inside the current circle, or anywhere when there is none.
  static bool IsInside(const eng::Vec3& position);

 protected:
  ~CircleInclusion() = default;
};

}  // namespace game
