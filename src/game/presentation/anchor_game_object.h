// AnchorGameObject: keeps an object at an offset from another (an effect riding on a unit).
// When the anchor goes away or is hidden, the component removes itself, and with autoDestroy
// the object follows a second later once it is off screen. Hiding the object itself (a pooled
// effect going back) only lets go of the anchor: the next AnchorTo reuses the component.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Transform;
}

namespace game {

class AnchorGameObject : public eng::Component {
 public:
  // The offset turns with the anchor when localOffset is set.
  void AnchorTo(eng::Transform* anchor, const eng::Vec3& offset, bool localOffset, bool autoDestroyIfAttached);
  void Deattach() { anchor_.Reset(); }

  void LateUpdate() override;
  void OnDisable() override;

 private:
  // False once the anchor is gone or inactive.
  bool Follow();

  eng::Ref<eng::Transform> anchor_;
  eng::Vec3 offset_{0.0f};
  bool localOffset_ = false;
  bool autoDestroy_ = false;
  bool armed_ = false;  // between AnchorTo and the object being hidden
};

}  // namespace game
