#include "game/world/harvestable_pile_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_property.h"

namespace game {

void HarvestablePileController::Awake() {
  MaterialPropertyBlock = eng::MaterialPropertyBlock();
  if (eng::GameObject* render = ReadyRender.Get()) {
    std::vector<eng::MeshRenderer*> renderers;
    render->GetComponentsInChildren(renderers, true);
    for (eng::MeshRenderer* r : renderers) readyRenderers_.push_back(r);
  }
  // Tinted once now, so that the renderers hold their override storage before the land grows
  // over the pile (the tint at that moment then allocates nothing).
  Tint(OutOfCircleColor);
  HarvestableRegenController::Awake();
  if (!IsToBeDestroyed()) UpdatePileRenders();
}

bool HarvestablePileController::TryHarvest(HarvesterController* harvester, bool animateSpawn, int count,
                                           const std::function<void(ProduceList)>& callback) {
  const bool took = HarvestableRegenController::TryHarvest(harvester, animateSpawn, count, callback);
  if (took) UpdatePileRenders();
  return took;
}

void HarvestablePileController::Regenerate() {
  HarvestableRegenController::Regenerate();
  UpdatePileRenders();
}

void HarvestablePileController::SetReady(bool ready, bool animate) {
  HarvestableRegenController::SetReady(ready, animate);
  if (!ready || IsToBeDestroyed()) return;
  if (eng::GameObject* vfx = InCircleVFX.Get()) vfx->SetActive(IsInsideCircle());
  Tint(IsInsideCircle() ? InCircleColor : OutOfCircleColor);
}

void HarvestablePileController::Tint(const eng::Color& color) {
  MaterialPropertyBlock.SetColor(eng::ShaderProperty::Color, color);
  for (const auto& ref : readyRenderers_)
    if (eng::MeshRenderer* r = ref.Get()) r->SetPropertyBlock(MaterialPropertyBlock);
}

eng::Vec3 HarvestablePileController::ProduceSpawnPosition() const {
  return transform()->position() + 2.0f * (eng::Random::insideUnitSphere() + eng::Vec3(0.0f, 1.0f, 0.0f));
}

void HarvestablePileController::UpdatePileRenders() {
  const int n = static_cast<int>(PileRenders.size());
  const float left = HarvestStacks > 0 ? static_cast<float>(currentStacks) / static_cast<float>(HarvestStacks) : 0.0f;
  for (int i = 0; i + 1 < n; ++i)
    if (eng::GameObject* piece = PileRenders[static_cast<size_t>(i)].Get())
      piece->SetActive(static_cast<float>(i) / static_cast<float>(n) < left);
}

}  // namespace game
