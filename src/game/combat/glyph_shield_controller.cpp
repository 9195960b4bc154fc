#include "game/combat/glyph_shield_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/hp_controller.h"
#include "game/combat/unit_controller.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_reader.h"

namespace game {

GlyphShieldController::OnShieldHit GlyphShieldController::onShieldHit;

void GlyphShieldController::SetActive(bool value) {
  if (value == enabled()) return;
  if (value) activatedDuringStroke_ = GlyphReader::StrokeBeingDealt();
  SetEnabled(value);
}

const std::string* GlyphShieldController::GlpyhId() const { return glyphConfig ? &glyphConfig->Id : nullptr; }

void GlyphShieldController::Awake() {
  if (eng::SpriteRenderer* backing = Shield.Get()) baseShieldOrder_ = backing->sortingOrder;
  if (eng::SpriteRenderer* glyph = Sprite.Get()) baseGlyphOrder_ = glyph->sortingOrder;
  // Owner-bound: the listener ends with this shield.
  if (GlyphReader* reader = GlyphReader::Instance()) reader->OnGlyphTriggered.Add(this, &GlyphShieldController::GlyphTriggered);
}

void GlyphShieldController::Assign(UnitController* unit, int glyphIndex, bool disableShieldColor) {
  unitController = unit;
  glyphConfig = unit && glyphIndex >= 0 && glyphIndex < static_cast<int>(unit->Glyphs.size())
                    ? unit->Glyphs[static_cast<size_t>(glyphIndex)]
                    : nullptr;
  if (eng::SpriteRenderer* glyph = Sprite.Get()) glyph->sprite = glyphConfig ? glyphConfig->Sprite : nullptr;
  if (eng::SpriteRenderer* backing = Shield.Get()) backing->SetEnabled(!disableShieldColor);
  SetActive(true);
}

void GlyphShieldController::SetLook(bool glyphVisible, float backingAlpha) {
  // The readable shield draws over the dimmed ones stacked behind it.
  const int lift = glyphVisible ? kFrontSortingLift : 0;
  if (eng::SpriteRenderer* glyph = Sprite.Get()) {
    glyph->SetEnabled(glyphVisible);
    glyph->sortingOrder = baseGlyphOrder_ + lift;
  }
  if (eng::SpriteRenderer* backing = Shield.Get()) {
    backing->color.a = backingAlpha;
    backing->sortingOrder = baseShieldOrder_ + lift;
  }
}

void GlyphShieldController::GlyphTriggered(const std::string& id, float score) {
  if (!Active() || !glyphConfig || glyphConfig->Id != id) return;
  // Came forward while this very stroke was being dealt: the player has not seen it yet.
  if (activatedDuringStroke_ != 0 && activatedDuringStroke_ == GlyphReader::StrokeBeingDealt()) return;
  UnitController* unit = unitController.Get();
  if (!unit) return;
  HPController* health = unit->HPController.Get();
  if (!health || health->IsDead()) return;
  const bool perfect = score >= glyphConfig->GetPerfectThreshold();
  const int damage = perfect ? glyphConfig->GetRealPerfectDamage() : glyphConfig->GetRealDamage();
  health->Hit(damage, nullptr, perfect);
  onShieldHit(unit, damage, glyphConfig, score);
}

}  // namespace game
