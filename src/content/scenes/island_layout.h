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
// The land opens as a circle round the origin that grows with the player's level (island_circle.h:
// 40 wide at first, the whole island by the last levels). Distances from the origin below say at
// about which level a place comes inside: r 20 at level 0, 24 at 1, 27.5 at 2, 30.5 at 3, 33.5 at 4,
// 36 at 5, 38.5 at 6, 41 at 7, 45 at 9, 49 at 11, 53.5 at 14, 58 at 18.
inline constexpr Zone kArrival{{1.0f, -12.0f}, 3.0f};   // where the avatar arrives, south of the town hall
inline constexpr Zone kClearing{{0.0f, -6.0f}, 9.0f};   // the open middle, kept free for buildings
inline constexpr Zone kFirstGrove{{-10.0f, -13.0f}, 5.5f};  // the first trees to cut, inside the first land
inline constexpr Zone kFirstStones{{11.0f, -8.0f}, 3.5f};   // the first stones, inside the first land
inline constexpr Zone kForest{{-30.0f, 6.0f}, 16.0f};   // dense trees, r 15-46: opens level by level
inline constexpr Zone kQuarry{{30.0f, 8.0f}, 12.0f};    // boulders, ore and crystals, r 19-43
inline constexpr Zone kMeadow{{-16.0f, -28.0f}, 10.0f}; // flowers, bushes and wheat, r 22-42
inline constexpr Zone kBoneYard{{-7.0f, 23.0f}, 3.5f};  // old bones on the way to the ridge, r 21-27
inline constexpr Zone kMountPaddock{{17.0f, 19.0f}, 2.6f};  // a mount waits in its paddock, r 25.5 (level 2)
inline constexpr Zone kLanding{{0.0f, -44.0f}, 6.0f};   // the jetty with the explorer's boat, r 44

// Building sites (the building's foot, radius = what stays clear round it) and the spot of each
// order box, on the side towards the middle. Each site is inside the land by its building's
// unlock level.
struct Site {
  Zone foot;
  eng::Vec2 orderBox;
};
inline constexpr Site kTownHallSite{{{-3.5f, -5.0f}, 3.2f}, {-3.5f, -9.2f}};      // from the start
inline constexpr Site kLumberCampSite{{{-19.0f, -8.5f}, 3.0f}, {-15.4f, -6.9f}};  // level 1, r 21
inline constexpr Site kQuarrySite{{{22.0f, -5.0f}, 3.0f}, {18.2f, -4.1f}};        // level 2, r 22.6
inline constexpr Site kWatchtowerSite{{{8.0f, 24.0f}, 2.6f}, {6.7f, 20.3f}};      // level 3, r 25.3
inline constexpr Site kFarmSite{{{-22.0f, -19.0f}, 3.4f}, {-19.2f, -16.5f}};      // level 4, r 29
inline constexpr Site kIronMineSite{{{28.0f, 24.0f}, 3.0f}, {25.2f, 21.4f}};      // level 7, r 36.9
inline constexpr const Site* kBuildingSites[] = {&kTownHallSite, &kLumberCampSite, &kQuarrySite,
                                                  &kWatchtowerSite, &kFarmSite, &kIronMineSite};
// Whether p is on a building's foot or its order box, with `margin` to spare.
bool OnBuildingSite(eng::Vec2 p, float margin);

// Where the avatar may spawn: at the arrival, facing the camera.
std::vector<eng::Vec3> SpawnPoints();

// A walk round the first land for the bot: the clearing, the paths towards the forest, the quarry
// and the ridge, and back to the arrival, each on open ground.
std::vector<eng::Vec3> TourGoals();

// Cheap repeatable noise in [0, 1).
float Hash(int i, int salt);
float ValueNoise(eng::Vec2 p);

}  // namespace content::island
