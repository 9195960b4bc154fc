#include "game/economy/npc_worker_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/economy/stack_box.h"
#include "game/economy/worker_employer.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/utils.h"
#include "game/world/harvestable_controller.h"
#include "game/world/harvester_controller.h"
#include "game/world/npc_controller.h"

namespace game {

namespace {
eng::Vec3 GroundOffset(const eng::Vec3& from, const eng::Vec3& to) { return {to.x - from.x, 0.0f, to.z - from.z}; }
float LengthSq(const eng::Vec3& v) { return v.x * v.x + v.z * v.z; }
constexpr float kStallProgress = 0.25f;  // units a walk must gain to count as getting closer
}  // namespace

void NPCWorkerController::Awake() {
  HighlightableObject::Awake();
  npc_ = gameObject()->GetComponent<NPCController>();
  harvester_ = gameObject()->GetComponent<HarvesterController>();
  if (HarvesterController* harvester = harvester_.Get()) harvester->onStackAdded.Add(this, &NPCWorkerController::OnStackAdded);
  SetState(State::Idle);
}

void NPCWorkerController::OnDestroy() {
  ReleaseTarget();
  if (BuildingsSlotController::IsCreated()) BuildingsSlotController::Instance().UnregisterInstantiatedWorker(this);
}

void NPCWorkerController::Init(WorkerEmployer* employer, WorkerRef workerInstance, int index) {
  if (workerInstance_) return;
  employer_ = employer;
  employerOwner_ = employer ? employer->EmployerComponent() : nullptr;
  workerInstance_ = std::move(workerInstance);
  index_ = index;
  workerData_ = workerInstance_ ? DataLoader::Instance().GetWorkerData(workerInstance_->id) : nullptr;
  if (workerData_) {
    if (NPCController* npc = npc_.Get()) npc->MovementSpeed = workerData_->movementSpeed;
    maxHarvestCarry = std::max(1, workerData_->harvestCarry);
    if (HarvesterController* harvester = harvester_.Get()) harvester->HarvestSpeed = workerData_->harvestSpeed;
  } else {
    eng::Log::Error("NPCWorkerController: no WORKERS row for worker type \"" +
                        (workerInstance_ ? workerInstance_->id : std::string()) + "\"; the template's values stay",
                    gameObject());
  }
  BuildingsSlotController::Instance().RegisterInstantiatedWorker(this);
}

WorkerEmployer* NPCWorkerController::Employer() const { return employerOwner_ ? employer_ : nullptr; }
HarvestableController* NPCWorkerController::Target() const { return harvestable_.Get(); }
NPCController* NPCWorkerController::Locomotion() const { return npc_.Get(); }
HarvesterController* NPCWorkerController::Harvester() const { return harvester_.Get(); }

eng::Vec3 NPCWorkerController::GetIdlePosition() const {
  const WorkerEmployer* employer = Employer();
  const StackBox* box = employer ? employer->WorkerStackBox() : nullptr;
  const eng::GameObject* pivot = box ? box->WorkerIdlePivot.Get() : nullptr;
  const HarvesterController* harvester = harvester_.Get();
  if (!pivot || !harvester) return transform()->position();
  const eng::Transform* t = pivot->transform();
  return t->position() + harvester->HarvestRadius * static_cast<float>(index_) * t->forward();
}

void NPCWorkerController::ReleaseTarget() {
  if (HarvestableController* target = harvestable_.Get()) target->IsWorkerTarget = false;
}

void NPCWorkerController::SetState(State state) {
  if (NPCController* npc = npc_.Get()) npc->Stop(true);
  if (state == currentState_) return;
  currentState_ = state;
  if (NPCController* npc = npc_.Get())
    if (eng::Animator* animator = npc->Animator.Get()) animator->gameObject()->SetActive(true);
  if (state == State::Idle) ReleaseTarget();
  waitedForProduce_ = 0.0f;
  stallTime_ = 0.0f;
  bestDistance_ = -1.0f;
}

bool NPCWorkerController::Held() const {
  const WorkerEmployer* employer = Employer();
  if (!employer || employer->WorkersHeld()) return true;
  if (const HighlightLink* highlight = SceneLinks::Highlight(); highlight && highlight->IsAnimating()) return true;
  if (const LandCircleLink* circle = SceneLinks::LandCircle(); circle && circle->IsAnimating()) return true;
  return false;
}

void NPCWorkerController::FixedUpdate() {
  if (!npc_ || !harvester_) return;
  if (Held()) {
    npc_->Stop(true);
    return;
  }
  switch (currentState_) {
    case State::Idle: StepIdle(); break;
    case State::GotoHarvest: StepGotoHarvest(); break;
    case State::Harvest: StepHarvest(); break;
    case State::GotoDropHarvest: StepGotoDrop(); break;
  }
}

void NPCWorkerController::WalkTowards(const eng::Vec3& offset) { npc_->SetMovementDir(offset, false); }

bool NPCWorkerController::Stalled(float distanceSq) {
  const float distance = std::sqrt(distanceSq);
  if (bestDistance_ < 0.0f || distance < bestDistance_ - kStallProgress) {
    bestDistance_ = distance;
    stallTime_ = 0.0f;
    return false;
  }
  stallTime_ += eng::Time::fixedDeltaTime;
  return stallTime_ >= kStallTimeout;
}

void NPCWorkerController::StepIdle() {
  const WorkerEmployer* employer = Employer();
  const BuildingUpgradeData* row = employer->WorkerRow();
  const StackBox* box = employer->WorkerStackBox();
  const eng::Vec3 position = transform()->position();
  if (row && box && box->CurrentStack < box->MaxSize) {
    ReleaseTarget();
    harvestable_ = nullptr;
    if (HarvestableController* found = HarvestableController::GetClosestHarvestable(position, row->harvestId, true)) {
      harvestable_ = found;
      found->IsWorkerTarget = true;
      SetState(State::GotoHarvest);
      return;
    }
  }
  const eng::Vec3 d = GroundOffset(position, GetIdlePosition());
  if (LengthSq(d) < 2.0f * eng::Time::fixedDeltaTime * npc_->MovementSpeed) npc_->Stop(true);
  else WalkTowards(d);
}

void NPCWorkerController::StepGotoHarvest() {
  HarvestableController* target = harvestable_.Get();
  if (!target || !target->CanHarvest()) {
    SetState(State::Idle);
    return;
  }
  const eng::Vec3 d = GroundOffset(transform()->position(), target->transform()->position());
  const float r = harvester_->HarvestRadius;
  const float distanceSq = LengthSq(d);
  if (distanceSq < 3.0f * r * r) {
    SetState(State::Harvest);
    return;
  }
  if (Stalled(distanceSq)) {
    SetState(State::Idle);  // releases the target for a worker that can reach it
    return;
  }
  WalkTowards(d);  // every step: a push off the line is corrected at once
}

void NPCWorkerController::StepHarvest() {
  if (currentHarvestCarry >= maxHarvestCarry) {
    // The load is on the way; a hit that spawned nothing would keep us here for ever.
    waitedForProduce_ += eng::Time::fixedDeltaTime;
    if (waitedForProduce_ >= kNoProduceTimeout) {
      ReleaseTarget();
      harvestable_ = nullptr;
      SetState(State::GotoDropHarvest);
    }
    return;
  }
  HarvestableController* target = harvestable_.Get();
  if (!target || !target->CanHarvest()) {
    SetState(State::Idle);
    return;
  }
  if (harvester_->TryHarvest(target->transform()->position())) {
    ++currentHarvestCarry;
    waitedForProduce_ = 0.0f;
  }
}

void NPCWorkerController::OnStackAdded(const std::string& produceId, int amount) {
  (void)produceId;
  realCarryAmount += amount;
  waitedForProduce_ = 0.0f;
  if (realCarryAmount < maxHarvestCarry) return;
  ReleaseTarget();
  harvestable_ = nullptr;
  SetState(State::GotoDropHarvest);
}

void NPCWorkerController::StepGotoDrop() {
  StackBox* box = Employer()->WorkerStackBox();
  if (!box) {
    SetState(State::Idle);
    return;
  }
  const eng::Vec3 d = GroundOffset(transform()->position(), box->transform()->position());
  const float r = harvester_->HarvestRadius;
  const float distanceSq = LengthSq(d);
  // A box we cannot get close to still takes the load: it is the building's own.
  if (distanceSq < 2.0f * r * r || Stalled(distanceSq)) {
    currentHarvestCarry = 0;
    realCarryAmount = 0;
    harvester_->DropHarvestsToBox(box);
    SetState(State::Idle);
    return;
  }
  WalkTowards(d);
}

void NPCWorkerController::Highlight() {
  HighlightableObject::Highlight();
  NPCController* npc = npc_.Get();
  eng::Animator* animator = npc ? npc->Animator.Get() : nullptr;
  if (animator) animator->SetBool("Scared", false);
  if (!Utils::IsVisible(transform()->position())) return;
  if (npc) npc->Stop(true);
  if (animator && !SelectAnimationTrigger.empty()) animator->SetTrigger(SelectAnimationTrigger);
  if (GameConfig && AudioController && !GameConfig->HelloSFX.empty())
    AudioController->Play2DAudioClip(GameConfig->HelloSFX, true);
}

}  // namespace game
