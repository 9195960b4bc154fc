#include "game/world/harvester_controller.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/haptics.h"
#include "game/combat/hp_controller.h"
#include "game/core/scene_cache.h"
#include "game/data/game_config.h"
#include "game/data/vfx_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/utils.h"
#include "game/world/global_inventory.h"
#include "game/world/harvestable_controller.h"
#include "game/world/harvestable_produce_controller.h"
#include "game/world/produce_pool.h"
#include "game/world/stack_box_target.h"
#include "game/world/stack_model_pool.h"

namespace game {

namespace {

// Query results of the tick in progress, reused by every harvester.
std::vector<eng::Collider*>& ColliderScratch() {
  static std::vector<eng::Collider*> scratch;
  return scratch;
}
std::vector<HarvestableController*>& HarvestableScratch() {
  static std::vector<HarvestableController*> scratch;
  return scratch;
}

void LightPulse() {
  eng::Haptics::Pulse(eng::HapticPulse::Light);  // Haptics follows the player's vibration setting itself
}

void PlaySound(const std::string& id) {
  if (id.empty()) return;
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(id, true);
}

}  // namespace

eng::Event<HarvesterController*>& HarvesterController::onPositiveHit() {
  static eng::Event<HarvesterController*> event;
  return event;
}

void HarvesterController::Start() {
  gameConfig = GameConfig::Instance();
  hpController = GetComponent<HPController>();
  animator = GetComponent<eng::Animator>();
  if (!animator) animator = gameObject()->GetComponentInChildren<eng::Animator>();
  if (SyncWithGlobalInventory) RefreshFromInventory();
  if (Display3dStack && !StackPivot) eng::Log::Warning("Harvester shows its load but has no StackPivot", this);
  started_ = true;
}

void HarvesterController::RefreshFromInventory() {
  if (GlobalInventory* inventory = GlobalInventory::Get()) collectedHarvestProduce = inventory->Items();
  else eng::Log::Error("Harvester is synchronised but the game has no global inventory", this);
}

eng::Transform* HarvesterController::GetCollectPivot() const {
  eng::Transform* pivot = CollectPivot.Get();
  return pivot ? pivot : transform();
}

eng::Transform* HarvesterController::GetStackPivot() const {
  eng::Transform* pivot = StackPivot.Get();
  return pivot ? pivot : transform();
}

bool HarvesterController::TicksHeld() const {
  if (const HighlightLink* highlight = SceneLinks::Highlight(); highlight && highlight->IsAnimating()) return true;
  if (const LandCircleLink* circle = SceneLinks::LandCircle(); circle && circle->IsAnimating()) return true;
  const HPController* health = hpController.Get();
  return health && health->IsDead();
}

void HarvesterController::Update() {
  if (DisableAutoHarvest || TicksHeld()) return;
  TryHarvest(transform()->position());
}

bool HarvesterController::TryHarvest(const eng::Vec3& position) {
  if (!(HarvestSpeed > 0.0f)) return false;
  if (eng::Time::timeSinceLevelLoad - currentHarvestTime <= 1.0 / HarvestSpeed) return false;
  return Harvest(position);
}

void HarvesterController::GatherHarvestables(const eng::Vec3& centre, std::vector<HarvestableController*>& found) const {
  found.clear();
  const uint32_t mask = gameConfig ? gameConfig->HarvestableLayer : 0u;
  std::vector<eng::Collider*>& colliders = ColliderScratch();
  eng::Physics::OverlapSphere(centre, HarvestRadius, colliders, mask);
  for (eng::Collider* c : colliders) {
    auto* h = c->gameObject()->GetComponentInParent<HarvestableController>();
    // A harvestable with several colliders in reach is still hit once.
    if (h && std::find(found.begin(), found.end(), h) == found.end()) found.push_back(h);
  }
}

bool HarvesterController::Harvest(const eng::Vec3& position) {
  std::vector<HarvestableController*>& found = HarvestableScratch();
  GatherHarvestables(position, found);
  if (found.empty()) return false;
  const bool animateSpawn = Utils::IsVisible(position);
  bool took = false;
  for (HarvestableController* h : found) took = h->TryHarvest(this, animateSpawn, 1) || took;
  if (animateSpawn && took && !SceneCache::Instance().IsAnyPanelOpen()) TickFeedback();
  currentHarvestTime = eng::Time::timeSinceLevelLoad;
  if (!took) return false;
  onPositiveHit().Invoke(this);
  return true;
}

void HarvesterController::TickFeedback() {
  if (!HarvestVFX.empty()) {
    const eng::GameObject* pivot = Pivot.Get();
    const eng::Vec3 base = pivot ? pivot->transform()->position() : transform()->position();
    const float h = base.y + 2.0f;
    if (VFXConfig* effects = VFXConfig::Instance()) {
      if (eng::GameObject* effect = effects->Spawn(HarvestVFX, base + eng::Vec3(0.0f, h, 0.0f))) {
        effect->transform()->localScale = eng::Vec3(HarvestRadius);
        // Followed by this harvester (LateUpdate) rather than by an anchor component: a pooled
        // effect sheds its anchor each time it ends, and adding one per tick would allocate.
        effect_ = effect;
        effectOffset_ = eng::Vec3(0.0f, h, 0.0f);
      }
    }
    if (IsPlayer) LightPulse();
  }
  if (eng::Animator* a = animator.Get(); a && !HarvestAnimationTrigger.empty()) a->SetTrigger(HarvestAnimationTrigger);
  PlaySound(HarvestSFX);
}

void HarvesterController::LateUpdate() {
  eng::GameObject* effect = effect_.Get();
  if (!effect) return;
  if (!effect->activeSelf()) {
    effect_.Reset();
    return;
  }
  effect->transform()->SetPosition(transform()->position() + effectOffset_);
}

void HarvesterController::OnDestroy() {
  // The effect goes with the harvester it rides on.
  if (eng::GameObject* effect = effect_.Get(); effect && effect->activeSelf()) eng::Destroy(effect);
}

void HarvesterController::AddStacks(const std::string& produceId, int amount) {
  collectedHarvestProduce[produceId] += amount;
  if (SyncWithGlobalInventory)
    if (GlobalInventory* inventory = GlobalInventory::Get()) inventory->AddItem(produceId, amount);
  onStackAdded.Invoke(produceId, amount);
}

void HarvesterController::AddStacks(HarvestableProduceController* produce, int amount) {
  AddStacks(produce->id, amount);
  const bool shown = Display3dStack && !produce->ForceDestroyOnCollection &&
                     static_cast<int>(stackedObjects.size()) < MaxStackedModels;
  if (!shown) {
    ProducePool::Release(produce);
    return;
  }
  // A pooled model of the same item takes the produce's place, and the produce goes back to its pool.
  const eng::Transform* at = produce->transform();
  eng::GameObject* model =
      produce->PoolKey() ? StackModelPool::Take(*produce->PoolKey(), at->position(), at->rotation()) : nullptr;
  if (model) {
    ProducePool::Release(produce);
  } else {
    model = produce->gameObject();
    produce->Cleanup();
  }
  Stack3D(model);
}

void HarvesterController::Stack3D(eng::GameObject* model) {
  if (!model) return;
  eng::Transform* t = model->transform();
  t->SetParent(GetStackPivot(), false);
  t->localPosition = eng::Vec3(-static_cast<float>(stackX), static_cast<float>(stackY), 0.0f);
  t->localRotation = eng::QuatIdentity();
  if (++stackX >= std::max(1, stackColumn)) {
    stackX = 0;
    ++stackY;
  }
  stackedObjects.push_back(model);
}

bool HarvesterController::Has(const std::string& produceId, int amount) const {
  if (SyncWithGlobalInventory) {
    const GlobalInventory* inventory = GlobalInventory::Get();
    return inventory && inventory->HasAmount(produceId, 1);
  }
  return collectedHarvestProduce.Get(produceId, 0) >= amount;
}

int HarvesterController::RemoveStacks(const std::string& produceId, int amount) {
  for (int i = 0; i < amount && !stackedObjects.empty(); ++i) {
    if (eng::GameObject* top = stackedObjects.back().Get()) StackModelPool::Release(top);
    stackedObjects.pop_back();
    if (--stackX < 0 && stackY > 0) {
      stackX = std::max(1, stackColumn) - 1;
      --stackY;
    }
  }
  stackX = std::max(0, stackX);
  if (SyncWithGlobalInventory) {
    GlobalInventory* inventory = GlobalInventory::Get();
    const int taken = inventory ? inventory->RemoveItems(produceId, amount) : 0;
    RefreshFromInventory();
    return taken;
  }
  int32_t* held = collectedHarvestProduce.Find(produceId);
  if (!held) return 0;
  if (amount < *held) {
    *held -= amount;
    return amount;
  }
  const int taken = *held;
  *held = 0;
  return taken;
}

void HarvesterController::DropHarvestsToBox(StackBoxTarget* stackbox) {
  if (!stackbox || collectedHarvestProduce.empty()) return;
  const bool animate = Utils::IsVisible(transform()->position());
  size_t bottom = 0;  // carried models are handed over from the bottom of the stack
  for (const auto& [produceId, count] : collectedHarvestProduce) {
    if (count <= 0) continue;
    for (int i = 0; i < count; ++i) {
      eng::GameObject* model = nullptr;
      while (!model && bottom < stackedObjects.size()) model = stackedObjects[bottom++].Get();
      stackbox->Add3DStack(model, produceId, animate);
      if (stackbox->IsMax()) break;
    }
    if (stackbox->IsMax()) break;
  }
  stackedObjects.erase(stackedObjects.begin(), stackedObjects.begin() + static_cast<std::ptrdiff_t>(bottom));
  if (animate) PlaySound("pop");
  // What did not fit is lost.
  collectedHarvestProduce.clear();
  if (SyncWithGlobalInventory)
    if (GlobalInventory* inventory = GlobalInventory::Get()) inventory->Clear();
  Cleanup3DStack();
}

void HarvesterController::Cleanup3DStack() {
  for (const auto& model : stackedObjects)
    if (eng::GameObject* m = model.Get()) StackModelPool::Release(m);
  stackedObjects.clear();
  stackX = 0;
  stackY = 0;
}

}  // namespace game
