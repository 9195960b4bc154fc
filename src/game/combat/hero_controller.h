// HeroController: the player's character in the wave combat. It stands on the left, takes the
// enemies' hits through its health, and answers every struck shield with a bolt at the unit,
// lifesteal and, when the strike killed, coins. Without a level controller (the menu) it only
// shows the hero and follows stat changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/combat/kill_reward.h"
#include "game/core/component_singleton.h"
#include "game/data/hero_stat.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace game {

class GlyphConfig;
class HPController;
class ObjectShake;
class UnitController;

class HeroController : public ComponentSingleton<HeroController> {
 public:
  static constexpr float kBoltTime = 0.1f;
  static constexpr float kBoltWiggle = 0.5f;
  static constexpr float kBoltWaves = 10.0f;
  static constexpr float kWalkHomeTime = 0.5f;
  static constexpr int kCoinIcons = 2;
  static constexpr float kCoinFlightTime = 0.75f;
  static constexpr const char* kHealVFX = "heal";
  static constexpr const char* kCastSFX = "spell";
  static constexpr const char* kCoinIcon = "sc_icon";

  // ---- designer values ----
  std::string AttackVFX;
  eng::Ref<game::ObjectShake> ObjectShake;
  std::shared_ptr<const eng::Prefab> Projectile;  // the bolt; it removes itself

  // ---- found at set-up ----
  eng::Ref<game::HPController> HPController;
  eng::Ref<eng::Animator> Animator;

  void Init();

  void OnHit(game::HPController* hpController, int Damage, eng::GameObject* source);
  void OnShieldHit(UnitController* unitController, int Damage, GlyphConfig* glyphConfig, float score);
  void SpawnProjectile(UnitController* unitController);
  void OnDeath(game::HPController* hpController, bool fromDestroy);
  void ForcePlayTickAnimation();
  void ForcePlayAttackAnimation();
  void OnStatUpgraded(HeroStat playerStat);
  void OnLevelComplete();

  // The starting HP of the configuration raised by the HP stat; the current maximum when the
  // configuration has none.
  int BuffedMaxHP() const;


 protected:
  void AwakeSingleton() override { Init(); }

 private:
  void PayKill(UnitController* unitController);

  // Bolts switch themselves off when they have faded and are cast again from here.
  eng::GameObject* TakeBolt(const eng::Vec3& position);

  KillReward killReward_;  // this level's coins per kill, fractions carried
  bool init = false;
  std::vector<eng::Ref<eng::GameObject>> bolts_;
};

}  // namespace game
