/*
 * Alternates a melee unit between visible and faded by counting its ticks, switching its shield
 * together with the body.
 */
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
  // ticker starts at 0, so the very first Tick fades the unit; with periods 2 and 1 it then stays
  // faded for one tick and visible for two.
  if (--ticker > 0) return;
  isVisible = !isVisible;
  ticker = isVisible ? VisiblePeriod : InvisiblePeriod;
  const float alpha = isVisible ? 1.0f : kInvisibleAlpha;
  for (const auto& ref : BodySprites)
    if (eng::SpriteRenderer* sprite = ref.Get()) sprite->color.a = alpha;
  if (GlyphShieldController* own = shield.Get()) {
    own->gameObject()->SetActive(isVisible);
    // Takes the shield out of the active set, or puts it back at the end.
    own->SetActive(isVisible);
  }
}

}  // namespace game
