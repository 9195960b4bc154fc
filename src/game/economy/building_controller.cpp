#include "game/economy/building_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/haptics.h"
#include "engine/tween/tween.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/order_box.h"
#include "game/data/localization_service.h"
#include "game/data/vfx_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/auto_destroy.h"
#include "game/presentation/toon_material_flasher.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/presentation/hud_links.h"
#include "game/presentation/utils.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/player_level.h"

namespace game {

BuildingController::OnUpgrade& BuildingController::staticOnUpgrade() {
  static OnUpgrade event;
  return event;
}

std::string BuildingController::LevelKey() const {
  return kLevelPrefix + std::to_string(UniqueID ? UniqueID->ID() : 0u);
}

void BuildingController::Awake() {
  OrderController::Awake();
  languageToken_ = LocalizationService::onLanguageChange.Add([this] { OnLanguageChange(); });
  languageSubscribed_ = true;
  LoadSavedData();
  if (game::OrderBox* box = OrderBox.Get()) box->Init(this);
  UpdateLevelUnlock();
  LoadOngoingUpgradeIfAny();
}

void BuildingController::Start() {
  PlayerLevelXPController::Instance().onLevelUp.Add(this, &BuildingController::OnLevelUp);
  // The scene's panel manager wakes after the buildings: the first attach at creation finds none.
  if (game::OrderBox* box = OrderBox.Get(); box && CurrentBuildingUpgradeData && GetLevelCheck() >= GetBuildingUnlockLevel())
    box->ShowContextUI();
}

void BuildingController::OnDestroy() {
  if (languageSubscribed_) LocalizationService::onLanguageChange.Remove(languageToken_);
  languageSubscribed_ = false;
  if (PlayerLevelXPController::IsCreated())
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &BuildingController::OnLevelUp);
}

void BuildingController::OnLevelUp() { UpdateLevelUnlock(); }

void BuildingController::OnLanguageChange() {
  if (game::OrderBox* box = OrderBox.Get()) box->Refresh();
}

void BuildingController::Highlight() {
  if (AudioController && GameConfig) AudioController->Play2DAudioClip(GameConfig->HighlightSFX, true);
  eng::Haptics::Pulse(eng::HapticPulse::Medium);
}

void BuildingController::LoadSavedData() {
  if (CurrentBuildingUpgradeData) return;
  const DataLoader& data = DataLoader::Instance();
  Database& db = Database::Instance();
  const std::string uid = std::to_string(UniqueID ? UniqueID->ID() : 0u);
  level = db.GetData(LevelKey(), int32_t{0});
  isMaxLevel = data.GetBuildingUpgradeData(Id, level, false) == nullptr;
  isUpgradeOngoing_ = db.GetData(kOngoingPrefix + uid, false);
  upgradeEndTime_ = db.GetData(kEndTimePrefix + uid, eng::DateTime());
  CurrentBuildingUpgradeData = data.GetBuildingUpgradeData(Id, level, true);
  if (const BuildingUpgradeData* row = CurrentBuildingUpgradeData) {
    InitOrder(row->CopyOrders(), row->minPlayerLevel + AddedUnlockLevel, level, row->name);
  } else {
    eng::Log::Error("Building \"" + Id + "\" has no rows in BUILDING_UPGRADE; it stays hidden");
  }
  wasUnlocked = GetLevelCheck() >= GetBuildingUnlockLevel();
}

int BuildingController::GetBuildingUnlockLevel() const {
  return CurrentBuildingUpgradeData ? CurrentBuildingUpgradeData->unlockLevel + AddedUnlockLevel : -1;
}

int BuildingController::GetLevelCheck() const { return PlayerLevelXPController::Instance().level(); }

bool BuildingController::IsLockedOrAnimating() const {
  return isAnimating || OrderController::IsHidden() || GetLevelCheck() < GetBuildingUnlockLevel();
}

bool BuildingController::IsHidden() const { return !CurrentBuildingUpgradeData || isMaxLevel || IsLockedOrAnimating(); }

int BuildingController::GetTotalUpgradeTime() const {
  return CurrentBuildingUpgradeData ? CurrentBuildingUpgradeData->upgradeTime : 0;
}

float BuildingController::GetRemainingUpgradeTime() const {
  if (upgradeEndTime_.Ticks() == 0) return 0.0f;
  const double left = (upgradeEndTime_ - eng::DateTime::Now()).TotalSeconds();
  return left > 0.0 ? static_cast<float>(left) : 0.0f;
}

