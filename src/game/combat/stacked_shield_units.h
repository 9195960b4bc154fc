// Units that carry their shields in a stack, only the front one active, readable and whole; the
// ones waiting behind it queue up small and dark to its lower right, fanned so each shows, and
// low enough that a stack never reaches the counters at the top of the screen:
//   ArmoredUnitController: the front shield breaks off, with a piece of armour, each time the
//     unit's health drops past the next share (with N shields, at (N-1)/N, (N-2)/N, ...); the
//     last stays until the unit dies.
//   CycleUnitController: every hit sends the front shield to the back and brings the next one
//     forward; shields are never destroyed.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/combat/melee_unit_controller.h"

namespace eng {
class GameObject;
}

namespace game {

class GlyphShieldController;

class StackedShieldUnit : public MeleeUnitController {
 public:
  // Where the waiting shields sit, in the mount's units (a shield is about 1.9 across): the
  // first just clear of the front shield's rim, the rest fanned out behind it.
  static constexpr float kWaitingScale = 0.5f;
  static constexpr float kFirstWaitingX = 1.3f;
  static constexpr float kWaitingSpacing = 0.7f;
  static constexpr float kWaitingDrop = -0.55f;
  static constexpr float kRelayoutTime = 0.2f;

  int Shields = 1;  // designer-set: how many glyphs the unit receives
  std::vector<eng::Ref<GlyphShieldController>> shields;  // front first

  int ShieldCount() const override { return Shields; }
  void Init() override;
  void AssignGlyph(GlyphConfig* glyphConfig) override;
  void OnDestroy() override;

  virtual void OnShieldHit(UnitController* unit, int damage, GlyphConfig* glyph, float score) = 0;

 protected:
  // Tweens every shield to its slot and makes the front one the only active, readable one.
  void Relayout();
  static eng::Vec3 Slot(size_t k);
  static eng::Vec3 SlotScale(size_t k);

 private:
  bool listening_ = false;
};

class ArmoredUnitController : public StackedShieldUnit {
 public:
  std::vector<eng::Ref<eng::GameObject>> ArmorPieces;  // removed front first
  int totalShields = 0;

  void AssignGlyph(GlyphConfig* glyphConfig) override;
  void OnShieldHit(UnitController* unit, int damage, GlyphConfig* glyph, float score) override;
};

class CycleUnitController : public StackedShieldUnit {
 public:
  void OnShieldHit(UnitController* unit, int damage, GlyphConfig* glyph, float score) override;
};

}  // namespace game
