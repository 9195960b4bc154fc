#include "game/world/attack_check.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/data/data_check.h"
#include "game/combat/hp_controller.h"
#include "game/world/attack_melee.h"
#include "game/world/attack_range.h"
#include "game/world/projectile_controller.h"

namespace game {

void CheckAvatarAttacks(DataCheckReport& report, const eng::GameObject& avatar, const std::string& where) {
  auto positive = [&](const char* component, const char* field, float value) {
    if (!(value > 0.0f))
      report.problems.push_back(where + ": " + component + "." + field + " is " + std::to_string(value) +
                                " (must be above 0, or the attack never fires)");
  };
  if (const auto* melee = avatar.GetComponent<PlayerMeleeAttackController>()) {
    positive("PlayerMeleeAttackController", "MeleeAttackSpeed", melee->MeleeAttackSpeed);
    positive("PlayerMeleeAttackController", "MeleeAttackRadius", melee->MeleeAttackRadius);
  }
  if (const auto* range = avatar.GetComponent<PlayerRangeAttackController>()) {
    positive("PlayerRangeAttackController", "RangeAttackSpeed", range->RangeAttackSpeed);
    positive("PlayerRangeAttackController", "RangeAttackRadius", range->RangeAttackRadius);
    positive("PlayerRangeAttackController", "ProjectileSpeed", range->ProjectileSpeed);
    if (!range->Rotate) report.problems.push_back(where + ": PlayerRangeAttackController.Rotate is not set");
    if (!range->ProjectilePrefab || !*range->ProjectilePrefab) {
      report.problems.push_back(where + ": PlayerRangeAttackController.ProjectilePrefab is not set");
    } else if (eng::GameObject* shot = eng::Instantiate(*range->ProjectilePrefab)) {
      const auto* projectile = shot->GetComponent<ProjectileController>();
      if (!projectile)
        report.problems.push_back(where + ": the projectile template \"" + range->ProjectilePrefab->id +
                                  "\" has no ProjectileController");
      else if (projectile->StickToTarget && !(projectile->AutoDestroyAfter > 0.0f))
        report.problems.push_back(where + ": the projectile template \"" + range->ProjectilePrefab->id +
                                  "\" sticks but its AutoDestroyAfter is not above 0 (stuck shots would pile up)");
      eng::DestroyImmediate(shot);
    }
  }
}

}  // namespace game