void BuildingController::SetUpgradeOngoing(bool ongoing) {
  isUpgradeOngoing_ = ongoing;
  Database::Instance().SetData(kOngoingPrefix + std::to_string(UniqueID ? UniqueID->ID() : 0u), ongoing, true);
}

void BuildingController::SetUpgradeEndTime(eng::DateTime end) {
  upgradeEndTime_ = end;
  if (UniqueID) Database::Instance().SetData(kEndTimePrefix + std::to_string(UniqueID->ID()), end, true);
}

eng::GameObject* BuildingController::Render(int index) const {
  const int n = static_cast<int>(LevelRenders.size());
  if (n == 0) return nullptr;
  return LevelRenders[static_cast<size_t>(std::clamp(index, 0, n - 1))].Get();
}

void BuildingController::UpdateLevelUnlock() {
  const int a = GetLevelCheck(), b = GetBuildingUnlockLevel();
  const bool unlocked = CurrentBuildingUpgradeData && a >= b;
  if (game::OrderBox* box = OrderBox.Get()) {
    if (unlocked) {
      box->Refresh();
      box->ShowContextUI();
    }
    box->gameObject()->SetActive(!isMaxLevel && unlocked);
  }
  UpdateLevelRenders();
  if (unlocked && !wasUnlocked) {
    // The first unlock is shown to the player; one already unlocked at load was seen before.
    wasUnlocked = true;
    if (CameraHighlightController* highlights = CameraHighlightController::Instance()) highlights->Highlight(this, 1.0f);
  }
}

void BuildingController::UpdateLevelRenders() {
  const int n = static_cast<int>(LevelRenders.size());
  if (!CurrentBuildingUpgradeData) {
    // A building without rows stays hidden.
    for (const auto& render : LevelRenders)
      if (render) render->SetActive(false);
    return;
  }
  const bool unlocked = GetLevelCheck() >= GetBuildingUnlockLevel();
  for (int i = 0; i < n; ++i) {
    eng::GameObject* render = LevelRenders[static_cast<size_t>(i)].Get();
    if (!render) continue;
    const bool on = i > 0 && ProgressiveUnlockRenders ? (isMaxLevel || (unlocked && level >= i))
                                                      : (!isMaxLevel && unlocked && i == level);
    render->SetActive(on);
  }
  if (!ProgressiveUnlockRenders && n > 0 && (isMaxLevel || level >= n))
    if (eng::GameObject* last = LevelRenders.back().Get()) last->SetActive(true);
}

void BuildingController::CheckOrderCompletion() {
  if (isUpgradeOngoing_ || !IsOrderFull() || !CanInteract()) return;
  StartUpgrade();
  UpgradeAnimation(true);
}

void BuildingController::LoadOngoingUpgradeIfAny() {
  if (isUpgradeOngoing_) {
    UpgradeAnimation(false);
    return;
  }
  // Only a real order of a level below the top starts at load (an empty one would count as full).
  const bool hasEntries = CachedCurrentOrder && !CachedCurrentOrder->empty();
  if (CurrentBuildingUpgradeData && !isMaxLevel && hasEntries && IsOrderFull() && CanInteract()) {
    StartUpgrade();
    UpgradeAnimation(true);
  }
}

void BuildingController::StartUpgrade() {
  SetUpgradeEndTime(eng::DateTime::Now().AddSeconds(GetTotalUpgradeTime()));
  SetUpgradeOngoing(true);
  eng::Haptics::Pulse(eng::HapticPulse::Heavy);
  if (AudioController && GameConfig) AudioController->Play2DAudioClip(GameConfig->ContructionSFX, true);
}

void BuildingController::UpgradeAnimation(bool justStarted) {
  eng::GameObject* from = Render(level);
  eng::GameObject* to = Render(level + 1);
  if (from && to) {
    if (justStarted) {
      isAnimating = true;
      const eng::Vec3 p = from->transform()->localPosition;
      eng::Tween::MoveLocal(from, p + eng::Vec3(0.0f, -kRenderDrop, 0.0f), kRenderMoveTime).setOnComplete([this, from, to] {
        if (from != to) from->SetActive(false);
        isAnimating = false;
      });
    } else {
      from->SetActive(false);
      to->SetActive(false);
    }
  }
  if (game::OrderBox* box = OrderBox.Get()) box->Refresh();
  PutAway(upgradeEffectSmoke);
  PutAway(upgradeEffectScaffolding);
  if (GetTotalUpgradeTime() <= 1) {
    CompleteUpgradeInternal();
    return;
  }
  // Less than a second left (or the time is up already): ready at once.
  if (GetRemainingUpgradeTime() <= 1.0f) {
    SetHighlightState(true);
    ShowDoneState();
    return;
  }
  StartConstructionEffects(justStarted);
  CheckClock();
}

