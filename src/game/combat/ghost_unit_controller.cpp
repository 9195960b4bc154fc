#include "game/combat/ghost_unit_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/glyph_shield_controller.h"

namespace game {

void GhostUnitController::AssignGlyph(GlyphConfig* glyphConfig) {
  if (GlyphShieldController* spawned = AddGlyphShield(glyphConfig)) shield = spawned;
}

void GhostUnitController::Tick() {
  MeleeUnitController::Tick();
  if (--ticker > 0) return;
  isVisible = !isVisible;
  ticker = isVisible ? VisiblePeriod : InvisiblePeriod;
  const float alpha = isVisible ? 1.0f : kInvisibleAlpha;
  for (const auto& ref : BodySprites)
    if (eng::SpriteRenderer* sprite = ref.Get()) sprite->color.a = alpha;
  // It stops counting at once, but fades rather than vanishing under a stroke being drawn.
  if (GlyphShieldController* own = shield.Get()) {
    own->SetActive(isVisible);
    own->FadeTo(isVisible, kShieldFadeTime);
  }
}

}  // namespace game
