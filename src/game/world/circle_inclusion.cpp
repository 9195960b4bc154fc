#include "game/world/circle_inclusion.h"

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

namespace {
eng::Ref<eng::Component> owner_;
CircleInclusion* circle_ = nullptr;
}  // namespace

CircleInclusion* CircleInclusion::Current() { return owner_.Get() ? circle_ : nullptr; }

void CircleInclusion::Set(eng::Component* owner, CircleInclusion* circle) {
  owner_ = circle ? owner : nullptr;
  circle_ = owner ? circle : nullptr;
}

bool CircleInclusion::IsInside(const eng::Vec3& position) {
  const CircleInclusion* circle = Current();
  return !circle || circle->IsInsideHealed(position, 0.0f);
}

}  // namespace game
