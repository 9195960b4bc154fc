// HarvestablePileController: a regenerating pile of goods whose visible heap shrinks with its
// stacks and whose tint tells whether it stands inside the land circle. Produce leaves it
// scattered around and above the heap.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "game/world/harvestable_regen_controller.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class HarvestablePileController : public HarvestableRegenController {
 public:
  // Pieces of the heap; the last one keeps its authored state whatever the stacks.
  std::vector<eng::Ref<eng::GameObject>> PileRenders;
  eng::Ref<eng::GameObject> InCircleVFX;
  eng::Color InCircleColor = eng::Color(1.0f, 1.0f, 1.0f, 1.0f);
  eng::Color OutOfCircleColor = eng::Color(0.6f, 0.6f, 0.6f, 1.0f);
  eng::MaterialPropertyBlock MaterialPropertyBlock;

  bool TryHarvest(HarvesterController* harvester, bool animateSpawn, int count,
                  const std::function<void(ProduceList)>& callback = {}) override;
  void SetReady(bool ready, bool animate) override;
  eng::Vec3 ProduceSpawnPosition() const override;
  void Regenerate() override;
  void UpdatePileRenders();

  void Awake() override;

 private:
  void Tint(const eng::Color& color);
  std::vector<eng::Ref<eng::MeshRenderer>> readyRenderers_;
};

}  // namespace game