void BuildingController::Update() {
  if (!isUpgradeOngoing_ || IsHighlight) return;
  clockTimer_ += eng::Time::deltaTime;
  if (clockTimer_ < kClockCheckEvery) return;
  clockTimer_ = 0.0f;
  CheckClock();
}

void BuildingController::CheckClock() {
  if (!isUpgradeOngoing_ || IsHighlight) return;
  // A clock set backwards never makes the wait longer than the upgrade itself.
  const eng::DateTime now = eng::DateTime::Now();
  const eng::DateTime latest = now.AddSeconds(GetTotalUpgradeTime());
  if (upgradeEndTime_.Ticks() > latest.Ticks()) SetUpgradeEndTime(latest);
  if (GetRemainingUpgradeTime() <= 0.0f) {
    SetHighlightState(true);  // ready for the player to complete
    ShowDoneState();
  }
}

eng::GameObject* BuildingController::SpawnAttached(const std::string& id) {
  if (!game::VFXConfig::Instance() || id.empty()) return nullptr;
  eng::GameObject* effect = game::VFXConfig::Instance()->Spawn(id, transform()->position());
  if (!effect) return nullptr;
  effect->transform()->SetParent(transform(), true);
  effect->transform()->localRotation = eng::QuatIdentity();
  return effect;
}

void BuildingController::PutAway(eng::Ref<eng::GameObject>& effect) {
  if (eng::GameObject* go = effect.Get()) {
    eng::Tween::Cancel(go);
    go->SetActive(false);  // back to its pool
  }
  effect = nullptr;
}

void BuildingController::StartConstructionEffects(bool justStarted) {
  if (GameConfig && game::VFXConfig::Instance() && !GameConfig->BuildingSmokeVFX.empty())
    upgradeEffectSmoke = game::VFXConfig::Instance()->Spawn(GameConfig->BuildingSmokeVFX, transform()->position());
  if (eng::GameObject* scaffold = GameConfig ? SpawnAttached(GameConfig->BuildingConstructionVFX) : nullptr) {
    scaffold->transform()->localPosition = eng::Vec3(0.0f, -kRenderDrop, 0.0f);
    // After the old look has sunk when the upgrade has just started; at once when resumed.
    eng::Tween::MoveLocal(scaffold, eng::Vec3(0.0f), kRenderMoveTime).setDelay(justStarted ? kRenderMoveTime : 0.0f);
    upgradeEffectScaffolding = scaffold;
  }
}

void BuildingController::ShowDoneState() {
  PutAway(upgradeEffectSmoke);
  PutAway(upgradeEffectScaffolding);
  eng::GameObject* done = GameConfig ? SpawnAttached(GameConfig->BuildingConstructionDoneVFX) : nullptr;
  if (!done) return;
  done->transform()->localPosition = eng::Vec3(0.0f);
  if (auto* flasher = done->GetComponent<ToonMaterialFlasher>()) flasher->Flash(0.0f);
  upgradeEffectScaffolding = done;
}

void BuildingController::CompleteConstruction() {
  // Only a running upgrade completes: a second tap in the same frame does nothing.
  if (!isUpgradeOngoing_) return;
  SetHighlightState(false);
  CompleteUpgradeInternal();
}

void BuildingController::ForceCompleteUpgrade() {
  if (IsUnlocked() && GetLevelCheck() >= GetBuildingUnlockLevel()) CompleteUpgradeInternal();
}

