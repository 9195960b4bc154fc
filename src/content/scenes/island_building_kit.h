// What the island's buildings are made of: the site a building stands on (its root, facing its
// order box), the order box, a look per level (a child with its own solid collider, so a hidden
// look blocks nobody) and the pieces the looks share: cabins with gable roofs, log and stone
// piles, fences, flags, stakes round a cleared site. All toon primitives.
#pragma once

#include <cstdint>

#include "content/scenes/island_layout.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/primitives.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {
class OrderBox;
}

namespace content::island::kit {

inline constexpr eng::Color kPlank = eng::Color::Hex(0xB07A4F), kDark = eng::Color::Hex(0x6B4226),
                            kStone = eng::Color::Hex(0xB8B2A7), kStoneDark = eng::Color::Hex(0x8D8A8F),
                            kRoof = eng::Color::Hex(0xC0504D), kCanvas = eng::Color::Hex(0xEADBC0),
                            kGold = eng::Color::Hex(0xE9C46A), kLog = eng::Color::Hex(0x9A6A43),
                            kLogEnd = eng::Color::Hex(0xE3C08D), kDirt = eng::Color::Hex(0xB89A72),
                            kThatch = eng::Color::Hex(0xD9B25F), kIron = eng::Color::Hex(0x5E6A73),
                            kTeal = eng::Color::Hex(0x2A9D8F), kWheat = eng::Color::Hex(0xE8C55A);

// A part at a local position and scale (and rotation), as everywhere on the island.
eng::GameObject* P(eng::PrimitiveType type, eng::Transform* parent, const eng::Vec3& at, const eng::Vec3& scale,
                   const eng::Color& color, const eng::Vec3& euler = eng::Vec3(0.0f));

// The building's root object on its site: at the site's centre, its front (local -z) turned
// towards the order box, but never more than 60 degrees away from the camera, which looks from
// the south. Carries the building's UniqueID.
eng::GameObject* BuildingRoot(eng::Transform* world, const char* name, const Site& site, uint32_t uniqueId);

// The delivery pad of a building, at `at` on the ground, with the building's panel over it:
// "building_info", or "building_info_harvest" for a building that employs workers. The building
// attaches the panel once it is revealed.
inline constexpr const char* kBuildingPanel = "building_info";
inline constexpr const char* kHarvestBuildingPanel = "building_info_harvest";
game::OrderBox* OrderBoxAt(eng::Transform* world, eng::Vec2 at, const char* panelId = kBuildingPanel);

// A look of the building: an empty child (inactive until the building shows it) with a solid box
// collider of `solid` size standing on the ground (none when its height is 0: a bare site).
eng::GameObject* NewLook(eng::Transform* building, const char* name, const eng::Vec3& solid);

// A cleared, staked-out square of `size`, with a signpost carrying an emblem of `emblem` colour:
// what a building looks like before its first upgrade.
void StakedSite(eng::Transform* t, float size, const eng::Color& emblem);
// A cabin of walls `w` x `d`, `h` high, with a gable roof along x; its door faces -z.
void Cabin(eng::Transform* t, const eng::Vec3& at, float w, float d, float h, const eng::Color& walls,
           const eng::Color& roof);
// n logs stacked in a pyramid, lying along x.
void Logs(eng::Transform* t, const eng::Vec3& at, int n);
// n cut stone blocks, stacked.
void Blocks(eng::Transform* t, const eng::Vec3& at, int n, const eng::Color& color);
// A fence of posts and two rails from a to b.
void Fence(eng::Transform* t, const eng::Vec3& a, const eng::Vec3& b);
// A pole `h` high with a pennant.
void Flag(eng::Transform* t, const eng::Vec3& at, float h, const eng::Color& color);

}  // namespace content::island::kit
