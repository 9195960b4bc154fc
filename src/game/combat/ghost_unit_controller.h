// GhostUnitController: a melee unit that turns translucent and untargetable every few ticks.
// While invisible its body fades to 40 % and its shield fades out and cannot be struck, but it
// keeps walking and attacking.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/combat/melee_unit_controller.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class GlyphShieldController;

class GhostUnitController : public MeleeUnitController {
 public:
  static constexpr float kInvisibleAlpha = 0.4f;
  static constexpr float kShieldFadeTime = 0.3f;

  std::vector<eng::Ref<eng::SpriteRenderer>> BodySprites;
  int VisiblePeriod = 2;    // ticks
  int InvisiblePeriod = 1;  // ticks
  eng::Ref<GlyphShieldController> shield;
  int ticker = 0;
  bool isVisible = true;

  void AssignGlyph(GlyphConfig* glyphConfig) override;
  void Tick() override;
};

}  // namespace game
