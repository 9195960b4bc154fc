// StackModelPool: the item models shown on carried stacks and in stack boxes, reused. A model is
// the looks of an item's produce template (no body, collider or produce component). Produce that
// lands on a stack goes back to the produce pool and a model takes its place; a model that leaves
// a stack or a box comes back here instead of being destroyed, so carrying and unloading make no
// objects in steady play.
//
//   eng::GameObject* model = StackModelPool::Take(item->producePrefab, position, rotation);
//   StackModelPool::Release(model);  // where the game would destroy it
//
// Pooled models wait hidden at the scene root; they belong to the scene they were made in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
class Renderer;
}  // namespace eng

namespace game {

// Marks a pooled model and keeps what parking and taking it again need.
class StackModel : public eng::Component {
 public:
  bool IsParked() const { return parked_; }

 private:
  friend class StackModelPool;
  std::vector<eng::Ref<eng::Renderer>> renderers_;
  eng::Vec3 authoredScale_{1.0f};
  const std::string* poolKey_ = nullptr;
  bool parked_ = false;
};

class StackModelPool {
 public:
  static constexpr float kParkingDepth = -520.0f;

  // An active model of the template at the given pose, unparented, shadows off: a pooled one, or
  // one made from the template. Null when the template is unknown (PrefabConfig names it).
  static eng::GameObject* Take(std::string_view templateId, const eng::Vec3& position, const eng::Quat& rotation);
  // Back to the pool when it is a pooled model (its tweens cancelled); otherwise destroyed.
  static void Release(eng::GameObject* model);
  static int FreeCount(std::string_view templateId);

 private:
  // A new model: the template's looks only; `key` is the pool's own copy of the id.
  static StackModel* Make(std::string_view templateId, const std::string* key);
};

}  // namespace game
