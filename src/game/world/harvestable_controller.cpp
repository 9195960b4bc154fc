#include "game/world/harvestable_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/core/database.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/vfx_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/object_shake.h"
#include "game/presentation/toon_material_flasher.h"
#include "game/presentation/utils.h"
#include "game/world/circle_inclusion.h"
#include "game/world/harvestable_produce_controller.h"
#include "game/world/produce_pool.h"
#include "game/worldui/context_ui_attacher.h"

namespace game {

namespace {

// The produce of the stack being spawned: handed to callbacks, reused by every spawn.
std::vector<HarvestableProduceController*>& SpawnScratch() {
  static std::vector<HarvestableProduceController*> scratch;
  return scratch;
}

void Unlist(HarvestableController::Registry& registry, const std::string& id, const HarvestableController* which) {
  auto it = registry.find(id);
  if (it == registry.end()) return;
  auto& list = it->second;
  // Order is kept: the closest-harvestable search breaks ties by it.
  for (auto entry = list.begin(); entry != list.end(); ++entry)
    if (*entry == which) {
      list.erase(entry);
      return;
    }
}

void PlayEffect(const std::string& vfx, const std::string& sfx, const eng::Vec3& at) {
  if (!vfx.empty())
    if (VFXConfig* effects = VFXConfig::Instance()) effects->Spawn(vfx, at);
  if (!sfx.empty())
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(sfx, true);
}

}  // namespace

HarvestableController::Registry& HarvestableController::HarvestableControllers() {
  static Registry registry;
  return registry;
}

HarvestableController::Registry& HarvestableController::InCircleHarvestableControllers() {
  static Registry registry;
  return registry;
}

std::string HarvestableController::SaveKey() const {
  return SAVE_KEY_PREFIX + std::to_string(UniqueID ? UniqueID->ID() : 0u);
}

void HarvestableController::Awake() {
  if (DestroyIfDepleted && UniqueID && Database::Instance().GetData(SaveKey(), false)) {
    isToBeDestroyed_ = true;
    eng::Destroy(gameObject());
    return;
  }
  itemData = DataLoader::Instance().GetItemData(Id);
  if (!itemData) eng::Log::Warning("Harvestable '" + gameObject()->name + "': no item \"" + Id + "\", it yields no produce", this);
  HarvestableControllers()[Id].push_back(this);
  InCircleHarvestableControllers().try_emplace(Id);
  registered_ = true;

  gameConfig = GameConfig::Instance();
  contextUIAttacher = GetComponent<ContextUIAttacher>();
  currentStacks = HarvestStacks;
  transform()->SetLocalEulerAngles(eng::Vec3(0.0f, eng::Random::Range(0.0f, 360.0f), 0.0f));
  if (eng::GameObject* render = ReadyRender.Get()) initialRenderReadyScale = render->transform()->localScale;
}

void HarvestableController::Start() {
  CircleInclusion* circle = CircleInclusion::Current();
  if (!circle) {
    // No land circle in the scene: everything stands inside it and is ready at once.
    isInsideCircle_ = true;
    firstSetReady = true;
    SetReady(true, false);
    return;
  }
  SetReady(SetReadyAwake, false);
  if (isInsideCircle_ || isToBeDestroyed_) return;
  circleToken_ = circle->AddToDelegate(this, [this](float radius) { OnCircleChange(radius); });
  // Included by the first call, made before the token existed to leave with.
  if (isInsideCircle_) Unsubscribe();
}

void HarvestableController::OnCircleChange(float /*radius*/) {
  const CircleInclusion* circle = CircleInclusion::Current();
  const bool inside = circle ? circle->IsInsideHealed(transform()->position(), 0.0f) : true;
  if (inside != isInsideCircle_) {
    isInsideCircle_ = inside;
    // One emptied before the circle reached it (SetReadyAwake) shows its depleted look, not a
    // ready look it cannot be harvested from.
    SetReady(currentStacks > 0, firstSetReady);
    Unsubscribe();
  }
  firstSetReady = true;
}

void HarvestableController::Unsubscribe() {
  if (!circleToken_) return;
  if (CircleInclusion* circle = CircleInclusion::Current()) circle->RemoveFromDelegate(circleToken_);
  circleToken_ = 0;
}

bool HarvestableController::CanHarvest() const {
  const eng::GameObject* render = ReadyRender.Get();
  return render && render->activeSelf() && currentStacks > 0;
}

float HarvestableController::GetStackPerc() const {
  return HarvestStacks > 0 ? static_cast<float>(currentStacks) / static_cast<float>(HarvestStacks) : 0.0f;
}

void HarvestableController::SetReady(bool ready, bool animate) {
  if (!ready && currentStacks <= 0 && DestroyIfDepleted) {
    DestroyForGood();
    return;
  }
  SetRendersAndCollider(ready);
  onStateChange.Invoke(ready);
  if (isInsideCircle_ && ready && !Id.empty()) JoinInCircleRegistry();
  if (animate) PopRender(ready);
}

void HarvestableController::SetRendersAndCollider(bool ready) {
  const bool shown = SetReadyAwake || isInsideCircle_;
  if (eng::GameObject* r = ReadyRender.Get()) r->SetActive(ready);
  if (eng::GameObject* r = DepletedRender.Get()) r->SetActive(!ready && shown);
  if (eng::GameObject* r = OutOfCircleRender.Get()) r->SetActive(!ready && !shown);
  // Out of the circle it blocks movement and the line of fire; depleted inside it does not.
  if (eng::Collider* c = Collider.Get()) c->SetEnabled(ready || !shown);
}

void HarvestableController::JoinInCircleRegistry() {
  if (inCircleListed_) return;
  auto it = InCircleHarvestableControllers().find(Id);
  if (it == InCircleHarvestableControllers().end()) return;
  it->second.push_back(this);
  inCircleListed_ = true;
}

void HarvestableController::PopRender(bool ready) {
  eng::GameObject* render = ReadyRender.Get();
  if (!render) return;
  eng::Tween::Cancel(render, true);
  const eng::Vec3 target = ready ? initialRenderReadyScale : eng::Vec3(0.0f);
  const eng::Vec3 at = transform()->position();
  if (!Utils::IsVisible(at)) {
    render->transform()->localScale = target;
    return;
  }
  if (ready) render->transform()->localScale = eng::Vec3(0.0f);
  eng::Ref<eng::GameObject> ref = render;
  eng::Tween::Scale(render, target, kPopTime).setEase(eng::Ease::OutBack).setOnComplete([ref, target] {
    if (eng::GameObject* r = ref.Get()) r->transform()->localScale = target;
  });
  if (ready && gameConfig) PlayEffect(gameConfig->HighlightVFX, gameConfig->HighlightSFX, at);
}

void HarvestableController::DestroyForGood() {
  if (UniqueID) Database::Instance().SetData(SaveKey(), true, true);
  else eng::Log::Warning("Harvestable '" + gameObject()->name + "' has no UniqueID: its depletion is not saved", this);
  eng::Destroy(gameObject());
  isToBeDestroyed_ = true;
  onStateChange.Invoke(false);
}

bool HarvestableController::TryHarvest(HarvesterController* harvester, bool animateSpawn, int count,
                                       const std::function<void(ProduceList)>& callback) {
  if (!CanHarvest()) return false;
  count = std::min(count, currentStacks);
  bool took = false;
  for (int i = 0; i < count; ++i) {
    if (--currentHits > 0) continue;
    --currentStacks;
    currentHits = HitsToHarvest;
    ProduceList produce = SpawnProduce(harvester, animateSpawn);
    if (callback) callback(produce);
    took = true;
  }
  currentStacks = std::max(0, currentStacks);

  const eng::Vec3 at = transform()->position();
  const bool visible = Utils::IsVisible(at);
  if (visible) PlayEffect(HarvestVFX, HarvestSFX, at);
  if (currentStacks > 0) {
    if (ContextUIAttacher* attacher = contextUIAttacher.Get()) attacher->AttachContextUI();
    if (visible) AnimateHarvest();
    return took;
  }
  PlayEffect(OnDepleteVFX, OnDepleteSFX, at);
  SetReady(false, false);
  if (ContextUIAttacher* attacher = contextUIAttacher.Get()) attacher->DeattachContextUI();
  return took;
}

HarvestableController::ProduceList HarvestableController::SpawnProduce(HarvesterController* harvester, bool animateSpawn) {
  auto& spawned = SpawnScratch();
  spawned.clear();
  if (!itemData || SpawnProducePerHarvest <= 0) return spawned;
  for (int i = 0; i < SpawnProducePerHarvest; ++i) {
    const eng::Vec3 p = ProduceSpawnPosition();
    HarvestableProduceController* produce = ProducePool::Take(itemData->producePrefab, p);
    if (!produce) continue;  // the pool has logged the missing template
    produce->Spawn(Id, p + eng::Vec3(0.0f, 2.0f, 0.0f), harvester, animateSpawn);
    spawned.push_back(produce);
  }
  return spawned;
}

eng::Vec3 HarvestableController::ProduceSpawnPosition() const { return transform()->position(); }

void HarvestableController::AnimateHarvest() {
  eng::GameObject* render = ReadyRender.Get();
  if (!render) return;
  auto* flasher = render->GetComponent<ToonMaterialFlasher>();
  if (!flasher) {
    flasher = render->AddComponent<ToonMaterialFlasher>();
    flasher->AutoDestroyWhenFinished = false;
  }
  flasher->Flash(0.0f);
  eng::Tween::Cancel(render, true);
  const eng::Vec3 s = render->transform()->localScale;
  render->transform()->localScale = eng::Vec3(s.x, kSquash * s.y, s.z);
  eng::Ref<eng::GameObject> ref = render;
  eng::Tween::ScaleY(render, s.y, kSquashTime).setEase(eng::Ease::OutBack).setOnComplete([ref, s] {
    if (eng::GameObject* r = ref.Get()) r->transform()->localScale = s;
  });
  if (ObjectShake* shake = objectShake.Get()) shake->Shake();
}

HarvestableController* HarvestableController::GetClosestHarvestable(const eng::Vec3& position, std::string_view id,
                                                                    bool inCircle) {
  Registry& registry = inCircle ? InCircleHarvestableControllers() : HarvestableControllers();
  Registry::iterator it;
  if (id.empty()) {
    if (registry.empty()) return nullptr;
    it = registry.begin();
    std::advance(it, eng::Random::Range(0, static_cast<int>(registry.size())));
  } else {
    it = registry.find(id);
    if (it == registry.end()) return nullptr;
  }
  HarvestableController* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& entry : it->second) {
    HarvestableController* h = entry.Get();
    if (!h || h->isToBeDestroyed_ || h->IsWorkerTarget || !h->CanHarvest()) continue;
    const float d = glm::length(h->transform()->position() - position);
    if (!best || d < bestDistance) {
      best = h;
      bestDistance = d;
    }
  }
  return best;
}

void HarvestableController::OnDestroy() {
  Unsubscribe();
  if (!registered_) return;
  registered_ = false;
  Unlist(HarvestableControllers(), Id, this);
  if (inCircleListed_) Unlist(InCircleHarvestableControllers(), Id, this);
}

}  // namespace game
