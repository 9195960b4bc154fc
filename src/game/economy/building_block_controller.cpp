#include "game/economy/building_block_controller.h"

#include <algorithm>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "game/economy/order_box.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/circle_inclusion.h"
#include "game/world/harvestable_controller.h"

namespace game {

namespace {
bool Gone(const eng::Ref<HarvestableController>& ref) {
  const HarvestableController* h = ref.Get();
  return !h || h->IsToBeDestroyed() || h->IsMarkedForDestroy() || h->gameObject()->IsMarkedForDestroy();
}
}  // namespace

void BuildingBlockController::Awake() {
  loading_ = true;
  BuildingController::Awake();
}

void BuildingBlockController::Start() {
  BuildingController::Start();
  if (AreHarvestablesDepleted()) {
    // Cleared in an earlier session (the harvestables did not come back at load): settle once every
    // object of the scene has woken, still as part of the load.
    StartCoroutine(UnlockNextFrame());
    return;
  }
  loading_ = false;
  for (const auto& ref : Harvestables)
    if (HarvestableController* h = ref.Get()) {
      h->onStateChange.Add(this, &BuildingBlockController::OnHarvestableStateChange);
      subscribed_.push_back(ref);
    }
}

eng::Coroutine BuildingBlockController::UnlockNextFrame() {
  co_await eng::NextFrame();
  UpdateUnlock(false);
  loading_ = false;
}

void BuildingBlockController::OnDestroy() {
  for (const auto& ref : subscribed_)
    if (HarvestableController* h = ref.Get()) h->onStateChange.Remove(this, &BuildingBlockController::OnHarvestableStateChange);
  subscribed_.clear();
  BuildingController::OnDestroy();
}

bool BuildingBlockController::AreHarvestablesDepleted() {
  Harvestables.erase(std::remove_if(Harvestables.begin(), Harvestables.end(), Gone), Harvestables.end());
  return Harvestables.empty();
}

int BuildingBlockController::RemainingHarvestables() const {
  return static_cast<int>(std::count_if(Harvestables.begin(), Harvestables.end(), [](const auto& r) { return !Gone(r); }));
}

bool BuildingBlockController::AreAllHarvestableInCircle() const {
  if (!CircleInclusion::Current()) return true;
  for (const auto& ref : Harvestables)
    if (!Gone(ref) && !ref->IsInsideCircle()) return false;
  return true;
}

bool BuildingBlockController::IsHidden() const { return BuildingController::IsHidden() || RemainingHarvestables() > 0; }

void BuildingBlockController::OnHarvestableStateChange(bool ready) {
  if (!ready) UpdateUnlock(true);
}

void BuildingBlockController::UpdateUnlock(bool highlight) {
  UpdateLevelUnlock();
  if (!highlight) return;
  if (game::OrderBox* box = OrderBox.Get(); box && box->gameObject()->activeSelf()) HighlightSite();
}

void BuildingBlockController::HighlightSite() {
  if (CameraHighlightController* highlights = CameraHighlightController::Instance()) highlights->Highlight(this, 1.0f);
}

// The player's level plays no part in revealing the site: clearing it does (the order keeps its own
// unlock level).
void BuildingBlockController::UpdateLevelUnlock() {
  const bool cleared = AreHarvestablesDepleted();
  if (game::OrderBox* box = OrderBox.Get()) {
    if (cleared) {
      box->Refresh();
      box->ShowContextUI();
    }
    box->gameObject()->SetActive(!isMaxLevel && cleared);
  }
  UpdateLevelRenders();
  if (!cleared || wasUnlocked) return;
  wasUnlocked = true;
  // Found clear while loading: revealed in an earlier session already.
  if (!loading_) HighlightSite();
}

void BuildingBlockController::UpdateLevelRenders() {
  BuildingController::UpdateLevelRenders();
  if (RemainingHarvestables() == 0) return;
  for (const auto& render : LevelRenders)
    if (eng::GameObject* r = render.Get()) r->SetActive(false);
}

bool BuildingBlockController::CompleteUpgradeInternal() {
  if (!BuildingController::CompleteUpgradeInternal()) return false;
  // The box follows the site's rule, not the player's level.
  if (game::OrderBox* box = OrderBox.Get()) box->gameObject()->SetActive(!isMaxLevel && RemainingHarvestables() == 0);
  if (!UpgradeDialogId.empty())
    if (DialogPanelController* dialogs = DialogPanelController::Instance()) dialogs->PlayDialog(UpgradeDialogId);
  return true;
}

}  // namespace game
