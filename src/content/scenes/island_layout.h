// The island of the base world, as numbers: its coastline, where the sand runs into the sea and
// where the northern ridge stands, its paths, and the places the builders put things. World x is
// east (screen right), z north (screen up); the ground is the plane y = 0.
//
// The island is about 116 units across. The camera looks north from the south, so the beaches
// along the southern half face the player and the cliffs of the ridge along the north coast show
// their rock faces.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace content::island {

// Distance from the centre to the waterline at angle `theta` (radians, 0 = east, pi/2 = north).
float CoastRadius(float theta);
// How much of the northern ridge stands at `theta`: 0 (none) to 1 (its full height).
float RidgeWeight(float theta);
// Width of the sand between grass and waterline.
float BeachWidth(float theta);
// Height of the ridge's top at `theta` (0 where there is no ridge).
float RidgeHeight(float theta);
// The ridge rises this far inside the coast, its foot a little further in.
inline constexpr float kRidgeTopInset = 3.0f;
inline constexpr float kRidgeFootInset = 8.0f;
// The sea's surface and the depth the beaches slope down to.
inline constexpr float kSeaLevel = -0.45f;
inline constexpr float kBeachShelf = 4.0f;  // the sand reaches this far past the waterline

// Polar helpers.
float Theta(eng::Vec2 p);
eng::Vec2 Polar(float theta, float radius);

// How far inside the walkable land a point lies (negative: outside). The walkable land ends at
// the waterline on beaches and at the ridge's foot where the ridge stands.
float WalkLimit(float theta);
float Inland(eng::Vec2 p);

struct Path {
  std::vector<eng::Vec2> points;
  float width;
};
// The dirt paths: from the landing on the south beach to the clearing in the middle, and on to
// the forest (west), the rocks (east) and the foot of the ridge (north).
const std::vector<Path>& Paths();
// Distance from p to the nearest path's centre line, less its half width (negative: on a path).
float PathDistance(eng::Vec2 p);

struct Zone {
  eng::Vec2 centre;
  float radius;
};
inline constexpr Zone kLanding{{0.0f, -44.0f}, 6.0f};   // the jetty, where the avatar arrives
inline constexpr Zone kClearing{{0.0f, -6.0f}, 9.0f};   // the open middle, kept free for buildings
inline constexpr Zone kForest{{-30.0f, 6.0f}, 16.0f};   // dense trees
inline constexpr Zone kQuarry{{30.0f, 8.0f}, 12.0f};    // boulders and stones
inline constexpr Zone kMeadow{{-16.0f, -28.0f}, 10.0f}; // flowers and bushes

// Where the avatar may spawn: on the landing, facing inland.
std::vector<eng::Vec3> SpawnPoints();

// A walk round the island for the bot: the clearing, the forest's edge, the quarry's edge, the
// foot of the ridge and back to the landing, each on open ground by a path.
std::vector<eng::Vec3> TourGoals();

// Cheap repeatable noise in [0, 1).
float Hash(int i, int salt);
float ValueNoise(eng::Vec2 p);

}  // namespace content::island
