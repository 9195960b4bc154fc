// Unistroke recognizer: classifies one finished stroke against a library of named templates.
// Strokes are normalised by resampling, rotating to their indicative angle, scaling and
// centring; they are compared with the closed-form optimal cosine distance, and the score is
// 1 / distance (a perfect trace scores +infinity). The glyph thresholds are tuned against
// exactly these scores, so any change to the preparation or the comparison retunes every glyph.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "game/glyphs/stroke_preparation.h"

namespace game {

class DollarRecognizer {
 public:
  static constexpr int _kNormalizedPoints = 64;
  static constexpr float _kNormalizedSize = 256.0f;
  static constexpr float kDegreesPerRadian = 57.29578f;
  // Kept with the others for reference; recognition does no angular search and no
  // half-diagonal score.
  static constexpr float _kAngleRange = 0.7853982f;
  static constexpr float _kAnglePrecision = 0.034906585f;
  static constexpr float _kDiagonal = 362.03867f;
  static constexpr float _kHalfDiagonal = 181.01933f;

  using Filter = std::unordered_set<std::string>;

  // One saved template.
  struct Unistroke {
    int32_t ExampleIndex = 0;          // templates of the same name saved before this one
    std::string Name;                  // the glyph id
    std::vector<eng::Vec2> Points;     // prepared points
    float Angle = 0.0f;                // indicative angle as drawn, radians
    float RotationTolerance = 0.0f;    // degrees a candidate's angle may differ from Angle
    std::vector<float> Vector;         // prepared points flattened to unit length

    std::string ToString() const;      // "name #index"
  };

  struct Result {
    // Points into the recognizer's library, which only grows: valid as long as the recognizer.
    const Unistroke* Match = nullptr;
    float Score = 0.0f;
    float Angle = 0.0f;  // degrees the template is turned from the candidate

    static const Result None;
    bool operator==(const Result&) const = default;
    std::string ToString() const;  // "name #index @angle (score)"
  };

  DollarRecognizer();

  // Prepares `points` as a new template of `name` and returns it.
  const Unistroke& SavePattern(std::string name, std::span<const eng::Vec2> points,
                               float rotationTolerance);

  // Only templates whose name is in `names` can match; until a filter is set nothing does.
  // The set is held, not copied, so later changes to it take effect: it must outlive its use.
  void SetFilter(const Filter& names) { _filter = &names; }
  void SetFilter(const Filter&&) = delete;

  // Best filtered template for the stroke, or Result::None. Reuses internal buffers, so it
  // allocates nothing once it has seen a stroke; it visits only templates that pass the filter.
  Result Recognize(std::span<const eng::Vec2> points);

  // Distinct template names, in the order they were first saved.
  std::vector<std::string> EnumerateGestures() const;

  // Protractor's closed-form distance (radians) between two prepared vectors: 0 for identical
  // strokes, NaN when the lengths differ or either vector is degenerate.
  static float OptimalCosineDistance(std::span<const float> v1, std::span<const float> v2);

 private:
  std::deque<Unistroke> _library;  // deque: saving never moves templates a Result points to
  std::unordered_map<std::string, std::vector<int>> _libraryIndex;
  const Filter* _filter = nullptr;

  PreparedStroke _candidate;
  std::vector<int> _visit;  // positions of filtered templates, in library order
};

inline const DollarRecognizer::Result DollarRecognizer::Result::None{};

}  // namespace game
