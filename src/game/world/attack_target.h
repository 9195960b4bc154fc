// The one test both avatar attacks use to decide whether a health component may be struck: it
// exists, is not the attacker's own, is alive, and is on another side (an empty team tag on
// either side counts as another side).
#pragma once

namespace eng {
class Collider;
}

namespace game {

class HPController;

bool IsValidAttackTarget(const HPController* attacker, const HPController* candidate);
// The health component a collider belongs to: on its object, else on the nearest parent.
HPController* HealthOf(const eng::Collider* collider);

}  // namespace game
