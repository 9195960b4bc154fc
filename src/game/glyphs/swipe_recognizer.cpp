#include "game/glyphs/swipe_recognizer.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

float Direction(eng::Vec2 from, eng::Vec2 to) {
  return std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;
}

bool IsFinite(eng::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

SwipeRecognizer::SwipeRecognizer() {
  _points.reserve(64);
  _directions.reserve(64);
}

void SwipeRecognizer::SavePattern(std::string id, std::vector<eng::Vec2> points) {
  _library.push_back(SwipeInfo{std::move(id), std::move(points)});
}

float SwipeRecognizer::Turn(float from, float to) {
  float t = to - from;
  t = t - std::floor(t / 360.0f) * 360.0f;
  if (t < 0.0f) t = 0.0f;
  else if (t > 360.0f) t = 360.0f;
  if (t > 180.0f) t -= 360.0f;
  return t;
}

std::pair<const std::string*, float> SwipeRecognizer::Recognize(std::span<const eng::Vec2> points) {
  const std::pair<const std::string*, float> none{nullptr, std::numeric_limits<float>::infinity()};
  if (!_filter || _filter->empty()) return none;

  // A broken input device can report NaN or infinite positions: such a stroke has no
  // direction to judge. Repeated points are dropped because a zero-length segment has no
  // direction either (atan2 would call it "east" and let it pass for one).
  _points.clear();
  for (const eng::Vec2& p : points) {
    if (!IsFinite(p)) return none;
    if (_points.empty() || p != _points.back()) _points.push_back(p);
  }
  if (_points.size() < 2) return none;
  _directions.clear();
  for (size_t i = 0; i + 1 < _points.size(); ++i) _directions.push_back(Direction(_points[i], _points[i + 1]));

  for (const SwipeInfo& swipe : _library) {
    if (!_filter->contains(swipe.Id)) continue;
    float score = 0.0f;
    if (IsMatch(swipe, _directions, score)) return {&swipe.Id, score};
  }
  return none;
}

bool SwipeRecognizer::IsMatch(const SwipeInfo& swipe, std::span<const float> directions,
                              float& score) const {
  score = 0.0f;
  const size_t n = directions.size() + 1;  // stroke points
  if (directions.empty()) return false;
  // A template needs two distinct, finite points to have a direction at all.
  if (swipe.Points.size() < 2 || swipe.Points[0] == swipe.Points[1] || !IsFinite(swipe.Points[0]) ||
      !IsFinite(swipe.Points[1])) {
    return false;
  }
  const float target = Direction(swipe.Points[0], swipe.Points[1]);
  const float spacing = static_cast<float>(n) / static_cast<float>(Partitions);
  float heading = directions[0];
  int checks = 0;
  for (size_t i = 1; i + 1 < n; ++i) {
    if (spacing * static_cast<float>(checks + 1) < static_cast<float>(i + 3)) {
      const float d = Turn(heading, target);
      score += d;
      if (!(std::fabs(d) <= MaxDiffPerPartition)) return false;
      heading = directions[i];
      ++checks;
    } else {
      heading += Turn(directions[i - 1], directions[i]);  // follow the stroke's own turns
    }
  }
  score = 180.0f - score;
  return true;
}

}  // namespace game
