// UnitProjectileController: a ranged unit's shot. It flies to the hero on an arc 5 units high,
// fast at both ends and slower at the top, and hits on landing unless its target is gone or a
// full-screen panel is open. Shots still in flight vanish when the next wave is set. A shot that
// has landed or vanished is switched off and waits to be shot again (Spawn).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
struct Prefab;
}

namespace game {

class HPController;

class UnitProjectileController : public eng::Component {
 public:
  static constexpr float kArcHeight = 5.0f;

  float MovementTime = 1.0f;  // designer-set flight time

  eng::Vec3 fromPosition{0.0f};
  eng::Vec3 toPosition{0.0f};
  int damage = 0;
  eng::Ref<eng::GameObject> source;
  eng::Ref<HPController> target;
  float elapsedTime = 0.0f;
  bool isMoving = true;

  // A shot of the template at the position: one that has landed is reused, so a long fight
  // does not build a new object for every shot. Null when the template has no projectile.
  static UnitProjectileController* Spawn(const std::shared_ptr<const eng::Prefab>& prefab, const eng::Vec3& position);

  void Shoot(HPController* target, int damage, eng::GameObject* source);
  void OnWaveComplete(int wave);

  // t + 0.1 sin(2πt): quick off the mark, slower in the middle, quick again at the end.
  static float EaseFastEnds(float t);

  void Update() override;

 private:
  // Out of the fight until it is shot again.
  void Finish();

  const eng::Prefab* pooledFrom_ = nullptr;  // the template Spawn made this shot from
  bool listening_ = false;
};

}  // namespace game
