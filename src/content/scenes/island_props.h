// The island's dressing: trees, rocks, bushes, the jetty at the landing and the camp in the
// clearing, each of toon primitives with a static collider where the avatar could bump into it.
//
// Trees and rocks come in two kinds of place: free decoration scattered over the island, and the
// spots of the forest and the quarry, which BuildIslandResources (island_resources.cpp) fills.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content::island {

enum class TreeKind { Pine, Round, Palm };

struct PropSpot {
  eng::Vec3 position;
  float yaw;    // degrees
  float scale;  // about 1
  int variant;  // picks colours and shapes
};

struct PropSpots {
  std::vector<PropSpot> forestTrees;  // inside the forest zone
  std::vector<PropSpot> quarryRocks;  // inside the quarry zone
  std::vector<PropSpot> trees;        // elsewhere on the island
  std::vector<PropSpot> palms;        // along the beaches
  std::vector<PropSpot> rocks;
  std::vector<PropSpot> bushes;
  std::vector<PropSpot> ridgePines;   // on the ridge's crest, out of reach
};

// Where everything goes: the same spots every time.
const PropSpots& Spots();

// One of each, under `parent`, at the spot. The object's origin is on the ground at its foot.
eng::GameObject* DecorTree(eng::Transform* parent, const PropSpot& spot, TreeKind kind);
eng::GameObject* DecorRock(eng::Transform* parent, const PropSpot& spot);
eng::GameObject* DecorBush(eng::Transform* parent, const PropSpot& spot);

// The free decoration, the jetty and the camp (not the forest or the quarry).
void BuildProps(eng::Transform* root);

// The forest's trees and the quarry's rocks (island_resources.cpp).
void BuildIslandResources(eng::Transform* root, const PropSpots& spots);

}  // namespace content::island
