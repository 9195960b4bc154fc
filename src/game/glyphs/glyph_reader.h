// GlyphReader: turns the player's finger strokes in a combat level into recognised glyphs. It sits
// on the UI element that covers the drawing area and follows one finger at a time, recording the
// stroke in screen pixels (for recognition) and as world points on the plane z = 0 (for the trace
// drawer). When the finger lifts it asks the swipe recognizer, then the unistroke recognizer,
// restricted to the glyphs on the active shields, and announces the result; the shields deal
// their damage inside OnGlyphTriggered, then a banner celebrates the grade.
//
//   if (GlyphReader* reader = GlyphReader::Instance()) reader->OnGlyphTriggered.Add(this, &Shield::Hit);
//   const GlyphConfig* caret = GlyphReader::GetGlyph("caret");
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "game/core/component_singleton.h"
#include "game/glyphs/glyph_recognition.h"

namespace game {

class GlyphConfig;

class GlyphReader : public ComponentSingleton<GlyphReader>,
                    public eng::IPointerDownHandler,
                    public eng::IInitializePotentialDragHandler,
                    public eng::IDragHandler,
                    public eng::IPointerUpHandler {
 public:
  // Designer-set: recognise strokes even while a full-screen panel is open (never while a dialog
  // shows).
  bool IgnorePanels = false;
  // The stroke being drawn: screen pixels (y up) and the same points in the world.
  std::vector<eng::Vec2> OngoingScreenGlyph;
  std::vector<eng::Vec3> OngoingWorldGlyph;
  // Designer-set: the celebration banners of a perfect, good and plain trace.
  eng::Ref<eng::GameObject> PerfectContainer, GoodContainer, OkContainer;
  // Designer-set: a refused stroke shorter than this share of the drawing area's width is a tap
  // (or a slip) and is refused silently; a longer one raises OnStrokeMissed.
  float MinMissLength = 0.08f;
  // Designer-set: a refused stroke whose best visible glyph scored at least this share of that
  // glyph's MinConfidence resembles it closely (a sloppy trace of a shield's glyph).
  float ResemblanceShare = 0.5f;

  // A stroke that was drawn and read but did not count.
  struct StrokeMiss {
    eng::Vec2 screenPoint{0.0f};  // where the finger lifted
    eng::Vec3 worldPoint{0.0f};   // the same point on the battle's plane
    // The glyph on a shield the stroke closely resembled, or null ("no shield shows this").
    const GlyphConfig* resembles = nullptr;
  };

  // The stroke gained a point or was reset.
  eng::Event<> OnGlyphChanged;
  // A stroke was recognised as this glyph with this score.
  eng::Event<const std::string&, float> OnGlyphTriggered;
  // A release that recognised nothing (also a second finger's, or one while a panel or a dialog
  // holds the battle).
  eng::Event<> OnGlyphFailed;
  // A refused stroke at least MinMissLength long, raised just before its OnGlyphFailed. Taps, the
  // releases of other fingers and strokes held back by a full-screen panel do not raise it.
  eng::Event<const StrokeMiss&> OnStrokeMissed;

  // The first definition of the id in GameConfig::ListenedGlyphs, or null (GlyphCatalogue::Find).
  static GlyphConfig* GetGlyph(std::string_view id);
  // Every definition of the id, in ListenedGlyphs order (empty when there is none).
  static std::vector<GlyphConfig*> GetAllGlyphs(std::string_view id);

  // The squared distance from `previous` to `point` exceeds the minimum point spacing.
  bool IsPointFarEnough(eng::Vec2 previous, eng::Vec2 point) const;
  // Forgets the followed finger and the stroke, and says so (OnGlyphChanged).
  void ResetTouch();
  void OnWaveStart(int32_t wave);
  // Minimum spacing of recorded points, in screen pixels: 2 % of the drawing area's width.
  float PointSpacing() const;
  bool IsDrawing() const { return ongoingTouch.has_value(); }
  // While OnGlyphTriggered is being raised: the number of that stroke (counted from 1 per
  // process); 0 otherwise. A shield that comes forward while a stroke is dealt (the next one of a
  // stack) notes it, so the stroke strikes only the shields that were up when it was read.
  static uint64_t StrokeBeingDealt() { return strokeBeingDealt_; }

  void OnPointerDown(eng::PointerEventData& e) override;
  void OnInitializePotentialDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;

 protected:
  void AwakeSingleton() override;

 private:
  void RefreshSpacing();
  void AddPoint(eng::Vec2 screenPoint);
  eng::Vec3 ToWorld(eng::Vec2 screenPoint) const;
  bool RecognizeGlyph();
  float StrokeLength() const;
  // Bit i set: the i-th glyph id of the set-up is on an active shield. Ids past 64 (or unknown
  // to the set-up) share the top bit, which always forces a rebuild of the filter.
  uint64_t VisibleMask() const;
  size_t GlyphIndex(const GlyphConfig* glyph) const;
  void CollectVisibleGlyphs();
  void CelebrateScore(const std::string& id, float score);

  inline static uint64_t strokeBeingDealt_ = 0;
  inline static uint64_t strokesDealt_ = 0;
  std::optional<int> ongoingTouch;
  const GlyphConfig* resembled_ = nullptr;  // set by RecognizeGlyph for a refused stroke
  std::unique_ptr<GlyphRecognition> recognition_;
  GlyphRecognition::Filter visible_;  // the glyph ids on active shields, refreshed per release
  std::vector<const GlyphConfig*> glyphOrder_;  // the first definition of each id, in order
  uint64_t visibleMask_ = 0;
  bool visibleValid_ = false;
  float pointDistanceSqrMag = 1000.0f;
};

}  // namespace game
