#include "game/glyphs/dollar_recognizer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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
  Unistroke& stroke = _library.emplace_back();
  stroke.ExampleIndex = static_cast<int32_t>(positions.size());
  stroke.Name = std::move(name);
  stroke.Points = std::move(prepared.points);
  stroke.Angle = prepared.angle;
  stroke.RotationTolerance = rotationTolerance;
  stroke.Vector = std::move(prepared.vector);
  positions.push_back(static_cast<int>(_library.size()) - 1);
  _visit.reserve(_library.size());  // so Recognize never grows it
  return stroke;
}

float DollarRecognizer::OptimalCosineDistance(std::span<const float> v1, std::span<const float> v2) {
  if (v1.size() != v2.size()) return std::numeric_limits<float>::quiet_NaN();
  // Four independent partial sums per term keep the additions from waiting on each other.
  float xx[4] = {}, yy[4] = {}, xy[4] = {}, yx[4] = {};
  const size_t pairs = v1.size() / 2;
  size_t i = 0;
  for (; i + 4 <= pairs; i += 4) {
    for (size_t lane = 0; lane < 4; ++lane) {
      const size_t k = 2 * (i + lane);
      xx[lane] += v1[k] * v2[k];
      yy[lane] += v1[k + 1] * v2[k + 1];
      xy[lane] += v1[k] * v2[k + 1];
      yx[lane] += v1[k + 1] * v2[k];
    }
  }
  for (; i < pairs; ++i) {
    const size_t k = 2 * i;
    xx[0] += v1[k] * v2[k];
    yy[0] += v1[k + 1] * v2[k + 1];
    xy[0] += v1[k] * v2[k + 1];
    yx[0] += v1[k + 1] * v2[k];
  }
  const float a = (xx[0] + xx[1]) + (xx[2] + xx[3]) + (yy[0] + yy[1]) + (yy[2] + yy[3]);
  const float b = (xy[0] + xy[1]) + (xy[2] + xy[3]) - ((yx[0] + yx[1]) + (yx[2] + yx[3]));
  const float phi = std::atan(b / a);
  float cosine = a * std::cos(phi) + b * std::sin(phi);
  // Rounding pushes the cosine of (nearly) identical strokes just past 1, where acos is
  // undefined: without the clamp a perfect trace would fail to match its own template.
  // The comparisons are written so that NaN (a degenerate stroke) passes through untouched.
  if (cosine > 1.0f) cosine = 1.0f;
  else if (cosine < -1.0f) cosine = -1.0f;
  return std::acos(cosine);
}

DollarRecognizer::Result DollarRecognizer::Recognize(std::span<const eng::Vec2> points) {
  if (!_filter || _filter->empty()) return Result::None;

  _visit.clear();
  for (const std::string& name : *_filter) {
    auto it = _libraryIndex.find(name);
    if (it != _libraryIndex.end()) _visit.insert(_visit.end(), it->second.begin(), it->second.end());
  }
  if (_visit.empty()) return Result::None;
  std::sort(_visit.begin(), _visit.end());  // library order decides ties

  PrepareStroke(points, _kNormalizedPoints, _kNormalizedSize, _candidate);
  // Only a stroke that resamples to the full count is a stroke at all: empty, single-point,
  // zero-length and non-finite input come out shorter. Without this, two equally broken
  // strokes (a corrupt candidate against a corrupt template) would compare as equals.
  if (_candidate.vector.size() != 2 * static_cast<size_t>(_kNormalizedPoints)) return Result::None;

  float best = std::numeric_limits<float>::infinity();
  const Unistroke* match = nullptr;
  float matchTurn = 0.0f;
  for (int position : _visit) {
    const Unistroke& stroke = _library[static_cast<size_t>(position)];
    const float turn = AngleBetween(stroke.Angle, _candidate.angle);
    // Written as "not within" so that a NaN angle fails too.
    if (!(std::fabs(turn) * kDegreesPerRadian < stroke.RotationTolerance)) continue;
    const float d = OptimalCosineDistance(stroke.Vector, _candidate.vector);
    if (d < best) {  // strict: ties keep the earlier template, NaN never wins
      best = d;
      match = &stroke;
      matchTurn = turn;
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
  for (const Unistroke& stroke : _library) {
    if (stroke.ExampleIndex == 0) names.push_back(stroke.Name);
  }
  return names;
}

}  // namespace game
