#include "game/glyphs/stroke_noise.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// A glyph of this many pixels of path takes one second to draw; shorter ones a little longer per
// pixel (people slow down for small shapes).
constexpr float kFingerPixelsPerSecond = 1100.0f;
constexpr float kFrameSeconds = 1.0f / 60.0f;

eng::Vec2 Rotate(eng::Vec2 p, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

StrokeProfile StrokeProfile::Novice() {
  StrokeProfile p;
  p.rotationDegrees = 7.0f;
  p.proportion = 0.12f;
  p.startShift = 0.025f;
  p.cornerShift = 0.05f;
  p.cornerRounding = 0.35f;
  p.wobble = 0.035f;
  p.jitter = 0.006f;
  p.speedVariation = 0.6f;
  p.overshoot = 0.08f;
  p.sizeSpread = 0.2f;
  return p;
}

StrokeProfile StrokeProfile::Skilled() {
  StrokeProfile p;
  p.rotationDegrees = 5.0f;
  p.proportion = 0.1f;
  p.startShift = 0.02f;
  p.cornerShift = 0.042f;
  p.cornerRounding = 0.3f;
  p.wobble = 0.028f;
  p.jitter = 0.005f;
  p.speedVariation = 0.5f;
  p.overshoot = 0.06f;
  p.sizeSpread = 0.15f;
  return p;
}

float StrokeNoise::Gaussian() {
  // Box-Muller; Value() may return exactly 0, whose logarithm has no value.
  const float u = std::max(rng_.Value(), 1e-7f);
  const float v = rng_.Value();
  return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * eng::kPi * v);
}

void StrokeNoise::Draw(std::span<const eng::Vec2> templatePoints, const StrokeProfile& profile, eng::Vec2 centre,
                       float size, bool reversed, std::vector<eng::Vec2>& out) {
  out.clear();
  if (templatePoints.size() < 2) {
    out.assign(templatePoints.begin(), templatePoints.end());
    return;
  }
  const float drawnSize = size * std::clamp(1.0f + profile.sizeSpread * Gaussian(), 0.6f, 1.6f);
  // Fit the template's larger side to the drawn size, keeping its proportions, centred on 0.
  eng::Vec2 lo = templatePoints[0], hi = templatePoints[0];
  for (eng::Vec2 p : templatePoints) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  const float scale = extent > 1e-6f ? drawnSize / extent : 1.0f;
  const eng::Vec2 middle = (lo + hi) * 0.5f;
  scratch_.clear();
  for (eng::Vec2 p : templatePoints) scratch_.push_back((p - middle) * scale);
  // Nobody puts the corners exactly where the template has them: a smooth random warp (a few
  // waves about as long as the glyph) moves each part of the shape a little, corners and curves
  // alike, without making the stroke jagged.
  if (profile.cornerShift > 0.0f) {
    struct Wave {
      eng::Vec2 along;
      float phase;
      eng::Vec2 push;
    } waves[3];
    for (Wave& w : waves) {
      const float angle = rng_.Range(0.0f, 2.0f * eng::kPi);
      const float wavelength = drawnSize * rng_.Range(0.9f, 1.8f);
      w.along = eng::Vec2(std::cos(angle), std::sin(angle)) * (2.0f * eng::kPi / wavelength);
      w.phase = rng_.Range(0.0f, 2.0f * eng::kPi);
      w.push = eng::Vec2(Gaussian(), Gaussian()) * (profile.cornerShift * drawnSize * 0.6f);
    }
    for (eng::Vec2& p : scratch_) {
      eng::Vec2 moved = p;
      for (const Wave& w : waves) moved += w.push * std::sin(glm::dot(w.along, p) + w.phase);
      p = moved;
    }
  }
  BuildPath(scratch_, profile, reversed);
  RoundCorners(profile.cornerRounding);

  // The whole hand: a turn and a stretch of each axis, then the finger running on past the end.
  const float turn = profile.rotationDegrees * Gaussian() * eng::kDeg2Rad;
  const eng::Vec2 stretch{std::clamp(1.0f + profile.proportion * Gaussian(), 0.6f, 1.4f),
                          std::clamp(1.0f + profile.proportion * Gaussian(), 0.6f, 1.4f)};
  for (eng::Vec2& p : path_) p = Rotate(p * stretch, turn);
  if (profile.overshoot > 0.0f && path_.size() >= 2) {
    const eng::Vec2 end = path_.back();
    const eng::Vec2 direction = eng::Normalize(end - path_[path_.size() - 2]);
    const float run = profile.overshoot * drawnSize * rng_.Value();
    // A flick curls a little as the finger lifts.
    const eng::Vec2 curl = Rotate(direction, 0.3f * Gaussian());
    path_.push_back(end + direction * (run * 0.6f));
    path_.push_back(end + direction * (run * 0.6f) + curl * (run * 0.4f));
  }
  Sample(profile, out);
  for (eng::Vec2& p : out) p += centre;
}

