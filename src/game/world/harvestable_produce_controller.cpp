#include "game/world/harvestable_produce_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/scene_cache.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/utils.h"
#include "game/world/global_inventory.h"
#include "game/world/harvester_controller.h"
#include "game/world/produce_pool.h"

namespace game {

void HarvestableProduceController::Awake() {
  rg = GetComponent<eng::Rigidbody>();
  authoredDelay_ = CollectionDelay;
  std::vector<eng::MeshRenderer*> renderers;
  gameObject()->GetComponentsInChildren(renderers, true);
  shadowCasters_.reserve(renderers.size());
  for (eng::MeshRenderer* r : renderers) shadowCasters_.push_back({r, r->shadowCastingMode});
  std::vector<eng::Renderer*> all;
  gameObject()->GetComponentsInChildren(all, true);
  renderers_.reserve(all.size());
  for (eng::Renderer* r : all) renderers_.push_back(r);
}

void HarvestableProduceController::Park() {
  parked_ = true;
  collected_ = true;
  homing_ = false;
  harvesterController.Reset();
  for (const auto& ref : renderers_)
    if (eng::Renderer* r = ref.Get()) r->SetEnabled(false);
  if (eng::Rigidbody* body = rg.Get()) {
    PhysicsOff();
    body->SetAngularVelocity(eng::Vec3(0.0f));
    // Out of the way of rays and of the camera.
    body->SetPosition(eng::Vec3(0.0f, kParkingDepth, 0.0f));
  } else {
    transform()->SetPosition(eng::Vec3(0.0f, kParkingDepth, 0.0f));
  }
}

void HarvestableProduceController::Unpark() {
  parked_ = false;
  collected_ = false;
  homing_ = false;
  CollectionDelay = authoredDelay_;
  acceleration = kStartAcceleration;
  for (const auto& ref : renderers_)
    if (eng::Renderer* r = ref.Get()) r->SetEnabled(true);
  SetShadows(true);
  if (eng::Rigidbody* body = rg.Get()) {
    body->SetDetectCollisions(true);
    body->SetUseGravity(true);
    body->SetVelocity(eng::Vec3(0.0f));
    body->SetAngularVelocity(eng::Vec3(0.0f));
  }
}

void HarvestableProduceController::Spawn(const std::string& itemId, const eng::Vec3& fromPos,
                                         HarvesterController* harvester, bool animateSpawn) {
  id = itemId;
  harvesterController = harvester;
  forInventory_ = harvester && harvester->SyncWithGlobalInventory;
  transform()->SetPosition(fromPos);
  eng::Rigidbody* body = rg.Get();
  if (body) body->SetPosition(fromPos);
  if (!animateSpawn) {
    PhysicsOff();
    SetShadows(false);
    return;
  }
  if (!body) return;
  eng::Vec3 d = eng::Random::insideUnitSphere();
  const float length = glm::length(d);
  d = length > 1e-5f ? d / length : eng::Vec3(1.0f, 0.0f, 0.0f);
  body->AddForce(eng::Vec3(5.0f * d.x, 30.0f * AnimationForceMult, 5.0f * d.z), eng::ForceMode::VelocityChange);
  body->AddTorque(eng::Random::onUnitSphere() * 100.0f, eng::ForceMode::VelocityChange);
}

void HarvestableProduceController::PhysicsOff() {
  eng::Rigidbody* body = rg.Get();
  if (!body) return;
  body->SetDetectCollisions(false);
  body->SetUseGravity(false);
  // From here on homing moves the body by hand; what is left of the toss would pull it aside.
  body->SetVelocity(eng::Vec3(0.0f));
}

void HarvestableProduceController::SetShadows(bool on) {
  for (ShadowCaster& caster : shadowCasters_)
    if (eng::MeshRenderer* r = caster.renderer.Get()) r->shadowCastingMode = on ? caster.authored : eng::ShadowCastingMode::Off;
}

void HarvestableProduceController::Select() {
  PhysicsOff();
  if (eng::Rigidbody* body = rg.Get()) body->AddTorque(eng::Random::onUnitSphere() * 10.0f, eng::ForceMode::VelocityChange);
  SetShadows(false);
}

void HarvestableProduceController::Update() {
  if (parked_) return;
  // A delay authored as exactly 0 never counts down, so such a produce never homes.
  if (homing_ || CollectionDelay <= 0.0f) return;
  CollectionDelay -= eng::Time::deltaTime;
  if (CollectionDelay > 0.0f) return;
  homing_ = true;
  if (Utils::IsVisible(transform()->position())) Select();
  else PhysicsOff();
}

void HarvestableProduceController::FixedUpdate() {
  if (homing_ && !collected_ && !parked_) MoveToHarvestCollector();
}

void HarvestableProduceController::MoveToHarvestCollector() {
  if (!harvesterController) {
    ProducePool::Release(this);
    return;
  }
  eng::Rigidbody* body = rg.Get();
  const eng::Vec3 d = GetMoveDistance();
  const float distance = glm::length(d);
  const float step = acceleration * eng::Time::fixedDeltaTime;
  const eng::Vec3 direction = distance > 0.00001f ? d / distance : eng::Vec3(0.0f);
  const eng::Vec3 from = body ? body->position() : transform()->position();
  // A move, not a teleport: drawn smoothly between the steps.
  if (body) body->MovePosition(from + direction * step);
  else transform()->SetPosition(from + direction * step);
  acceleration += kAccelerationGrowth * eng::Time::fixedDeltaTime;
  // A fast produce would jump over the arrival sphere: a step reaching the target arrives too.
  if (distance * distance < MinCollectionDistance() || step >= distance) {
    const bool visible = Utils::IsVisible(from);
    ForceCollection();
    if (visible && !SceneCache::Instance().IsAnyPanelOpen())
      if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip("pop", true);
  }
}

void HarvestableProduceController::ForceCollection() {
  // Counted once: a slow frame runs several physics steps before anything is torn down.
  if (collected_) return;
  collected_ = true;
  if (HarvesterController* harvester = harvesterController.Get()) harvester->AddStacks(this, 1);
  else ProducePool::Release(this);
}

void HarvestableProduceController::Cleanup() {
  collected_ = true;
  if (eng::Rigidbody* body = rg.Get()) {
    // Still simulated until the frame's destruction step: keep it where it is put.
    body->SetIsKinematic(true);
    eng::Destroy(body);
  }
  std::vector<eng::Collider*> colliders;
  gameObject()->GetComponents(colliders);
  for (eng::Collider* c : colliders) eng::Destroy(c);
  eng::Destroy(this);
}

void HarvestableProduceController::OnDestroy() {
  // Torn down in flight (the scene is being left): the avatar's unit is counted all the same, so a
  // resource emptied for good a moment before is not lost with its last produce.
  if (collected_ || parked_ || !forInventory_ || id.empty()) return;
  collected_ = true;
  if (GlobalInventory* inventory = GlobalInventory::Get()) inventory->AddItem(id, 1);
}

float HarvestableProduceController::MinCollectionDistance() const { return 1.0f; }

eng::Vec3 HarvestableProduceController::GetMoveDistance() const {
  const HarvesterController* harvester = harvesterController.Get();
  const eng::Vec3 target = harvester ? harvester->GetCollectPivot()->position() + eng::Vec3(0.0f, 2.0f, 0.0f) : eng::Vec3(0.0f);
  const eng::Rigidbody* body = rg.Get();
  return target - (body ? body->position() : transform()->position());
}

float HarvestablePileProduceController::MinCollectionDistance() const {
  const HarvesterController* harvester = harvesterController.Get();
  const int carried = harvester ? harvester->GetStackedObjectCount() : 0;
  return std::min(std::fabs(MoveDistanceYOffset) + 0.1f + 0.05f * static_cast<float>(carried), 10.0f);
}

eng::Vec3 HarvestablePileProduceController::GetMoveDistance() const {
  const HarvesterController* harvester = harvesterController.Get();
  const eng::Vec3 target =
      harvester ? harvester->GetStackPivot()->position() + eng::Vec3(0.0f, MoveDistanceYOffset, 0.0f) : eng::Vec3(0.0f);
  const eng::Rigidbody* body = rg.Get();
  return target - (body ? body->position() : transform()->position());
}

}  // namespace game
