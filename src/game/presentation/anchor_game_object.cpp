#include "game/presentation/anchor_game_object.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/presentation/auto_destroy.h"

namespace game {

void AnchorGameObject::AnchorTo(eng::Transform* anchor, const eng::Vec3& offset, bool localOffset,
                                bool autoDestroyIfAttached) {
  anchor_ = anchor;
  offset_ = offset;
  localOffset_ = localOffset;
  autoDestroy_ = autoDestroyIfAttached;
  armed_ = true;
  LateUpdate();
}

bool AnchorGameObject::Follow() {
  eng::Transform* anchor = anchor_.Get();
  if (!anchor || !anchor->gameObject()->activeInHierarchy()) return false;
  const eng::Vec3 offset = localOffset_ ? anchor->TransformDirection(offset_) : offset_;
  transform()->SetPosition(anchor->position() + offset);
  return true;
}

// Late, so the object follows where its anchor ended up this frame.
void AnchorGameObject::LateUpdate() {
  if (!armed_ || IsMarkedForDestroy() || Follow()) return;
  if (autoDestroy_) {
    auto* countdown = gameObject()->AddComponent<AutoDestroy>();
    countdown->IgnoreParticles();  // its creation step collected them already
    countdown->destroyAfter = 1.0f;
    countdown->destroyWhenOffScreen = true;
  }
  eng::Destroy(this);
}

// A pooled object going back to its pool keeps the component for its next ride (no component
// is made per reuse); it just lets go of the anchor.
void AnchorGameObject::OnDisable() {
  armed_ = false;
  anchor_.Reset();
}

}  // namespace game
