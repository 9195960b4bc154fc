#include "game/world/harvester_pile_controller.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/haptics.h"
#include "game/data/vfx_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/utils.h"
#include "game/world/harvestable_controller.h"

namespace game {

namespace {
std::vector<HarvestableController*>& Scratch() {
  static std::vector<HarvestableController*> scratch;
  return scratch;
}
}  // namespace

void HarvesterPileController::Update() {
  // The same holds as the ordinary harvester, a dead character's included: its produce would die
  // with it and the stacks would be lost.
  if (!DisableAutoHarvest && !TicksHeld()) {
    const eng::Vec3 centre = GetCollectPivot()->position();
    std::vector<HarvestableController*>& found = Scratch();
    GatherHarvestables(centre, found);
    selectedHarvestables.clear();
    for (HarvestableController* h : found)
      if (h->CanHarvest()) selectedHarvestables.emplace_back(h);
    TryHarvest(centre);
  }
  MoveRing();
}

void HarvesterPileController::MoveRing() {
  if (HarvestVFX.empty()) return;
  const eng::Vec3 pivot = GetCollectPivot()->position();
  if (!VFXInstance)
    if (VFXConfig* effects = VFXConfig::Instance()) VFXInstance = effects->Spawn(HarvestVFX, pivot);
  eng::GameObject* ring = VFXInstance.Get();
  if (!ring) return;
  const eng::Vec3 target(pivot.x, kRingHeight, pivot.z);
  const float k = std::clamp(eng::Time::deltaTime * kRingFollow, 0.0f, 1.0f);
  const eng::Vec3 at = ring->transform()->position();
  ring->transform()->SetPosition(at + (target - at) * k);
  ring->transform()->localScale = eng::Vec3(HarvestRadius, 1.0f, HarvestRadius);
}

bool HarvesterPileController::Harvest(const eng::Vec3& position) {
  if (selectedHarvestables.empty()) return false;
  const bool animateSpawn = Utils::IsVisible(position);
  bool hit = false;
  bool took = false;
  for (const auto& ref : selectedHarvestables) {
    HarvestableController* h = ref.Get();
    if (!h) continue;
    hit = true;
    took = h->TryHarvest(this, animateSpawn, 1) || took;
  }
  if (hit && animateSpawn && took) {
    if (IsPlayer) eng::Haptics::Pulse(eng::HapticPulse::Light);
    if (eng::Animator* a = animator.Get(); a && !HarvestAnimationTrigger.empty()) a->SetTrigger(HarvestAnimationTrigger);
    if (!HarvestSFX.empty())
      if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(HarvestSFX, true);
  }
  if (hit) currentHarvestTime = eng::Time::timeSinceLevelLoad;
  return took;
}

void HarvesterPileController::Stack3D(eng::GameObject* model) {
  if (!model) return;
  // It stays where it arrived: the carried heap grows as the pieces land.
  model->transform()->SetParent(GetStackPivot(), true);
  stackedObjects.push_back(model);
}

}  // namespace game
