/*
 * Captures the look of the core and glow lines once, then lets the reader's events drive them: a
 * changed stroke is copied into both lines, a recognised one starts a delayed fade, a failed one
 * empties them. Fading and restoring both compute from the captured looks and not from the current
 * values, so an interrupted fade leaves no lasting change. Start therefore has to run before
 * either is used.
 */
#include "game/glyphs/glyph_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/scene_cache.h"
#include "game/glyphs/glyph_reader.h"

namespace game {

GlyphDrawer::Look GlyphDrawer::Record(const eng::LineRenderer* line) {
  Look look;
  if (line) look = Look{line->widthMultiplier, line->startColor, line->endColor};
  return look;
}

void GlyphDrawer::Start() {
  line_ = Record(GlyphRenderer.Get());
  glow_ = Record(GlowRenderer.Get());
  baseWidthMult = line_.widthMultiplier;
  // Emptied after the looks are taken, so no points set in the scene show before the first stroke.
  for (eng::LineRenderer* line : {GlyphRenderer.Get(), GlowRenderer.Get()})
    if (line) line->SetPositionCount(0);
  if (GlyphReader* reader = Reader.Get()) {
    reader->OnGlyphChanged.Add(this, &GlyphDrawer::RefreshGlyph);
    reader->OnGlyphTriggered.Add(this, &GlyphDrawer::OnGlyphTriggered);
    reader->OnGlyphFailed.Add(this, &GlyphDrawer::OnGlyphFailed);
    subscribed_ = true;
  }
}

void GlyphDrawer::OnDestroy() {
  // Set in Start once the handlers are added, so a drawer that found no reader has nothing to
  // remove.
  if (!subscribed_) return;
  subscribed_ = false;
  if (GlyphReader* reader = Reader.Get()) {
    reader->OnGlyphChanged.Remove(this, &GlyphDrawer::RefreshGlyph);
    reader->OnGlyphTriggered.Remove(this, &GlyphDrawer::OnGlyphTriggered);
    reader->OnGlyphFailed.Remove(this, &GlyphDrawer::OnGlyphFailed);
  }
}

void GlyphDrawer::RefreshGlyph() {
  GlyphReader* reader = Reader.Get();
  if (!reader) return;
  if (SceneCache::Instance().IsAnyPanelOpen() && !reader->IgnorePanels) return;
  // Copies into the lines' own buffers, which keep their capacity: no allocation per point.
  for (eng::LineRenderer* line : {GlyphRenderer.Get(), GlowRenderer.Get()})
    if (line) line->SetPositions(reader->OngoingWorldGlyph);
  const eng::LineRenderer* line = GlyphRenderer.Get();
  // After a finished fade no tween is left, but the width is 0 and differs from the base. During
  // the fade's delay the width is still full, so the tween check is needed too; otherwise the old
  // fade would run over the new stroke.
  const bool thinned = line && std::fabs(line->widthMultiplier - baseWidthMult) > 1e-5f;
  if (thinned || eng::Tween::IsTweening(gameObject())) {
    eng::Tween::Cancel(gameObject());
    Restore();
  }
}

void GlyphDrawer::OnGlyphTriggered(const std::string&, float) {
  eng::Tween::Cancel(gameObject());
  eng::Tween::Value(gameObject(), 0.0f, 1.0f, kFadeOutTime)
      .setDelay(fadeOutDelay)
      .setEase(eng::Ease::InBack)
      .setOnUpdate([self = eng::Ref<GlyphDrawer>(this)](float t) {
        // Looked up again at each step, so a tween that outlives the drawer does nothing.
        if (GlyphDrawer* drawer = self.Get()) drawer->ApplyFade(t);
      });
}

void GlyphDrawer::OnGlyphFailed() {
  eng::Tween::Cancel(gameObject());
  // The width and colours may be partway through a fade; they are put back now so that the next
  // stroke starts at full strength.
  Restore();
  for (eng::LineRenderer* line : {GlyphRenderer.Get(), GlowRenderer.Get()})
    if (line) line->SetPositionCount(0);
}

void GlyphDrawer::ApplyFade(float t) {
  // The InBack ease dips below 0 first. At t = -0.1 the colour stays at the recorded one while the
  // unclamped width becomes 1.1 times the recorded width.
  const float held = std::clamp(t, 0.0f, 1.0f);
  auto fade = [&](eng::LineRenderer* line, const Look& look) {
    if (!line) return;
    line->startColor = eng::LerpColor(look.start, look.start.WithAlpha(0.0f), held);
    line->endColor = eng::LerpColor(look.end, look.end.WithAlpha(0.0f), held);
    line->widthMultiplier = (1.0f - t) * look.widthMultiplier;
  };
  fade(GlyphRenderer.Get(), line_);
  fade(GlowRenderer.Get(), glow_);
}

void GlyphDrawer::Restore() {
  auto restore = [](eng::LineRenderer* line, const Look& look) {
    if (!line) return;
    line->startColor = look.start;
    line->endColor = look.end;
    line->widthMultiplier = look.widthMultiplier;
  };
  restore(GlyphRenderer.Get(), line_);
  restore(GlowRenderer.Get(), glow_);
}

}  // namespace game
