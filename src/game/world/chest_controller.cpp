#include "game/world/chest_controller.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/haptics.h"
#include "engine/tween/tween.h"
#include "game/core/database.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/auto_destroy.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/utils.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/circle_inclusion.h"
#include "game/world/harvestable_produce_controller.h"
#include "game/world/harvester_controller.h"
#include "game/world/player_controller.h"
#include "game/world/player_level.h"
#include "game/world/produce_pool.h"
#include "game/world/tutorial_object_indicator_controller.h"

namespace game {

namespace {

// The current avatar's harvester, looked up when each piece flies, so a respawned or mounted
// avatar still gets the chest's contents.
HarvesterController* AvatarHarvester() {
  PlayerController* avatar = PlayerController::Instance();
  return avatar ? avatar->GetComponent<HarvesterController>() : nullptr;
}

void PlaySuccess() {
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip("success", true);
}

}  // namespace

std::string ChestController::SaveKey() const {
  const game::UniqueID* uid = UniqueID.Get();
  return kRewardedPrefix + std::to_string(uid ? uid->ID() : 0u);
}

void ChestController::AddReward(const std::string& itemId, int count) {
  if (count <= 0) return;
  SpawnItems[itemId] += count;
}

int ChestController::GetTotalRewardAmount() const {
  int total = 0;
  for (const auto& [id, n] : SpawnItems) total += n;
  return total;
}

void ChestController::Awake() {
  if (!UniqueID) UniqueID = GetComponent<game::UniqueID>();
  if (RewardOneTime && Database::Instance().GetData(SaveKey(), false)) {
    eng::Destroy(gameObject());
    return;
  }
  for (const auto& go : ActiveWhenRewarded)
    if (go) go->SetActive(false);
  if (!AutoDestroy) AutoDestroy = GetComponent<game::AutoDestroy>();
  timer = static_cast<float>(eng::Time::timeSinceLevelLoad);
  Rewarded = false;
  for (const GuaranteedResource& r : GuaranteedResources) AddReward(r.itemId, r.amount);
}

void ChestController::Start() {
  CircleInclusion* circle = CircleInclusion::Current();
  if (!circle || circle->IsInsideHealed(transform()->position(), 0.0f)) {
    SetInCircle(true);
    return;
  }
  SetInCircle(false);
  circleToken_ = circle->AddToDelegate(this, [this](float) {
    CircleInclusion* now = CircleInclusion::Current();
    if (inCircle_ || (now && !now->IsInsideHealed(transform()->position(), 0.0f))) return;
    if (now) now->RemoveFromDelegate(circleToken_);
    SetInCircle(true);
  });
}

void ChestController::SetInCircle(bool active) {
  inCircle_ = active;
  if (eng::Animator* animator = Animator.Get()) animator->SetEnabled(active);
  for (const auto& go : ActiveWhenInCircle)
    if (go) go->SetActive(active);
}

void ChestController::OnTriggerStay(eng::Collider* other) {
  if (Rewarded || !other || !inCircle_) return;
  eng::Rigidbody* body = other->attachedRigidbody();
  eng::GameObject* go = body ? body->gameObject() : other->gameObject();
  if (!go->GetComponent<PlayerController>()) return;
  if (eng::Time::timeSinceLevelLoad - timer <= kClosedAtLoadSeconds) return;
  if (const HighlightLink* highlight = SceneLinks::Highlight(); highlight && highlight->IsAnimating()) return;
  eng::Haptics::Pulse(eng::HapticPulse::Medium);
  Reward(HighlightOnTrigger);
}

float ChestController::Reward(bool highlight) {
  if (Rewarded) return 0.0f;
  if (RewardOneTime) Database::Instance().SetData(SaveKey(), true, true);
  const int total = GetTotalRewardAmount();
  const float rewardTime = static_cast<float>(total) * kSpawnInterval;
  Rewarded = true;
  if (auto* pointer = TutorialObjectIndicatorController::Instance()) pointer->ClearLookAtObject(gameObject());
  if (eng::Animator* animator = Animator.Get()) animator->SetTrigger(SelectAnimTrigger);
  PlaySuccess();
  for (const auto& go : ActiveWhenRewarded)
    if (go) go->SetActive(true);
  if (total <= 0) {
    // Nothing to fly: the experience is still paid before the chest goes.
    PayXP(transform()->position());
    eng::Destroy(gameObject());
    return rewardTime;
  }
  eng::Tween::DelayedCall(gameObject(), OpenAnimDelay, [this] { Open(); });
  // Shown while it opens; a chest without a HighlightableObject is simply not presented.
  if (highlight)
    if (CameraHighlightController* highlights = CameraHighlightController::Instance()) highlights->Highlight(gameObject(), 1.0f);
  return rewardTime;
}

void ChestController::Open() {
  if (eng::Animator* animator = Animator.Get()) animator->SetTrigger(OpenAnimTrigger);
  PlaySuccess();
  const eng::Vec3 from = SpawnPivot ? SpawnPivot->position() : transform()->position();
  const DataLoader& data = DataLoader::Instance();
  int k = 0;
  for (const auto& [id, n] : SpawnItems) {
    const ItemData* item = data.GetItemData(id);
    for (int i = 0; i < n; ++i, ++k) {
      if (!item) continue;  // a data error, reported by the data check
      eng::Tween::DelayedCall(gameObject(), static_cast<float>(k) * kSpawnInterval, [item, from] {
        HarvesterController* harvester = AvatarHarvester();
        if (!harvester) return;
        HarvestableProduceController* produce = ProducePool::Take(item->producePrefab, from);
        if (!produce) return;
        produce->Spawn(item->id, from + eng::Vec3(0.0f, eng::Random::Range(1.0f, 6.0f), 0.0f), harvester, true);
      });
    }
  }
  if (RewardXP > 0) {
    const eng::Vec3 at = transform()->position();
    const float rewardTime = static_cast<float>(k) * kSpawnInterval;
    eng::Tween::DelayedCall(gameObject(), rewardTime, [this, at] { PayXP(at); });
  }
  for (const auto& go : DestroyWhenRewarded)
    if (go) eng::Destroy(go.Get());
  if (game::AutoDestroy* countdown = AutoDestroy.Get()) countdown->ResetAutoDestroy();
}

void ChestController::PayXP(const eng::Vec3& at) {
  if (RewardXP <= 0) return;
  PlayerLevelXPController& levels = PlayerLevelXPController::Instance();
  levels.AddXP(RewardXP);
  if (Utils::IsVisible(at)) levels.BurstXPIconsFromWorld(at, 0.5f);
}

}  // namespace game
