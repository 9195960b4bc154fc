// Workers stranded out on the island, one for each of the first three harvesting buildings: a
// lumberjack among the forest's trees, a miner at the quarry's edge and a farmer in the meadow.
// Each cowers where it stands until the growing land reaches it, then joins its building.
#pragma once

#include <cstdint>

namespace eng {
class Component;
class Transform;
}  // namespace eng

namespace content::island {

// Their UniqueIDs ("included_" keys), one after the other (the paddock has 0x49400001).
inline constexpr uint32_t kFirstStrandedId = 0x49400101u;
inline constexpr int kStrandedCount = 3;

void BuildStrandedWorkers(eng::Transform* world, eng::Component* lumberCamp, eng::Component* quarry, eng::Component* farm);

}  // namespace content::island
