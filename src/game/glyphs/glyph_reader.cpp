#include "game/glyphs/glyph_reader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/live.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/haptics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/core/database.h"
#include "game/core/scene_cache.h"
#include "game/data/game_config.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_catalogue.h"
#include "game/glyphs/glyph_level.h"
#include "game/glyphs/glyph_target.h"
#include "game/glyphs/stroke_recorder.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/presentation/scene_links.h"

namespace game {

namespace {

// Points are kept at least this share of the drawing area's width apart.
constexpr float kPointSpacingOfWidth = 0.02f;
constexpr float kBannerStartScale = 0.7f;
constexpr float kBannerPopTime = 0.2f;
constexpr float kBannerHoldTime = 0.6f;

const std::string kVibrationKey = "vibration";

}  // namespace

GlyphConfig* GlyphReader::GetGlyph(std::string_view id) { return GlyphCatalogue::Find(id); }

std::vector<GlyphConfig*> GlyphReader::GetAllGlyphs(std::string_view id) { return GlyphCatalogue::FindAll(id); }

void GlyphReader::AwakeSingleton() {
  recognition_ = std::make_unique<GlyphRecognition>();
  recognition_->SetFilter(visible_);
  RefreshSpacing();
  if (const GameConfig* config = GameConfig::Instance()) glyphOrder_ = recognition_->AddGlyphs(config->ListenedGlyphs);
  OngoingScreenGlyph.reserve(128);
  OngoingWorldGlyph.reserve(128);

  // A reader in a scene without a level controller still reads strokes; it just has no waves to
  // reset on.
  if (GlyphLevel* level = eng::FirstLive<GlyphLevel>(eng::Liveness::Awake)) {
    level->WaveStarts().Add(this, &GlyphReader::OnWaveStart);  // owner-bound: ends with the reader
  } else {
    eng::Log::Warning("GlyphReader: no LevelController in the scene; strokes are not reset at wave starts");
  }
}

void GlyphReader::RefreshSpacing() {
  // In screen pixels (the rectangle's width on screen, canvas scale included), because the
  // stroke's points are screen pixels: the spacing is then the same share of the area on
  // every screen.
  float width = 0.0f;
  if (auto* rect = dynamic_cast<eng::RectTransform*>(transform())) width = rect->screenRect().width;
  if (width > 0.0f) {
    const float spacing = kPointSpacingOfWidth * width;
    pointDistanceSqrMag = spacing * spacing;
  }
}

float GlyphReader::PointSpacing() const { return std::sqrt(pointDistanceSqrMag); }

bool GlyphReader::IsPointFarEnough(eng::Vec2 previous, eng::Vec2 point) const {
  const eng::Vec2 d = point - previous;
  return d.x * d.x + d.y * d.y > pointDistanceSqrMag;
}

void GlyphReader::OnWaveStart(int32_t) { ResetTouch(); }

void GlyphReader::ResetTouch() {
  ongoingTouch.reset();
  OngoingScreenGlyph.clear();
  OngoingWorldGlyph.clear();
  OnGlyphChanged.Invoke();
}

void GlyphReader::OnPointerDown(eng::PointerEventData& e) {
  if (ongoingTouch) return;  // one finger at a time
  ongoingTouch = e.pointerId;
  RefreshSpacing();
  AddPoint(e.position);
}

void GlyphReader::OnInitializePotentialDrag(eng::PointerEventData& e) {
  // Every movement counts from the first pixel: a drag threshold would swallow the stroke's start.
  e.useDragThreshold = false;
}

void GlyphReader::OnDrag(eng::PointerEventData& e) {
  if (!ongoingTouch || *ongoingTouch != e.pointerId || OngoingScreenGlyph.empty()) return;
  if (IsPointFarEnough(OngoingScreenGlyph.back(), e.position)) AddPoint(e.position);
}

eng::Vec3 GlyphReader::ToWorld(eng::Vec2 screenPoint) const {
  eng::Vec3 world(screenPoint, 0.0f);
  if (eng::Camera* camera = SceneLinks::WorldCamera()) {
    // On the camera's plane, then moved along its view by minus its depth: for the combat camera,
    // which looks along +z from negative z, that is the plane z = 0 the battle stands on.
    const eng::Transform* view = camera->transform();
    world = camera->ScreenToWorldPoint(eng::Vec3(screenPoint, 0.0f)) - view->forward() * view->position().z;
  }
  return world;
}

void GlyphReader::AddPoint(eng::Vec2 screenPoint) {
  OngoingWorldGlyph.push_back(ToWorld(screenPoint));
  OngoingScreenGlyph.push_back(screenPoint);
  OnGlyphChanged.Invoke();
}

void GlyphReader::OnPointerUp(eng::PointerEventData& e) {
  if (ongoingTouch && *ongoingTouch == e.pointerId) {
    ongoingTouch.reset();
    bool recognised = false;
    // A dialog holds the battle whatever the panels: a stroke begun before it opened is not read.
    const bool panelHeld = SceneCache::Instance().IsAnyPanelOpen() && !IgnorePanels;
    const bool held = panelHeld || DialogPanelController::IsShowing();
    resembled_ = nullptr;
    if (!held) recognised = RecognizeGlyph();
    // A stroke the player saw drawn says that it did not count; a panel over the battle hid it.
    std::optional<StrokeMiss> miss;
    if (!recognised && !panelHeld && !OngoingScreenGlyph.empty() &&
        StrokeLength() >= MinMissLength * PointSpacing() / kPointSpacingOfWidth)
      miss = StrokeMiss{e.position, ToWorld(e.position), resembled_};
    // Cleared without a notification: the trace keeps showing the finished stroke until it fades.
    OngoingScreenGlyph.clear();
    OngoingWorldGlyph.clear();
    if (recognised) return;
    if (miss) OnStrokeMissed.Invoke(*miss);
  }
  OnGlyphFailed.Invoke();
}

float GlyphReader::StrokeLength() const {
  float length = 0.0f;
  for (size_t i = 1; i < OngoingScreenGlyph.size(); ++i) length += glm::length(OngoingScreenGlyph[i] - OngoingScreenGlyph[i - 1]);
  return length;
}

namespace {
constexpr uint64_t kOverflowBit = uint64_t{1} << 63;
}  // namespace

size_t GlyphReader::GlyphIndex(const GlyphConfig* glyph) const {
  for (size_t i = 0; i < glyphOrder_.size(); ++i)
    if (glyphOrder_[i] == glyph || glyphOrder_[i]->Id == glyph->Id) return i;
  return 63;
}

uint64_t GlyphReader::VisibleMask() const {
  uint64_t mask = 0;
  for (const GlyphTarget* target : eng::Live<GlyphTarget>())
    if (const GlyphConfig* glyph = target->TargetGlyph()) mask |= uint64_t{1} << std::min<size_t>(GlyphIndex(glyph), 63);
  return mask;
}

void GlyphReader::CollectVisibleGlyphs() {
  // The filter is a set of strings; rebuilding it allocates, so it is rebuilt only when the glyphs
  // on screen have changed since the last stroke.
  const uint64_t mask = VisibleMask();
  if (visibleValid_ && mask == visibleMask_ && !(mask & kOverflowBit)) return;
  visibleMask_ = mask;
  visibleValid_ = true;
  visible_.clear();
  for (const GlyphTarget* target : eng::Live<GlyphTarget>())
    if (const GlyphConfig* glyph = target->TargetGlyph()) visible_.insert(glyph->Id);
}

bool GlyphReader::RecognizeGlyph() {
  CollectVisibleGlyphs();
  GlyphRecognition::Match match;
  if (!visible_.empty() && OngoingScreenGlyph.size() >= 2) match = recognition_->Recognize(OngoingScreenGlyph);
  if (StrokeRecorder* recorder = StrokeRecorder::Active())
    recorder->Record(OngoingScreenGlyph, visible_, match, PointSpacing());
  if (!match.accepted) {
    if (match.glyph && match.score >= ResemblanceShare * match.glyph->MinConfidence) resembled_ = match.glyph;
    return false;
  }
  // The id lives in the glyph's definition, not in the stroke buffers the listeners may touch.
  const std::string& id = match.glyph->Id;
  strokeBeingDealt_ = ++strokesDealt_;
  OnGlyphTriggered.Invoke(id, match.score);
  strokeBeingDealt_ = 0;
  CelebrateScore(id, match.score);
  return true;
}

void GlyphReader::CelebrateScore(const std::string& id, float score) {
  // Only for a glyph still on screen after the hit: a shield that turned away shows no banner.
  const GlyphConfig* glyph = GetGlyph(id);
  if (!glyph) return;
  const size_t index = GlyphIndex(glyph);
  bool stillShown = false;
  if (index < 63) {
    stillShown = (VisibleMask() >> index) & 1u;
  } else {
    for (const GlyphTarget* target : eng::Live<GlyphTarget>())
      if (const GlyphConfig* shown = target->TargetGlyph(); shown && shown->Id == id) stillShown = true;
  }
  if (!stillShown) return;
  const float perfect = glyph->GetPerfectThreshold();
  eng::GameObject* banner = nullptr;
  eng::HapticPulse pulse = eng::HapticPulse::Medium;
  if (score >= perfect) {
    banner = PerfectContainer.Get();
    pulse = eng::HapticPulse::Heavy;
  } else if (score >= perfect * 0.5f) {
    banner = GoodContainer.Get();
  } else {
    banner = OkContainer.Get();
  }
  if (Database::Instance().GetData(kVibrationKey, true)) eng::Haptics::Pulse(pulse);
  if (!banner) return;
  // Only one banner at a time: a new grade replaces the one still showing.
  for (eng::GameObject* other : {PerfectContainer.Get(), GoodContainer.Get(), OkContainer.Get()})
    if (other && other != banner && other->activeSelf()) {
      eng::Tween::Cancel(other);
      other->SetActive(false);
    }
  banner->SetActive(true);
  eng::Tween::Cancel(banner);
  banner->transform()->localScale = eng::Vec3(kBannerStartScale);
  eng::Tween::Scale(banner, eng::Vec3(1.0f), kBannerPopTime).setEase(eng::Ease::OutBack);
  eng::Ref<eng::GameObject> shown(banner);
  eng::Tween::Scale(banner, eng::Vec3(0.0f), kBannerPopTime).setDelay(kBannerHoldTime).setOnComplete([shown] {
    if (eng::GameObject* b = shown.Get()) b->SetActive(false);
  });
}

}  // namespace game
