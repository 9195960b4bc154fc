// HarvesterPileController: a harvester that takes from every ready harvestable around its collect
// pivot at once, shows its reach as a ring on the ground that trails the pivot, and keeps arriving
// produce where it lands on its stack pivot (a heap) instead of in a grid.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/world/harvester_controller.h"

namespace game {

class HarvesterPileController : public HarvesterController {
 public:
  static constexpr float kRingHeight = 0.2f;
  static constexpr float kRingFollow = 20.0f;  // share of the way to the pivot per second

  eng::Ref<eng::GameObject> VFXInstance;
  std::vector<eng::Ref<HarvestableController>> selectedHarvestables;

  bool Harvest(const eng::Vec3& position) override;
  void Stack3D(eng::GameObject* model) override;
  void Update() override;

 private:
  void MoveRing();
};

}  // namespace game
