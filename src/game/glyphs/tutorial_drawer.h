// TutorialDrawer: the tracing hint. In the first levels, whenever the player is not drawing, a
// hand traces the glyph of the first active shield over a small diagram of it, from the glyph's
// start point, so a new player learns both the shape and where to begin. Starting to draw hides
// it; any end of a stroke brings it back after a short pause. That looping hint stops once the
// waves pass LevelLimit.
//
// Every glyph is also taught once, in whichever level it first shows on a shield: the hand traces
// it one time (the player drawing hides it, and it comes back after the stroke until the trace
// is seen through). A glyph counts as taught once a whole trace of it was shown, or the player
// drew it and it counted; that is remembered in the save store, under "glyph_taught_<id>".
//
// The diagram is laid out in the box (-5, -19)-(5, -7) of the space the hand and the line live
// in (their parent): each axis is stretched on its own to fill the box.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
class LineRenderer;
}  // namespace eng

namespace game {

class GlyphConfig;
class GlyphReader;

class TutorialDrawer : public eng::Component {
 public:
  static constexpr float kSecondsPerUnit = 0.035f;
  static constexpr float kLoopPause = 1.0f;
  static constexpr eng::Vec2 kBoxMin{-5.0f, -19.0f};
  static constexpr eng::Vec2 kBoxMax{5.0f, -7.0f};

  // Designer-set. Hand: the hand object, its pivot at the fingertip; Line: the diagram, drawn in
  // its parent's space (the hand's parent too); StartMarker (optional): put on the start point.
  eng::Ref<GlyphReader> Reader;
  eng::Ref<eng::GameObject> Hand;
  eng::Ref<eng::LineRenderer> Line;
  eng::Ref<eng::GameObject> StartMarker;
  // The looping hint plays in levels whose index is below this, until a wave number above it
  // starts.
  int32_t LevelLimit = 2;
  // Each glyph's first appearance on a shield, in any level, is traced once.
  bool TeachEachGlyphOnce = true;

  static std::string TaughtKey(const std::string& glyphId) { return "glyph_taught_" + glyphId; }

  void Start() override;

  // Starts the hint after `delay` seconds, replacing one already running.
  void Show(float delay);
  // Stops the hint and hides the hand and the diagram.
  void Hide();
  bool IsRunning() const;
  // The looping hint of the first levels is on (not yet past LevelLimit).
  bool IsLooping() const { return looping_; }
  // The glyph was taught (in this save).
  bool IsTaught(const GlyphConfig* glyph) const;

  // The template's bounding box mapped onto the hint box, each axis on its own; an axis with no
  // extent puts every point in the middle of that axis.
  static std::vector<eng::Vec3> Reshape(std::span<const eng::Vec2> points);

  void OnGlyphTriggered(const std::string& id, float score);
  void OnGlyphFailed();
  void OnGlyphChanged();
  void OnWaveStart(int32_t wave);

 private:
  eng::Coroutine Visualize(float delay);
  // The glyph the hint should trace now: the first shield's while looping, else the first shield
  // glyph not yet taught (null when there is none).
  const GlyphConfig* GlyphToShow() const;
  void MarkTaught(const GlyphConfig* glyph);
  void Unsubscribe();
  void SetShown(bool shown);

  eng::CoroutineHandle routine_;
  bool subscribed_ = false;
  bool looping_ = false;
  std::vector<eng::Vec3> diagram_;
  // The glyphs not taught yet, read from the save store once at start (a handful).
  std::vector<const GlyphConfig*> untaught_;
};

}  // namespace game
