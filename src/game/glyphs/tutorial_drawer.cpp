#include "game/glyphs/tutorial_drawer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/live.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "game/core/database.h"
#include "game/core/scene_cache.h"
#include "game/data/game_config.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_level.h"
#include "game/glyphs/glyph_reader.h"
#include "game/glyphs/glyph_target.h"
#include "game/presentation/dialog_panel_controller.h"

namespace game {

namespace {

const GlyphConfig* FirstShieldGlyph() {
  for (const GlyphTarget* target : eng::Live<GlyphTarget>())
    if (const GlyphConfig* glyph = target->TargetGlyph()) return glyph;
  return nullptr;
}

}  // namespace

// Each axis is stretched on its own to fill the box, so the glyph's aspect ratio is not kept.
// Empty input gives an empty result, which Visualize treats as nothing to draw.
std::vector<eng::Vec3> TutorialDrawer::Reshape(std::span<const eng::Vec2> points) {
  std::vector<eng::Vec3> out;
  if (points.empty()) return out;
  eng::Vec2 lo = points[0], hi = points[0];
  for (eng::Vec2 p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const eng::Vec2 size = kBoxMax - kBoxMin;
  // With x running from 2 to 6, a point at 3 lands a quarter of the way across the box. An axis
  // with no extent, such as the height of a level swipe, goes to the middle of the box instead of
  // dividing by zero.
  auto axis = [](float v, float min, float max, float boxMin, float boxSize) {
    return max - min > 0.0f ? boxMin + boxSize * (v - min) / (max - min) : boxMin + boxSize * 0.5f;
  };
  out.reserve(points.size());
  for (eng::Vec2 p : points)
    out.emplace_back(axis(p.x, lo.x, hi.x, kBoxMin.x, size.x), axis(p.y, lo.y, hi.y, kBoxMin.y, size.y), 0.0f);
  return out;
}

void TutorialDrawer::Start() {
  SetShown(false);
  looping_ = SceneCache::Instance().PlayLevelIndex < LevelLimit;
  untaught_.clear();
  if (TeachEachGlyphOnce)
    if (const GameConfig* config = GameConfig::Instance()) {
      Database& save = Database::Instance();
      for (const std::shared_ptr<GlyphConfig>& glyph : config->ListenedGlyphs) {
        const GlyphConfig* first = glyph ? GlyphReader::GetGlyph(glyph->Id) : nullptr;
        if (first != glyph.get()) continue;  // later definitions of an id teach nothing new
        if (!save.GetData(TaughtKey(first->Id), false)) untaught_.push_back(first);
      }
    }
  if (!looping_ && untaught_.empty()) return;
  if (GlyphReader* reader = Reader.Get()) {
    reader->OnGlyphTriggered.Add(this, &TutorialDrawer::OnGlyphTriggered);
    reader->OnGlyphFailed.Add(this, &TutorialDrawer::OnGlyphFailed);
    reader->OnGlyphChanged.Add(this, &TutorialDrawer::OnGlyphChanged);
    subscribed_ = true;
  }
  if (GlyphLevel* level = eng::FirstLive<GlyphLevel>(eng::Liveness::Awake))
    level->WaveStarts().Add(this, &TutorialDrawer::OnWaveStart);
}

// Every listener here is owner-bound (it ends with this component); this is for leaving early.

void TutorialDrawer::Unsubscribe() {
  if (subscribed_) {
    if (GlyphReader* reader = Reader.Get()) {
      reader->OnGlyphTriggered.Remove(this, &TutorialDrawer::OnGlyphTriggered);
      reader->OnGlyphFailed.Remove(this, &TutorialDrawer::OnGlyphFailed);
      reader->OnGlyphChanged.Remove(this, &TutorialDrawer::OnGlyphChanged);
    }
    subscribed_ = false;
  }
  if (GlyphLevel* level = eng::FirstLive<GlyphLevel>(eng::Liveness::Awake))
    level->WaveStarts().Remove(this, &TutorialDrawer::OnWaveStart);
}

void TutorialDrawer::OnGlyphTriggered(const std::string& id, float) {
  // Drawn and counted: the player knows this one.
  MarkTaught(GlyphReader::GetGlyph(id));
  Show(1.5f);
}

void TutorialDrawer::OnGlyphFailed() { Show(0.5f); }

void TutorialDrawer::OnGlyphChanged() {
  const GlyphReader* reader = Reader.Get();
  if (reader && reader->OngoingScreenGlyph.empty())
    Show(0.5f);
  else
    Hide();
}

void TutorialDrawer::OnWaveStart(int32_t wave) {
  if (wave <= LevelLimit || !looping_) return;
  // Past the tutorial waves: the looping hint is over; take the hand away rather than leave it
  // tracing. Glyphs still untaught get their one trace from now on.
  looping_ = false;
  Hide();
  if (untaught_.empty()) Unsubscribe();
  else Show(0.5f);
}

void TutorialDrawer::Show(float delay) {
  // One routine at a time: two would move the same hand.
  if (routine_) StopCoroutine(routine_);
  routine_ = {};
  if (!looping_ && untaught_.empty()) return;
  routine_ = StartCoroutine(Visualize(delay));
}

bool TutorialDrawer::IsTaught(const GlyphConfig* glyph) const {
  if (!glyph) return false;
  for (const GlyphConfig* g : untaught_)
    if (g->Id == glyph->Id) return false;
  return true;
}

void TutorialDrawer::MarkTaught(const GlyphConfig* glyph) {
  if (!glyph || IsTaught(glyph)) return;
  std::erase_if(untaught_, [glyph](const GlyphConfig* g) { return g->Id == glyph->Id; });
  // Kept in the save (written at the next save moment, like the rest of the progress).
  Database::Instance().SetData(TaughtKey(glyph->Id), true, true);
}

const GlyphConfig* TutorialDrawer::GlyphToShow() const {
  if (looping_) return FirstShieldGlyph();
  for (const GlyphTarget* target : eng::Live<GlyphTarget>())
    if (const GlyphConfig* glyph = target->TargetGlyph(); glyph && !IsTaught(glyph)) return glyph;
  return nullptr;
}

void TutorialDrawer::Hide() {
  if (routine_) StopCoroutine(routine_);
  // Clearing the handle is what makes IsRunning report false.
  routine_ = {};
  SetShown(false);
}

bool TutorialDrawer::IsRunning() const { return static_cast<bool>(routine_); }

void TutorialDrawer::SetShown(bool shown) {
  if (eng::GameObject* hand = Hand.Get()) hand->SetActive(shown);
  if (eng::LineRenderer* line = Line.Get()) line->gameObject()->SetActive(shown);
  if (eng::GameObject* marker = StartMarker.Get()) marker->SetActive(shown);
}

eng::Coroutine TutorialDrawer::Visualize(float delay) {
  co_await eng::Seconds(delay);
  auto ready = [this] {
    return (!looping_ && untaught_.empty()) || (GlyphToShow() != nullptr && !DialogPanelController::IsShowing());
  };
  eng::Ref<eng::GameObject> handRef = Hand;
  for (;;) {
    co_await eng::Until(ready);
    const GlyphConfig* glyph = GlyphToShow();
    if (!glyph) co_return;  // everything is taught
    diagram_ = Reshape(glyph->Points);
    if (diagram_.empty()) {
      MarkTaught(glyph);  // nothing to trace: never wait on it again
      if (looping_) co_return;
      continue;
    }
    if (eng::LineRenderer* line = Line.Get()) line->SetPositions(diagram_);
    if (eng::GameObject* marker = StartMarker.Get()) marker->transform()->localPosition = diagram_.front();
    SetShown(true);
    // While looping the same glyph goes round until the routine is stopped; a glyph being
    // taught goes round once.
    for (;;) {
      eng::GameObject* hand = handRef.Get();
      if (!hand) co_return;
      hand->transform()->localPosition = diagram_.front();
      for (size_t i = 1; i < diagram_.size(); ++i) {
        const eng::Vec3 from = diagram_[i - 1], to = diagram_[i];
        const float duration = glm::distance(from, to) * kSecondsPerUnit;
        float progress = 0.0f;
        while (progress < 1.0f && duration > 0.0f) {
          progress += eng::Time::deltaTime / duration;
          if (eng::GameObject* h = handRef.Get()) h->transform()->localPosition = glm::mix(from, to, std::clamp(progress, 0.0f, 1.0f));
          co_await eng::NextFrame();
        }
        if (eng::GameObject* h = handRef.Get()) h->transform()->localPosition = to;
      }
      MarkTaught(glyph);
      if (!looping_) break;
      co_await eng::Seconds(kLoopPause);
    }
    SetShown(false);
    co_await eng::Seconds(kLoopPause);
  }
}

}  // namespace game
