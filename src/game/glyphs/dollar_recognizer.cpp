#include "game/glyphs/dollar_recognizer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace game {
namespace {

std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Difference of two indicative angles (radians) as the smaller turn, in [-pi, pi]. Both come
// from atan2, so the raw difference lies within (-2pi, 2pi); without this a stroke 2 degrees
// past the template's orientation across the +-180 degree seam would read as 358 degrees off.
float AngleBetween(float templateAngle, float candidateAngle) {
  constexpr float kTwoPi = 2.0f * eng::kPi;
  float d = templateAngle - candidateAngle;
  if (d > eng::kPi) d -= kTwoPi;
  else if (d < -eng::kPi) d += kTwoPi;
  return d;
}

// The cosine of the angle between two prepared vectors at their best relative rotation, before
// any clamping: NaN when the lengths differ or the rotation is undefined.
float BestRotationCosine(std::span<const float> v1, std::span<const float> v2) {
  if (v1.size() != v2.size()) return std::numeric_limits<float>::quiet_NaN();
  // a = sum of x1·x2 + y1·y2 (the plain dot product), b = sum of x1·y2 − y1·x2. Four floats
  // (two points) at a time: b takes v2 with each point's x and y swapped, and its odd lanes
  // count negatively. Two sets of accumulators keep the additions from waiting on each other.
  using Float4 = float __attribute__((vector_size(16)));
  Float4 dot[2] = {}, cross[2] = {};
  const size_t n = v1.size();
  size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    for (size_t half = 0; half < 2; ++half) {
      Float4 p, q;
      std::memcpy(&p, v1.data() + k + 4 * half, sizeof p);
      std::memcpy(&q, v2.data() + k + 4 * half, sizeof q);
      dot[half] += p * q;
      cross[half] += p * __builtin_shufflevector(q, q, 1, 0, 3, 2);
    }
  }
  const Float4 d = dot[0] + dot[1];
  const Float4 c = cross[0] + cross[1];
  float a = (d[0] + d[1]) + (d[2] + d[3]);
  float b = (c[0] - c[1]) + (c[2] - c[3]);
  for (; k + 2 <= n; k += 2) {
    a += v1[k] * v2[k] + v1[k + 1] * v2[k + 1];
    b += v1[k] * v2[k + 1] - v1[k + 1] * v2[k];
  }
  // The cosine at the best rotation is a·cos(phi) + b·sin(phi) with phi = atan(b / a), which
  // is sqrt(a² + b²) carrying the sign of a; this form saves three transcendental calls per
  // template. With a = b = 0 (a zero vector) the angle is undefined and so is the distance.
  if (a == 0.0f && b == 0.0f) return std::numeric_limits<float>::quiet_NaN();
  return std::copysign(std::sqrt(a * a + b * b), a);
}

float DistanceFromCosine(float cosine) {
  // Rounding pushes the cosine of (nearly) identical strokes just past 1, where acos is
  // undefined: without the clamp a perfect trace would fail to match its own template.
  // The comparisons are written so that NaN (a degenerate stroke) passes through untouched.
  if (cosine > 1.0f) cosine = 1.0f;
  else if (cosine < -1.0f) cosine = -1.0f;
  return std::acos(cosine);
}

}  // namespace

std::string DollarRecognizer::Unistroke::ToString() const {
  return Name + " #" + std::to_string(ExampleIndex);
}

std::string DollarRecognizer::Result::ToString() const {
  return (Match ? Match->ToString() : std::string()) + " @" + FloatText(Angle) + " (" +
         FloatText(Score) + ")";
}

DollarRecognizer::DollarRecognizer() {
  _candidate.points.reserve(_kNormalizedPoints + 1);
  _candidate.vector.reserve(2 * (_kNormalizedPoints + 1));
}

const DollarRecognizer::Unistroke& DollarRecognizer::SavePattern(std::string name,
                                                                 std::span<const eng::Vec2> points,
                                                                 float rotationTolerance) {
  PreparedStroke prepared;
  PrepareStroke(points, _kNormalizedPoints, _kNormalizedSize, prepared);

  std::vector<int>& positions = _libraryIndex[name];
  Unistroke& stroke = *_library.emplace_back(std::make_unique<Unistroke>());
  stroke.ExampleIndex = static_cast<int32_t>(positions.size());
  stroke.Name = std::move(name);
  stroke.Points = std::move(prepared.points);
  stroke.Angle = prepared.angle;
  stroke.RotationTolerance = rotationTolerance;
  stroke.Vector = std::move(prepared.vector);
  positions.push_back(static_cast<int>(_library.size()) - 1);
  _visit.resize((_library.size() + 63) / 64);
  return stroke;
}

float DollarRecognizer::OptimalCosineDistance(std::span<const float> v1, std::span<const float> v2) {
  return DistanceFromCosine(BestRotationCosine(v1, v2));
}

DollarRecognizer::Result DollarRecognizer::Recognize(std::span<const eng::Vec2> points) {
  if (!_filter || _filter->empty()) return Result::None;

  std::fill(_visit.begin(), _visit.end(), 0);
  bool any = false;
  for (const std::string& name : *_filter) {
    auto it = _libraryIndex.find(name);
    if (it == _libraryIndex.end()) continue;
    for (int position : it->second) _visit[static_cast<size_t>(position) / 64] |= uint64_t{1} << (position % 64);
    any = true;
  }
  if (!any) return Result::None;

  PrepareStroke(points, _kNormalizedPoints, _kNormalizedSize, _candidate);
  // Only a stroke that resamples to the full count is a stroke at all: empty, single-point,
  // zero-length and non-finite input come out shorter. Without this, two equally broken
  // strokes (a corrupt candidate against a corrupt template) would compare as equals.
  if (_candidate.vector.size() != 2 * static_cast<size_t>(_kNormalizedPoints)) return Result::None;

  float best = std::numeric_limits<float>::infinity();
  float bestCosine = -std::numeric_limits<float>::infinity();
  const Unistroke* match = nullptr;
  float matchTurn = 0.0f;
  for (size_t word = 0; word < _visit.size(); ++word) {
    for (uint64_t bits = _visit[word]; bits != 0; bits &= bits - 1) {
      const Unistroke& stroke = *_library[word * 64 + static_cast<size_t>(std::countr_zero(bits))];
      const float turn = AngleBetween(stroke.Angle, _candidate.angle);
      // Written as "not within" so that a NaN angle fails too.
      if (!(std::fabs(turn) * kDegreesPerRadian < stroke.RotationTolerance)) continue;
      // acos only falls as the cosine rises, so a smaller cosine can't give a smaller distance:
      // the arc cosine is taken only for a possible new best (and never for NaN).
      const float cosine = BestRotationCosine(stroke.Vector, _candidate.vector);
      if (!(cosine >= bestCosine)) continue;
      const float d = DistanceFromCosine(cosine);
      if (d < best) {  // strict: ties keep the earlier template, NaN never wins
        best = d;
        bestCosine = cosine;
        match = &stroke;
        matchTurn = turn;
      }
    }
  }
  if (!match) return Result::None;
  Result result;
  result.Match = match;
  result.Score = best == 0.0f ? std::numeric_limits<float>::infinity() : 1.0f / best;
  result.Angle = matchTurn * kDegreesPerRadian;
  return result;
}

std::vector<std::string> DollarRecognizer::EnumerateGestures() const {
  std::vector<std::string> names;
  for (const auto& stroke : _library) {
    if (stroke->ExampleIndex == 0) names.push_back(stroke->Name);
  }
  return names;
}

}  // namespace game
