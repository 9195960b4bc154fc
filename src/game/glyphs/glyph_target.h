// GlyphTarget: something on screen that a drawn glyph can strike (combat's shields are). The
// glyph reader and the tracing hint list the live ones with eng::Live<GlyphTarget>(): the
// awake, enabled targets in creation order; a target that cannot be struck now disables itself.
#pragma once

namespace game {

class GlyphConfig;

class GlyphTarget {
 public:
  // The glyph that strikes this target, or null before one is assigned.
  virtual const GlyphConfig* TargetGlyph() const = 0;

 protected:
  ~GlyphTarget() = default;
};

}  // namespace game
