// UnitController: an enemy of the wave combat. Units appear on the right and advance on the hero
// in discrete ticks, each on its own clock, while the hero lives and nothing is paused. Each
// carries glyph shields; the level controller makes it, scales its power, gives it its glyphs
// and counts its death. The kinds (melee, range, armored, cycle, ghost) differ in how they move,
// attack and show their shields.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class GlyphConfig;
class GlyphShieldController;
class HeroController;
class HPController;
class ObjectShake;

class UnitController : public eng::Component {
 public:
  // How far to the side a unit starts its entrance, in steps.
  static constexpr float kEntranceSteps = 5.0f;
  static constexpr float kEntranceTime = 0.5f;
  static constexpr const char* kTickTrigger = "Tick";
  static constexpr const char* kTickSound = "woosh";

  // ---- designer values ----
  int Damage = 0;
  float TickTime = 1.0f;
  float MoveStepSize = 1.0f;
  // Shows only the glyph of this unit's shields, without their backing.
  bool DisableShieldColor = false;
  eng::Ref<eng::Transform> ShieldParent;
  eng::Ref<game::ObjectShake> ObjectShake;

  // ---- state ----
  std::vector<GlyphConfig*> Glyphs;  // assigned so far, in order
  eng::Ref<game::HPController> HPController;
  eng::Ref<eng::Animator> Animator;
  // Where the unit stands, or is heading, between ticks; spawn spacing reads it.
  eng::Vec3 TargetPosition{0.0f};

  // How many glyphs the unit receives at spawn.
  virtual int ShieldCount() const { return 1; }
  // Once per unit: finds its health and animator. Called at creation and again, harmlessly, by
  // whoever spawns it.
  virtual void Init();
  // Appends the glyph and spawns a shield bearing it.
  virtual void AssignGlyph(GlyphConfig* glyphConfig);
  virtual void Tick() = 0;

  // Damage (at least 1) and HP scaled from the template's values.
  void ScalePower(float powerScale);
  // Slides in from 5 steps to the side (right: from +x) back to where it was placed. A boss
  // makes its own entrance.
  virtual void SpawnAnimation(bool right);
  // Lowers the shield mount, if need be, so that no shield reaches above this world height
  // (units walk level, so once at spawn is enough).
  void KeepShieldsBelow(float worldTop);
  // True while the hero lives and no panel or dialog pauses the fight.
  static bool CanTick();

  void Awake() override { Init(); }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  // Instantiates the shield template under the parent and assigns it the last glyph.
  GlyphShieldController* SpawnShield(const std::shared_ptr<const eng::Prefab>& shieldPrefab, eng::Transform* parent);
  // The base behaviour of AssignGlyph, giving back the shield it made (null without a template).
  GlyphShieldController* AddGlyphShield(GlyphConfig* glyphConfig);
  // The hero this unit attacks, or null.
  static HeroController* Hero();

  bool init = false;
  float currentTickTime = 0.0f;

 private:
  void OnHit(game::HPController* hpController, int damage, eng::GameObject* source);
};

}  // namespace game
