// The island's resources: the forest's trees and the quarry's rocks become harvestables where the
// decoration would have stood (the spots stay the same every load), with iron and crystals among
// the quarry's stones; wheat grows on the meadow and old bones lie on the way to the ridge; a small
// grove and a few stones stand in the first land. A stack box waits at the forest's and at the
// quarry's edge towards the clearing.
#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/island_fields.h"
#include "content/scenes/island_layout.h"
#include "content/scenes/island_props.h"

namespace content::island {

namespace {

using eng::Vec2;
using eng::Vec3;

// Its own block of UniqueIDs, apart from any other scene's.
constexpr uint32_t kIslandFirstId = 0x49100000u;

std::string Look(const char* item, int variant) { return std::string("harvest_") + item + "_" + static_cast<char>('a' + variant % 3); }

bool ClearOf(const std::vector<PropSpot>& props, Vec2 p, float gap) {
  for (const PropSpot& prop : props)
    if (glm::length(Vec2(prop.position.x, prop.position.z) - p) < gap) return false;
  return true;
}

// Up to `count` free places on walkable land, off the paths and the building sites, clear of the
// decoration, apart from each other and nearer the origin than `within`, in a loose spiral around
// `centre`.
void Scatter(std::vector<FieldPiece>& pieces, const PropSpots& spots, const char* item, Vec2 centre, int count, float spacing,
             int salt, float within = 1e9f) {
  std::vector<Vec2> taken;
  for (int i = 0; i < 200 && static_cast<int>(taken.size()) < count; ++i) {
    const float a = 2.4f * static_cast<float>(i);
    const float r = spacing * 0.6f * std::sqrt(static_cast<float>(i));
    const Vec2 p = centre + Vec2(r * std::cos(a), r * std::sin(a));
    if (Inland(p) < 2.5f || PathDistance(p) < 1.5f || OnBuildingSite(p, 1.0f) || glm::length(p) > within) continue;
    if (!ClearOf(spots.trees, p, 3.0f) || !ClearOf(spots.bushes, p, 2.2f) || !ClearOf(spots.rocks, p, 2.2f)) continue;
    bool apart = true;
    for (const Vec2& q : taken) apart = apart && glm::length(p - q) >= spacing;
    if (!apart) continue;
    taken.push_back(p);
    pieces.push_back({Look(item, static_cast<int>(Hash(i, salt) * 3.0f)), Vec3(p.x, 0.0f, p.y), 1.0f});
  }
}

}  // namespace

void BuildIslandResources(eng::Transform* root, const PropSpots& spots) {
  std::vector<FieldPiece> pieces;
  for (const PropSpot& spot : spots.forestTrees) pieces.push_back({Look("wood", spot.variant), spot.position, spot.scale});
  for (const PropSpot& spot : spots.quarryRocks) {
    // Mostly stone; one rock in four is ore, one in seven a crystal outcrop.
    const int roll = spot.variant % 28;
    const char* item = roll < 4 ? "gem" : (roll < 11 ? "iron" : "stone");
    pieces.push_back({Look(item, spot.variant / 28), spot.position, 0.8f + 0.2f * spot.scale});
  }
  Scatter(pieces, spots, "wheat", kMeadow.centre, 6, 3.2f, 71);
  Scatter(pieces, spots, "bone", kBoneYard.centre, 3, 3.0f, 73);
  // The first land's own grove and stones, for the first orders (after the rest: their ids follow).
  Scatter(pieces, spots, "wood", kFirstGrove.centre, 7, 2.7f, 75, 17.5f);
  Scatter(pieces, spots, "stone", kFirstStones.centre, 4, 2.4f, 77, 17.5f);
  const std::vector<BoxSpot> boxes = {
      {"wood", Vec3(-13.5f, 0.0f, -1.0f)},
      {"stone", Vec3(15.5f, 0.0f, 1.0f)},
  };
  PlaceFields(root, pieces, boxes, kIslandFirstId);
}

}  // namespace content::island
