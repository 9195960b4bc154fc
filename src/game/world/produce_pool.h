// ProducePool: the flying produce of the scene, reused. A harvest takes a produce object of the
// item's template (PrefabConfig id) from the pool, and a collected one goes back, hidden, instead
// of being destroyed, so steady harvesting creates no objects and allocates nothing.
//
//   HarvestableProduceController* p = ProducePool::Take(item->producePrefab, position);
//   ProducePool::Release(p);  // where the game would destroy it
//
// Pooled objects stay active while they wait (see HarvestableProduceController::Park). They belong
// to the scene they were made in and go with it; the pool then forgets them.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace game {

class HarvestableProduceController;

class ProducePool {
 public:
  // An active produce object of the template at `position`: a pooled one, or a new one when the
  // pool holds none. Null, with an error logged, when the template is unknown or carries no
  // produce component.
  static HarvestableProduceController* Take(std::string_view templateId, const eng::Vec3& position);
  // Back to the pool (hidden and parked) when it came from the pool; otherwise destroyed.
  static void Release(HarvestableProduceController* produce);
  // Pooled objects waiting (live ones only).
  static int FreeCount(std::string_view templateId);
};

}  // namespace game
