// Unistroke recognizer: classifies one finished stroke against a library of named templates.
// Strokes are normalised by resampling, rotating to their indicative angle, scaling and
// centring; they are compared with the closed-form optimal cosine distance, and the score is
// 1 / distance (an exact retrace scores +infinity, or thousands where rounding is left over).
// The glyph thresholds are tuned against exactly these scores, so any change to the
// preparation or the comparison retunes every glyph.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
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
    float Angle = 0.0f;  // degrees the template is turned from the candidate, within +-180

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
  // Each template on its own, so saving more never moves one that a Result points to.
  std::vector<std::unique_ptr<Unistroke>> _library;
  // A hash of our own (FNV-1a; glyph ids are short): libstdc++ looks up maps of up to 20
  // std::hash<std::string> keys by comparing every string, which made the filter look-ups
  // cost more than comparing the strokes.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const {
      uint64_t h = 14695981039346656037ull;
      for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
      return static_cast<size_t>(h);
    }
  };
  std::unordered_map<std::string, std::vector<int>, NameHash, std::equal_to<>> _libraryIndex;
  const Filter* _filter = nullptr;

  PreparedStroke _candidate;
  // One bit per library position, set for the templates that pass the filter: reading the
  // set bits upwards visits them in library order without sorting.
  std::vector<uint64_t> _visit;
};

inline const DollarRecognizer::Result DollarRecognizer::Result::None{};

}  // namespace game
