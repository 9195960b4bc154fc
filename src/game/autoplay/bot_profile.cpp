#include "game/autoplay/bot_profile.h"

namespace game {

BotProfile BotProfile::Novice() {
  BotProfile p;
  p.name = "novice";
  p.stroke = StrokeProfile::Novice();
  return p;
}

BotProfile BotProfile::Skilled() {
  BotProfile p;
  p.name = "skilled";
  // A little less careful than the glyph report's practised tracer: over a whole campaign, with
  // the hurried strokes of a busy wave, it is perfect about a third of the time.
  p.stroke = Scaled(StrokeProfile::Skilled(), 1.1f);
  p.reactionMean = 0.45f;
  p.reactionSpread = 0.12f;
  p.reactionMin = 0.22f;
  p.wrongChance = 0.015f;
  p.sloppyChance = 0.03f;
  p.sloppyScale = 1.5f;
  p.pressDelay = 0.4f;
  p.errandPause = 0.25f;
  p.errandPauseSpread = 0.1f;
  p.strollChance = 0.0f;
  p.thumbWaver = 3.0f;
  p.loadBeforeDelivery = 1.0f;
  p.fightHealth = 0.4f;
  p.followsPointer = false;
  p.usesFreeSkips = true;
  return p;
}

std::optional<BotProfile> BotProfile::Named(std::string_view name) {
  if (name == "novice") return Novice();
  if (name == "skilled") return Skilled();
  return std::nullopt;
}

StrokeProfile Scaled(const StrokeProfile& p, float k) {
  StrokeProfile s = p;
  s.rotationDegrees *= k;
  s.proportion *= k;
  s.startShift *= k;
  s.cornerShift *= k;
  s.cornerRounding *= k;
  s.wobble *= k;
  s.jitter *= k;
  s.speedVariation *= k;
  s.overshoot *= k;
  s.sizeSpread *= k;
  return s;
}

}  // namespace game
