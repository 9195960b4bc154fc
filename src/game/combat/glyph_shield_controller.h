// GlyphShieldController: one glyph shield on an enemy unit. While it is active, drawing its glyph
// damages the unit that carries it: every shield hears every recognised glyph and answers only
// to its own. A shield is active exactly while its component is enabled, so the live registry
// (eng::Live<GlyphShieldController>(), or eng::Live<GlyphTarget>() seen from the glyph layer)
// lists the active shields in creation order: it tells the glyph reader which glyphs are on
// screen and the tracing hint which one to show.
//
//   shield->Assign(unit, index, unit->DisableShieldColor);   // shows the glyph, becomes active
//   GlyphShieldController::onShieldHit.Add(this, &HeroController::OnShieldHit);
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/glyphs/glyph_target.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class GlyphConfig;
class UnitController;

class GlyphShieldController : public eng::Component, public GlyphTarget {
 public:
  // (unit struck, damage dealt, glyph, stroke score), after the damage has been applied.
  using OnShieldHit = eng::Event<UnitController*, int, GlyphConfig*, float>;
  static OnShieldHit onShieldHit;
  // How far the front shield of a stack sorts above the ones behind it.
  static constexpr int kFrontSortingLift = 5;

  // Designer-set: the backing behind the glyph, and the renderer that shows the glyph.
  eng::Ref<eng::SpriteRenderer> Shield;
  eng::Ref<eng::SpriteRenderer> Sprite;

  eng::Ref<game::UnitController> unitController;
  GlyphConfig* glyphConfig = nullptr;  // an asset of the scene's configuration, alive as long as it

  // A new shield is inactive until Assign. A shield becomes inactive when it is put behind
  // another, hidden or destroyed.
  GlyphShieldController() { SetEnabled(false); }
  GlyphShieldController(const GlyphShieldController&) = default;
  bool Active() const { return enabled(); }
  void SetActive(bool value);
  const GlyphConfig* TargetGlyph() const override { return glyphConfig; }

  // The glyph's id, or null before a glyph is assigned.
  const std::string* GlpyhId() const;

  // Takes the unit's glyph at that index, shows it, and becomes active.
  void Assign(UnitController* unit, int glyphIndex, bool disableShieldColor);
  // Shows or hides the glyph symbol and sets the backing's opacity (front shields are opaque).
  void SetLook(bool glyphVisible, float backingAlpha);
  // A shield waiting behind the front one of a stack: no glyph, a darkened, opaque backing that
  // reads as "one more to come", never as another glyph. Off: the readable front look.
  void SetWaiting(bool waiting);
  // Fades the whole shield (backing and glyph) in or out over `seconds`; faded out, its object
  // is switched off. Whether it can be struck is not touched (see SetActive).
  void FadeTo(bool visible, float seconds);

  // A glyph was recognised with this score: strikes the unit when it is ours and this shield was
  // already active when the stroke was read.
  void GlyphTriggered(const std::string& id, float score);

  void Awake() override;

 private:
  void SetOpacity(float alpha);

  int baseShieldOrder_ = 0;
  int baseGlyphOrder_ = 0;
  // The stroke being dealt when this shield became active (0: none); that stroke passes it by.
  uint64_t activatedDuringStroke_ = 0;
  eng::Color backingColor_ = eng::Color::White();
  float opacity_ = 1.0f;
  float backingAlpha_ = 1.0f;
};

}  // namespace game
