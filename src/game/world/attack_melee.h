// PlayerMeleeAttackController: the avatar's area strike. While the avatar lives and no panel is
// open it strikes every hostile character within `MeleeAttackRadius` at once, then waits
// 1 / `MeleeAttackSpeed` seconds. With nothing in reach the timer stays run out, so the first
// creature to step into reach is struck on that very frame.
//
//   melee->onAttack.Add(this, &Tutorial::OnAvatarStrike);
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

namespace game {

class GameConfig;
class HPController;
class NPCController;

class PlayerMeleeAttackController : public eng::Component {
 public:
  using OnAttack = eng::Event<HPController*>;
  static constexpr float kEffectRise = 2.0f;  // the strike effect floats this far above the pivot

  // ---- designer values ----
  int MeleeAttackDamage = 10;
  float MeleeAttackRadius = 2.0f;  // also the strike effect's scale
  float MeleeAttackSpeed = 1.0f;   // strikes per second; must be > 0
  std::string AttackVFX;
  std::string AttackSFX;
  std::string AnimationTrigger = "Attack";
  eng::Ref<eng::Transform> Pivot;

  // Raised once per character struck.
  OnAttack onAttack;

  // ---- run-time state ----
  float currentAttackTime = 0.0f;

  void Start() override;
  void Update() override;

 private:
  void Strike();
  void PlayFeedback();

  const game::GameConfig* config_ = nullptr;
  eng::Ref<game::NPCController> npc_;
  eng::Ref<game::HPController> health_;
  std::vector<eng::Collider*> inReach_;  // reused every strike
  std::vector<HPController*> struck_;
};

}  // namespace game
