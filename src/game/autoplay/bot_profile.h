// BotProfile: how a kind of player plays, for the autoplay bot. The stroke noise is the glyph
// report's (so the bot's strokes score like a person's against the game's templates); around it,
// how long the player looks before drawing, how often a stroke is sloppy or simply the wrong
// glyph, and how quickly menus and cards are pressed.
//
//   BotProfile p = BotProfile::Named("novice").value_or(BotProfile::Novice());
#pragma once

#include <optional>
#include <string_view>

#include "game/glyphs/stroke_noise.h"

namespace game {

struct BotProfile {
  const char* name = "novice";
  StrokeProfile stroke;
  // Seconds from a target being readable to the finger going down: a normal spread, clamped below.
  float reactionMean = 0.9f;
  float reactionSpread = 0.25f;
  float reactionMin = 0.35f;
  // Chance that a stroke is drawn as another glyph of the level (misread or mixed up).
  float wrongChance = 0.05f;
  // Chance that a stroke is hurried: the noise grows by `sloppyScale`.
  float sloppyChance = 0.1f;
  float sloppyScale = 1.6f;
  // The glyph's drawn size as a share of the screen width.
  float sizeOfWidth = 0.26f;
  // Seconds between seeing a button or card and pressing it.
  float pressDelay = 0.7f;

  // In the base world: how long the player stands and looks before the next errand (a normal
  // spread around the mean, clamped at 0), how often it strolls somewhere for no reason instead,
  // how far its thumb wavers off the way it means (degrees, drifting slowly), and how much it
  // gathers before it carries a load to an order (a share of what the order still misses).
  float errandPause = 1.1f;
  float errandPauseSpread = 0.5f;
  float strollChance = 0.12f;
  float thumbWaver = 14.0f;
  float loadBeforeDelivery = 0.5f;
  // A player fights a pack only with at least this share of its health left.
  float fightHealth = 0.6f;
  // A new player goes where the tutorial's guiding line points first; a practised one knows.
  bool followsPointer = true;
  // A practised player spends the day's free skips on long upgrades.
  bool usesFreeSkips = false;

  static BotProfile Novice();
  static BotProfile Skilled();
  // "novice" or "skilled"; nothing for any other name.
  static std::optional<BotProfile> Named(std::string_view name);
};

// The profile with every noise spread multiplied by `k` (a hurried stroke).
StrokeProfile Scaled(const StrokeProfile& profile, float k);

}  // namespace game
