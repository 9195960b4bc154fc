#include "game/world/attack_target.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/combat/hp_controller.h"

namespace game {

bool IsValidAttackTarget(const HPController* attacker, const HPController* candidate) {
  if (!candidate || candidate == attacker || candidate->GetCurrentHP() < 1) return false;
  if (!attacker) return true;
  return attacker->TeamTag.empty() || candidate->TeamTag.empty() || attacker->TeamTag != candidate->TeamTag;
}

HPController* HealthOf(const eng::Collider* collider) {
  if (!collider) return nullptr;
  eng::GameObject* go = collider->gameObject();
  if (auto* own = go->GetComponent<HPController>()) return own;
  return go->GetComponentInParent<HPController>();
}

}  // namespace game
