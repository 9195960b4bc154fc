#include "content/scenes/island_layout.h"

#include <algorithm>
#include <cmath>

namespace content::island {

namespace {

constexpr float kBaseRadius = 54.0f;
constexpr float kRidgeCentre = eng::kPi * 0.5f;   // north
constexpr float kRidgeHalfArc = eng::kPi * 0.36f;  // how far east and west of north it runs

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float AngleFrom(float theta, float centre) {
  float d = std::fmod(theta - centre + 3.0f * eng::kPi, 2.0f * eng::kPi) - eng::kPi;
  return std::fabs(d);
}

float SegmentDistance(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
  const eng::Vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

}  // namespace

float CoastRadius(float theta) {
  return kBaseRadius + 3.5f * std::sin(3.0f * theta + 0.6f) + 2.2f * std::sin(5.0f * theta + 1.9f) +
         1.2f * std::sin(9.0f * theta + 0.3f);
}

float RidgeWeight(float theta) { return 1.0f - Smooth(kRidgeHalfArc * 0.55f, kRidgeHalfArc, AngleFrom(theta, kRidgeCentre)); }

float RidgeHeight(float theta) {
  // A ragged crest: taller in the middle, broken into buttresses.
  const float crest = 3.2f + 0.9f * std::sin(7.0f * theta + 1.1f) + 0.5f * std::sin(17.0f * theta);
  return RidgeWeight(theta) * crest;
}

float BeachWidth(float theta) {
  // Broad sand in the south where the landing is, a thin strip elsewhere, none under the ridge.
  const float south = 1.0f - Smooth(0.0f, eng::kPi * 0.55f, AngleFrom(theta, -eng::kPi * 0.5f));
  return (1.4f + 5.5f * south) * (1.0f - RidgeWeight(theta));
}

float Theta(eng::Vec2 p) { return std::atan2(p.y, p.x); }
eng::Vec2 Polar(float theta, float radius) { return eng::Vec2(std::cos(theta), std::sin(theta)) * radius; }

float WalkLimit(float theta) {
  const float coast = CoastRadius(theta) - 0.6f;
  const float w = RidgeWeight(theta);
  return coast - w * (kRidgeFootInset + 0.6f);
}

float Inland(eng::Vec2 p) { return WalkLimit(Theta(p)) - glm::length(p); }

const std::vector<Path>& Paths() {
  static const std::vector<Path> paths = {
      // Landing → clearing, winding a little.
      {{{0.0f, -46.0f}, {1.5f, -38.0f}, {-1.0f, -29.0f}, {1.8f, -20.0f}, {0.0f, -12.0f}}, 3.2f},
      // Clearing → forest edge.
      {{{-5.0f, -4.0f}, {-12.0f, -1.0f}, {-18.0f, 3.5f}, {-22.0f, 5.0f}}, 2.6f},
      // Clearing → quarry.
      {{{5.0f, -4.0f}, {12.0f, -0.5f}, {19.0f, 4.0f}, {22.0f, 7.0f}}, 2.6f},
      // Clearing → under the ridge.
      {{{0.0f, 2.0f}, {-2.5f, 12.0f}, {1.0f, 22.0f}, {0.0f, 30.0f}}, 2.4f},
      // Along the beach towards the meadow.
      {{{-1.0f, -36.0f}, {-9.0f, -33.0f}, {-16.0f, -30.0f}}, 2.0f},
  };
  return paths;
}

float PathDistance(eng::Vec2 p) {
  float best = 1e9f;
  for (const Path& path : Paths())
    for (size_t i = 1; i < path.points.size(); ++i)
      best = std::min(best, SegmentDistance(p, path.points[i - 1], path.points[i]) - path.width * 0.5f);
  // The clearing itself is trodden earth at its centre.
  best = std::min(best, glm::length(p - kClearing.centre) - kClearing.radius * 0.55f);
  return best;
}

bool OnBuildingSite(eng::Vec2 p, float margin) {
  for (const Site* site : kBuildingSites) {
    if (glm::length(p - site->foot.centre) < site->foot.radius + margin) return true;
    if (glm::length(p - site->orderBox) < 1.8f + margin) return true;
  }
  return false;
}

std::vector<eng::Vec3> SpawnPoints() {
  const eng::Vec2 c = kArrival.centre;
  return {eng::Vec3(c.x, 0.0f, c.y), eng::Vec3(c.x - 2.2f, 0.0f, c.y - 0.6f), eng::Vec3(c.x + 2.2f, 0.0f, c.y - 0.6f)};
}

std::vector<eng::Vec3> TourGoals() {
  // All inside the first land, so a fresh island can walk them.
  return {eng::Vec3(0.0f, 0.0f, -1.0f), eng::Vec3(-12.0f, 0.0f, -1.0f), eng::Vec3(12.0f, 0.0f, -0.5f),
          eng::Vec3(-1.5f, 0.0f, 8.0f), eng::Vec3(kArrival.centre.x, 0.0f, kArrival.centre.y)};
}

float Hash(int i, int salt) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(salt) * 40503u + 0x9E3779B9u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  h *= 3266489917u;
  h ^= h >> 16;
  return static_cast<float>(h % 100000u) / 100000.0f;
}

float ValueNoise(eng::Vec2 p) {
  const int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y));
  const float fx = p.x - static_cast<float>(x0), fy = p.y - static_cast<float>(y0);
  auto corner = [](int x, int y) { return Hash(x * 7919 + y * 104729, 17); };
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float a = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * sx;
  const float b = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

}  // namespace content::island
