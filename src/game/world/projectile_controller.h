// ProjectileController: the avatar's shot. It flies in a straight line from where it was shot to
// its target's centre of mass, following the target as it moves, and deals its damage on
// arrival. A target that dies or is gone before then ends the flight with no hit. On impact the
// parts in `DisableOnHit` (trails) are let go where they are and hidden a second later; with
// `StickToTarget` the shot stays in the target's hip for `AutoDestroyAfter` seconds.
//
// Shots are pooled: a finished shot is hidden and waits for the next Spawn of its template, so a
// long fight builds no objects once every shot in the air has been made.
//
//   ProjectileController* shot = ProjectileController::Spawn(prefab, pivot->position(), pivot->rotation());
//   if (shot) shot->Shoot(target, 10, avatar, 12.0f);
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
class Transform;
struct Prefab;
}  // namespace eng

namespace game {

class HPController;

class ProjectileController : public eng::Component {
 public:
  // Detached parts are hidden this long after the impact.
  static constexpr float kDetachedPartsLifetime = 1.0f;

  // ---- designer values ----
  bool StickToTarget = false;
  std::vector<eng::Ref<eng::GameObject>> DisableOnHit;
  // A shot stuck in its target goes back to the pool this long after the impact (> 0).
  float AutoDestroyAfter = 3.0f;

  // A shot of the template at the pose: a finished one of the same template when there is one,
  // else a new one. Null when the template is empty or carries no ProjectileController.
  static ProjectileController* Spawn(const std::shared_ptr<const eng::Prefab>& prefab, const eng::Vec3& position,
                                     const eng::Quat& rotation);

  // Starts the flight. Every shot of a template takes |spawn point − shooter| / speed seconds,
  // however far the target is.
  void Shoot(HPController* target, int damage, eng::GameObject* source, float speed);
  // Lets the DisableOnHit parts go, keeping their place, and hides them a second later.
  void DisableHits();

  bool IsFlying() const { return flying_; }
  bool IsStuck() const { return stuck_; }
  float FlightDuration() const { return duration_; }

  // The hip a stuck shot rides in.
  eng::Transform* StuckIn() const { return stuckIn_.Get(); }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Part {
    eng::Ref<eng::GameObject> object;
    eng::Ref<eng::Transform> parent;
    eng::Vec3 localPosition{0.0f};
    eng::Quat localRotation{};
  };

  void Arrive(HPController* target);
  void StickInto(HPController* target);
  void FollowHip();
  // Back to the pool: detached from any target, hidden.
  void Finish();
  void RestoreParts();

  eng::Ref<HPController> target_;
  eng::Ref<eng::GameObject> source_;
  eng::Ref<eng::Transform> stuckIn_;
  eng::Quat stuckTurn_{1.0f, 0.0f, 0.0f, 0.0f};
  int damage_ = 0;
  eng::Vec3 from_{0.0f};
  eng::Vec3 aimOffset_{0.0f, 1.0f, 0.0f};
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
  float stuckFor_ = 0.0f;
  bool flying_ = false;
  bool stuck_ = false;
  bool shooterIsPlayer_ = false;
  const eng::Prefab* pooledFrom_ = nullptr;
  std::vector<Part> parts_;
};

}  // namespace game
