// GlyphShieldController: one glyph shield on an enemy unit. While it is active, drawing its glyph
// damages the unit that carries it: every shield hears every recognised glyph and answers only
// to its own. The set of active shields, kept in the order shields became active, tells the
// glyph reader which glyphs are on screen and the tracing hint which one to show.
//
//   shield->Assign(unit, index, unit->DisableShieldColor);   // shows the glyph, becomes active
//   GlyphShieldController::onShieldHit.Add(this, &HeroController::OnShieldHit);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class GlyphConfig;
class UnitController;

class GlyphShieldController : public eng::Component {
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

  // The shields that can be struck now, in the order they became active. A shield leaves the
  // set when it is put behind another, hidden or destroyed.
  static const std::vector<GlyphShieldController*>& ActiveShieldsList() { return activeShields_; }
  bool Active() const { return active_; }
  void SetActive(bool value);

  // The glyph's id, or null before a glyph is assigned.
  const std::string* GlpyhId() const;

  // Takes the unit's glyph at that index, shows it, and becomes active.
  void Assign(UnitController* unit, int glyphIndex, bool disableShieldColor);
  // Shows or hides the glyph symbol and sets the backing's opacity (front shields are opaque).
  void SetLook(bool glyphVisible, float backingAlpha);

  // A glyph was recognised with this score: strikes the unit when it is ours and this shield was
  // already active when the stroke was read.
  void GlyphTriggered(const std::string& id, float score);

  void Awake() override;
  void OnDestroy() override;

 private:
  inline static std::vector<GlyphShieldController*> activeShields_;
  int baseShieldOrder_ = 0;
  int baseGlyphOrder_ = 0;
  // The stroke being dealt when this shield became active (0: none); that stroke passes it by.
  uint64_t activatedDuringStroke_ = 0;
  bool active_ = false;
  bool subscribed_ = false;
};

}  // namespace game
