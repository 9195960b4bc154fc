// UniqueID: the stable 32-bit id of a placed base-world object, part of its save keys
// ("harvest_" + id, "b_level_" + id, ...). Ids are given when a level is authored and stored
// with the scene, so they stay the same between builds; 0 is never a valid id.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "engine/core/component.h"
#include "engine/core/random.h"

namespace game {

class UniqueID : public eng::Component {
 public:
  uint32_t ID() const { return _id; }
  // Only while the game runs; an authoring tool gets a warning and no change.
  void SetSpecificID(uint32_t id);

  // The allocator for newly placed objects (authoring tools and scene builders).
  // RandomUInt draws a in [0, 2^30) then b in [0, 4) and returns (a << 2) | b, covering all
  // 32 bits. GetFreeID draws until the value is neither 0 nor in usedIDs; it does not record it.
  static uint32_t RandomUInt();
  static uint32_t GetFreeID();

  static inline std::unordered_set<uint32_t> usedIDs;
  static eng::Rng random;

 private:
  uint32_t _id = 0;
};

}  // namespace game