void StrokeNoise::BuildPath(std::span<const eng::Vec2> points, const StrokeProfile& profile, bool reversed) {
  path_.assign(points.begin(), points.end());
  float perimeter = 0.0f;
  eng::Vec2 lo = path_[0], hi = path_[0];
  for (size_t i = 1; i < path_.size(); ++i) perimeter += glm::distance(path_[i - 1], path_[i]);
  for (eng::Vec2 p : path_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float size = std::max(hi.x - lo.x, hi.y - lo.y);
  const bool closed = path_.size() > 3 && glm::distance(path_.front(), path_.back()) < 0.05f * size;
  if (closed && profile.startShift > 0.0f && perimeter > 0.0f) {
    // Start somewhere else along the outline: walk the loop from the new start all the way round.
    float shift = std::fmod(profile.startShift * Gaussian() * perimeter, perimeter);
    if (shift < 0.0f) shift += perimeter;
    const size_t corners = path_.size() - 1;  // the last point repeats the first
    size_t edge = 0;
    float walked = 0.0f;
    for (; edge < corners; ++edge) {
      const float length = glm::distance(path_[edge], path_[edge + 1]);
      if (walked + length >= shift) break;
      walked += length;
    }
    edge = std::min(edge, corners - 1);
    const float length = glm::distance(path_[edge], path_[edge + 1]);
    const float t = length > 0.0f ? std::clamp((shift - walked) / length, 0.0f, 1.0f) : 0.0f;
    const eng::Vec2 start = path_[edge] + (path_[edge + 1] - path_[edge]) * t;
    scratch_.clear();
    scratch_.push_back(start);
    for (size_t k = 1; k <= corners; ++k) scratch_.push_back(path_[(edge + k) % corners]);
    scratch_.push_back(start);
    path_.swap(scratch_);
  }
  if (reversed) std::reverse(path_.begin(), path_.end());
}

void StrokeNoise::RoundCorners(float rounding) {
  if (rounding <= 0.0f || path_.size() < 3) return;
  scratch_.clear();
  scratch_.push_back(path_.front());
  for (size_t i = 1; i + 1 < path_.size(); ++i) {
    const eng::Vec2 before = path_[i - 1], corner = path_[i], after = path_[i + 1];
    const float in = glm::distance(before, corner), out = glm::distance(corner, after);
    const float cut = rounding * rng_.Range(0.3f, 1.0f) * 0.5f * std::min(in, out);
    if (cut <= 1e-3f) {
      scratch_.push_back(corner);
      continue;
    }
    const eng::Vec2 a = corner + (before - corner) * (cut / in);
    const eng::Vec2 b = corner + (after - corner) * (cut / out);
    constexpr int kSteps = 6;
    for (int k = 0; k <= kSteps; ++k) {
      const float t = static_cast<float>(k) / kSteps;
      scratch_.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * corner + t * t * b);
    }
  }
  scratch_.push_back(path_.back());
  path_.swap(scratch_);
}

void StrokeNoise::Sample(const StrokeProfile& profile, std::vector<eng::Vec2>& out) {
  lengths_.assign(1, 0.0f);
  for (size_t i = 1; i < path_.size(); ++i) lengths_.push_back(lengths_.back() + glm::distance(path_[i - 1], path_[i]));
  const float total = lengths_.back();
  if (total <= 0.0f) {
    out.push_back(path_.front());
    return;
  }
  eng::Vec2 lo = path_[0], hi = path_[0];
  for (eng::Vec2 p : path_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float size = std::max(hi.x - lo.x, hi.y - lo.y);
  // A hand drifts less along a straight line than round a shape.
  const float amplitude = profile.wobble * (0.4f * size + 0.6f * std::min(hi.x - lo.x, hi.y - lo.y));

  // Slow sideways drift: two slow waves per axis with random phases, as a function of progress.
  float phase[4], cycles[4];
  for (int k = 0; k < 4; ++k) {
    phase[k] = rng_.Range(0.0f, 2.0f * eng::kPi);
    cycles[k] = rng_.Range(0.6f, 2.2f);
  }
  const float speedPhase = rng_.Range(0.0f, 2.0f * eng::kPi);
  const float speedCycles = rng_.Range(1.0f, 3.0f);
  const float duration = 0.15f + total / kFingerPixelsPerSecond;
  const float baseStep = total * kFrameSeconds / duration;

  auto at = [&](float s) {
    size_t i = static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), s) - lengths_.begin());
    i = std::clamp<size_t>(i, 1, path_.size() - 1);
    const float span = lengths_[i] - lengths_[i - 1];
    const float t = span > 0.0f ? (s - lengths_[i - 1]) / span : 0.0f;
    eng::Vec2 p = path_[i - 1] + (path_[i] - path_[i - 1]) * t;
    const float u = s / total * 2.0f * eng::kPi;
    p.x += amplitude * (0.6f * std::sin(u * cycles[0] + phase[0]) + 0.4f * std::sin(u * cycles[1] * 2.3f + phase[1]));
    p.y += amplitude * (0.6f * std::sin(u * cycles[2] + phase[2]) + 0.4f * std::sin(u * cycles[3] * 2.3f + phase[3]));
    p += eng::Vec2(Gaussian(), Gaussian()) * (profile.jitter * size);
    return p;
  };

  float s = 0.0f;
  while (s < total) {
    out.push_back(at(s));
    const float progress = s / total;
    // Fingers start slow, and speed wanders along the way.
    const float rampUp = 0.45f + 0.55f * std::min(1.0f, progress * 8.0f);
    const float wander = profile.speedVariation *
                         (0.55f * std::sin(progress * 2.0f * eng::kPi * speedCycles + speedPhase) + 0.3f * Gaussian());
    s += baseStep * rampUp * std::clamp(std::exp(wander), 1.0f / 3.0f, 2.0f);
  }
  out.push_back(at(total));
}

void ThinStroke(std::span<const eng::Vec2> samples, float minSpacing, std::vector<eng::Vec2>& out) {
  out.clear();
  const float limit = minSpacing * minSpacing;
  for (eng::Vec2 p : samples) {
    if (out.empty()) {
      out.push_back(p);
      continue;
    }
    const eng::Vec2 d = p - out.back();
    if (d.x * d.x + d.y * d.y > limit) out.push_back(p);
  }
}

}  // namespace game
