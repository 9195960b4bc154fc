#include "game/combat/glyph_shield_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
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
  if (eng::SpriteRenderer* backing = Shield.Get()) {
    baseShieldOrder_ = backing->sortingOrder;
    backingColor_ = backing->color;
  }
  if (eng::SpriteRenderer* glyph = Sprite.Get()) baseGlyphOrder_ = glyph->sortingOrder;
  // Owner-bound: the listener ends with this shield.
  if (GlyphReader* reader = GlyphReader::Instance()) reader->OnGlyphTriggered.Add(this, &GlyphShieldController::GlyphTriggered);
}

void GlyphShieldController::Assign(UnitController* unit, int glyphIndex, bool disableShieldColor) {
  unitController = unit;
  // An index outside the unit's glyphs gives no glyph; the shield still becomes active but answers
  // to nothing, and GlpyhId returns null.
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
  backingAlpha_ = backingAlpha;
  if (eng::SpriteRenderer* backing = Shield.Get()) {
    backing->color = backingColor_;
    backing->color.a = backingAlpha * opacity_;
    backing->sortingOrder = baseShieldOrder_ + lift;
  }
}

void GlyphShieldController::SetWaiting(bool waiting) {
  SetLook(!waiting, 1.0f);
  if (!waiting) return;
  // Darkened rather than see-through: a faint ring over the field reads as one more glyph.
  if (eng::SpriteRenderer* backing = Shield.Get()) {
    backing->color = eng::Color(backingColor_.r * 0.6f, backingColor_.g * 0.6f, backingColor_.b * 0.65f,
                                backingColor_.a * opacity_);
  }
}

void GlyphShieldController::SetOpacity(float alpha) {
  opacity_ = alpha;
  if (eng::SpriteRenderer* backing = Shield.Get()) backing->color.a = backingAlpha_ * alpha;
  if (eng::SpriteRenderer* glyph = Sprite.Get()) glyph->color.a = alpha;
}

void GlyphShieldController::FadeTo(bool visible, float seconds) {
  eng::GameObject* go = gameObject();
  eng::Tween::Cancel(go);
  if (visible) go->SetActive(true);
  const float from = opacity_;
  const float to = visible ? 1.0f : 0.0f;
  if (seconds <= 0.0f || from == to) {
    SetOpacity(to);
    if (!visible) go->SetActive(false);
    return;
  }
  // The tween belongs to the shield's object, so it never outlives the shield.
  eng::Tween::Value(go, from, to, seconds)
      .setOnUpdate([this](float a) { SetOpacity(a); })
      .setOnComplete([this, visible] {
        if (!visible) gameObject()->SetActive(false);
      });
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