void BuildingController::CompleteUpgradeInternalVFX() {
  // The dust settles within a second, a puff of it when there was none.
  eng::GameObject* smoke = upgradeEffectSmoke.Get();
  if (!smoke && GameConfig && game::VFXConfig::Instance() && !GameConfig->BuildingSmokeVFX.empty())
    smoke = game::VFXConfig::Instance()->Spawn(GameConfig->BuildingSmokeVFX, transform()->position());
  if (smoke)
    if (auto* countdown = smoke->GetComponent<AutoDestroy>()) {
      countdown->destroyAfter = 1.0f;
      countdown->ResetAutoDestroy();
    }
  upgradeEffectSmoke = nullptr;
  // The scaffold (by now the done state) sinks away.
  if (eng::GameObject* scaffold = upgradeEffectScaffolding.Get()) {
    eng::Tween::Cancel(scaffold);
    eng::Ref<eng::GameObject> sinking = scaffold;
    eng::Tween::MoveLocal(scaffold, eng::Vec3(0.0f, -kRenderDrop, 0.0f), kRenderMoveTime).setOnComplete([sinking] {
      if (eng::GameObject* go = sinking.Get()) go->SetActive(false);
    });
  }
  upgradeEffectScaffolding = nullptr;
  if (AudioController && GameConfig) AudioController->Play2DAudioClip(GameConfig->HighlightSFX, true);
  eng::Tween::Cancel(gameObject());
  // The next look rises out of the ground.
  if (eng::GameObject* next = Render(level + 1)) {
    isAnimating = true;
    const eng::Vec3 p = next->transform()->localPosition;
    next->transform()->localPosition = eng::Vec3(p.x, p.y - kRenderDrop, p.z);
    next->SetActive(true);
    eng::Tween::MoveLocal(next, eng::Vec3(p.x, 0.0f, p.z), kRenderMoveTime).setOnComplete([this] { isAnimating = false; });
  }
}

bool BuildingController::CompleteUpgradeInternal() {
  if (isMaxLevel || !UniqueID || !CurrentBuildingUpgradeData) return false;
  CompleteUpgradeInternalVFX();
  SetUpgradeOngoing(false);
  SetUpgradeEndTime(eng::DateTime());
  const BuildingUpgradeData& finished = *CurrentBuildingUpgradeData;
  if (finished.xp > 0) {
    PlayerLevelXPController& levels = PlayerLevelXPController::Instance();
    levels.BurstXPIconsFromWorld(BurstOrigin(), kXPBurstTime);
    levels.AddXP(finished.xp);
  }
  BurstRewards(finished);
  ++level;
  Database::Instance().SetData(LevelKey(), int32_t{level}, true);
  const DataLoader& data = DataLoader::Instance();
  CurrentBuildingUpgradeData = data.GetBuildingUpgradeData(Id, level, true);
  isMaxLevel = data.GetBuildingUpgradeData(Id, level, false) == nullptr;
  if (!isMaxLevel)
    OverrideOrder(CurrentBuildingUpgradeData->CopyOrders(), CurrentBuildingUpgradeData->minPlayerLevel + AddedUnlockLevel,
                  level);
  PlayerData::Save();
  if (game::OrderBox* box = OrderBox.Get()) {
    box->Refresh();
    box->ShowContextUI();
    box->gameObject()->SetActive(!isMaxLevel && GetLevelCheck() >= GetBuildingUnlockLevel());
  }
  UpdateLevelRenders();
  onUpgrade.Invoke(this);
  staticOnUpgrade().Invoke(this);
  if (!UpgradeDialogId.empty())
    if (DialogPanelController* dialogs = DialogPanelController::Instance()) dialogs->PlayDialog(UpgradeDialogId);
  return true;
}

eng::Vec3 BuildingController::BurstOrigin() const {
  if (const game::OrderBox* box = OrderBox.Get()) return box->transform()->position();
  return transform()->position();
}

void BuildingController::BurstRewards(const BuildingUpgradeData& finished) const {
  InventoryController& inventory = InventoryController::Instance();
  InventoryIconLink* hud = HudLinks::Inventory();
  for (const RewardMap& reward : finished.rewards) {
    inventory.AddItem(reward.id, reward.amount);
    const ItemData* item = DataLoader::Instance().GetItemData(reward.id);
    if (!hud || !item) continue;
    // The icons fly into the HUD's counter when the item has one there, and fade where they burst otherwise.
    eng::Transform* target = item->showOnHUD ? hud->ItemIconTarget(reward.id) : nullptr;
    Utils::BurstIconsFromWorld(item->image, BurstOrigin(), hud->IconParent(), target, std::clamp(reward.amount, 0, kMaxRewardIcons),
                               kRewardBurstTime, 1.0f, "");
  }
}

}  // namespace game
