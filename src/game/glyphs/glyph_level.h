// GlyphLevel: what the glyph reader and the tracing hint need of the level that runs them, found
// with eng::FirstLive<GlyphLevel>(). Combat's level controller implements it.
#pragma once

#include <cstdint>

#include "engine/core/event.h"

namespace game {

class GlyphLevel {
 public:
  // Raised as each wave starts (after its transition, before its spawns): strokes in progress
  // and the hint are dropped then.
  virtual eng::Event<int32_t>& WaveStarts() = 0;

 protected:
  ~GlyphLevel() = default;
};

}  // namespace game
