#include "game/baseui/building_info_context_ui.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/baseui/construction_timer.h"
#include "game/baseui/inventory_hud.h"
#include "game/baseui/item_component.h"
#include "game/baseui/order_component.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/localization_service.h"
#include "game/economy/building_controller.h"
#include "game/economy/free_skip_allowance.h"
#include "game/economy/order_box.h"
#include "game/presentation/centred_row.h"
#include "game/services/services.h"
#include "game/world/player_controller.h"
#include "game/world/player_level.h"

namespace game {

// ---- set-up and release ------------------------------------------------------------------------

void BuildingInfoContextUI::Awake() {
  // Once per panel: a pooled panel set up again for another building keeps one listener a button.
  if (eng::Button* b = ConstructionCompleteButton.Get()) b->onClick.Add(this, &BuildingInfoContextUI::OnConstructionComplete);
  if (eng::Button* b = ConstructionSkipButtonRV.Get()) b->onClick.Add(this, &BuildingInfoContextUI::OnConstructionSkipRV);
  if (eng::Button* b = ConstructionSkipButtonFree.Get()) b->onClick.Add(this, &BuildingInfoContextUI::OnConstructionSkipFree);
  LocalizationService::onLanguageChange.Add(this, &BuildingInfoContextUI::OnLanguageChange);
}

void BuildingInfoContextUI::OnDestroy() {
  Unsubscribe();
  LocalizationService::onLanguageChange.Remove(this, &BuildingInfoContextUI::OnLanguageChange);
}

void BuildingInfoContextUI::Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) {
  Unsubscribe();
  GameConfig = GameConfig::Instance();
  ContextUI::Setup(attachedObject, pivotObject, entry);
  BuildingController = nullptr;
  OrderBox = nullptr;
  if (attachedObject) {
    if (game::OrderBox* box = attachedObject->GetComponent<game::OrderBox>()) {
      OrderBox = box;
      BuildingController = dynamic_cast<game::BuildingController*>(box->OrderController.Get());
    } else if (auto* building = attachedObject->GetComponent<game::BuildingController>()) {
      BuildingController = building;
      OrderBox = building->OrderBox.Get();
    }
  }
  ResetShownValues();
  game::BuildingController* b = BuildingController.Get();
  rewardedPlacement_ = std::string(kRewardedPlacementPrefix) + (b ? b->OrderName : std::string());
  Subscribe();
  if (b) OnHighlightStateChange(b);
  BuildOrder();
  RefreshOrder(nullptr);
  RefreshUI();
}

void BuildingInfoContextUI::Cleanup() {
  Unsubscribe();
  ContextUI::Cleanup();
}

void BuildingInfoContextUI::Subscribe() {
  game::BuildingController* b = BuildingController.Get();
  if (!b) return;
  b->onUpgrade.Add(this, &BuildingInfoContextUI::OnUpgrade);
  b->onOrderOverride.Add(this, &BuildingInfoContextUI::OnOrderOverride);
  b->onOrderUpdate.Add(this, &BuildingInfoContextUI::OnOrderUpdate);
  b->onHighlightStateChange.Add(this, &BuildingInfoContextUI::OnHighlightStateChange);
  subscribedTo_ = b;
}

void BuildingInfoContextUI::Unsubscribe() {
  if (game::BuildingController* b = subscribedTo_.Get()) {
    b->onUpgrade.Remove(this, &BuildingInfoContextUI::OnUpgrade);
    b->onOrderOverride.Remove(this, &BuildingInfoContextUI::OnOrderOverride);
    b->onOrderUpdate.Remove(this, &BuildingInfoContextUI::OnOrderUpdate);
    b->onHighlightStateChange.Remove(this, &BuildingInfoContextUI::OnHighlightStateChange);
  }
  subscribedTo_ = nullptr;
}

void BuildingInfoContextUI::ResetShownValues() {
  constructionDescriptionLoca.clear();
  shownName_.clear();
  shownLevel_ = -1;
  shownLockedLevel_ = -1;
  shownSeconds_ = -1;
  shownSkipsLeft_ = -1;
  recountSkips_ = true;
  skipOfferState_ = -1;
  shownActivation_ = -1.0f;
  shownProgress_ = -1.0f;
}

void BuildingInfoContextUI::OnLanguageChange() {
  // The texts are written only when what they show changes: forget them so they are written anew.
  const bool open = IsVisible();
  ResetShownValues();
  if (open && IsOrderBoxValid()) {
    RefreshOrder(nullptr);
    RefreshUI();
  }
}

// ---- events of the building -------------------------------------------------------------------

void BuildingInfoContextUI::OnHighlightStateChange(game::OrderController*) {
  const game::BuildingController* b = BuildingController.Get();
  Show(HighlightContainer.Get(), b && b->IsHighlight);
}

void BuildingInfoContextUI::OnUpgrade(game::BuildingController*) { RefreshUI(); }

void BuildingInfoContextUI::OnOrderOverride(game::OrderController*) {
  if (const game::BuildingController* b = BuildingController.Get())
    rewardedPlacement_ = std::string(kRewardedPlacementPrefix) + b->OrderName;
  BuildOrder();
}

void BuildingInfoContextUI::OnOrderUpdate(game::OrderController*, game::Order* order) { RefreshOrder(order); }

void BuildingInfoContextUI::OnConstructionComplete() {
  if (game::BuildingController* b = BuildingController.Get()) b->CompleteConstruction();
}

void BuildingInfoContextUI::OnConstructionSkipRVComplete() { OnConstructionComplete(); }

void BuildingInfoContextUI::OnConstructionSkipFree() {
  const game::BuildingController* b = BuildingController.Get();
  if (!b || !b->isUpgradeOngoing() || b->GetRemainingUpgradeTime() <= 0.0f) return;
  if (!FreeSkipAllowance::TryUse()) return;
  OnConstructionSkipRVComplete();
}

void BuildingInfoContextUI::OnConstructionSkipRV() {
  // The video may end after this panel was handed to another building: complete the one asked for.
  eng::Ref<game::BuildingController> building = BuildingController;
  Services::Ads().ShowRewardedVideo(rewardedPlacement_, [building](bool completed) {
    if (game::BuildingController* b = building.Get(); b && completed) b->CompleteConstruction();
  });
}

// ---- queries ------------------------------------------------------------------------------------

bool BuildingInfoContextUI::IsOrderBoxValid() const {
  const game::OrderBox* box = OrderBox.Get();
  return box && box->OrderController && BuildingController;
}

bool BuildingInfoContextUI::IsHidden() const {
  const game::BuildingController* b = BuildingController.Get();
  return !b || b->IsHidden();
}

bool BuildingInfoContextUI::IsLevelUnlocked() const {
  const game::BuildingController* b = BuildingController.Get();
  return b && b->IsUnlocked();
}

bool BuildingInfoContextUI::IsMaxLevel() const {
  const game::BuildingController* b = BuildingController.Get();
  return !b || b->isMaxLevel;
}

bool BuildingInfoContextUI::IsPlayerNearby() const {
  const PlayerController* player = PlayerController::Instance();
  const eng::Transform* target = cachedPivotTransform.Get();
  if (!player || !target || !GameConfig) return false;
  const eng::Vec3 a = player->transform()->position();
  const eng::Vec3 p = target->position();
  const float dx = a.x - p.x, dz = a.z - p.z;
  return dx * dx + dz * dz < GameConfig->OrderContextUIProxDistanceSqr;
}

// ---- building the rows --------------------------------------------------------------------------

void BuildingInfoContextUI::BuildOrder() {
  for (const auto& row : OrderComponents)
    if (row) eng::Destroy(row->gameObject());
  for (const auto& item : RewardItemComponents)
    if (item) eng::Destroy(item->gameObject());
  OrderComponents.clear();
  orderEntryIndices_.clear();
  RewardItemComponents.clear();

  const game::BuildingController* b = BuildingController.Get();
  eng::GameObject* parent = OrderComponentParent.Get();
  if (!b || !parent) return;
  if (const OrderList* order = b->CachedCurrentOrder.get(); order && OrderComponentPrefab) {
    for (size_t i = 0; i < order->size(); ++i) {
      const game::Order& entry = (*order)[i];
      if (entry.IsFilled()) continue;
      eng::GameObject* go = eng::Instantiate(*OrderComponentPrefab, parent->transform());
      OrderComponent* row = go ? go->GetComponent<OrderComponent>() : nullptr;
      if (!row) {
        if (go) eng::Destroy(go);
        continue;
      }
      row->Init(entry);
      OrderComponents.emplace_back(row);
      orderEntryIndices_.push_back(i);
    }
  }
  if (eng::GameObject* arrow = ArrowContainer.Get()) arrow->transform()->SetAsLastSibling();
  if (eng::GameObject* xp = XPUpgradeContainer.Get()) xp->transform()->SetAsLastSibling();
  if (const BuildingUpgradeData* row = b->CurrentBuildingUpgradeData; row && ItemComponentPrefab) {
    for (const RewardMap& reward : row->rewards) {
      eng::GameObject* go = eng::Instantiate(*ItemComponentPrefab, parent->transform());
      ItemComponent* item = go ? go->GetComponent<ItemComponent>() : nullptr;
      if (!item) {
        if (go) eng::Destroy(go);
        continue;
      }
      go->transform()->SetAsLastSibling();
      item->Init(reward.id, reward.amount);
      RewardItemComponents.emplace_back(item);
    }
  }
  UpdateLevelLabel(*b);
  ArrangeOrderRow();
}

void BuildingInfoContextUI::RefreshOrder(const game::Order* animateOrder) {
  const game::BuildingController* b = BuildingController.Get();
  if (!b) return;
  const OrderList* order = b->CachedCurrentOrder.get();
  const bool unlocked = b->IsUnlocked();
  bool removed = false;
  if (unlocked && order) {
    for (size_t i = OrderComponents.size(); i-- > 0;) {
      OrderComponent* row = OrderComponents[i].Get();
      const size_t index = orderEntryIndices_[i];
      if (!row || index >= order->size() || (*order)[index].IsFilled()) {
        if (row) eng::Destroy(row->gameObject());
        OrderComponents.erase(OrderComponents.begin() + static_cast<std::ptrdiff_t>(i));
        orderEntryIndices_.erase(orderEntryIndices_.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        continue;
      }
      row->Order = (*order)[index];
      row->Refresh();
      if (animateOrder && animateOrder->itemId == row->Order.itemId) row->PunchScale();
    }
  }
  Show(OrderComponentParent.Get(), unlocked && !OrderComponents.empty());
  UpdateLevelLabel(*b);
  if (eng::Text* name = OrderName.Get(); name && b->OrderName != shownName_) {
    shownName_ = b->OrderName;
    name->text = DataLoader::Instance().GetLocalized(shownName_);
  }
  if (removed) ArrangeOrderRow();
}

void BuildingInfoContextUI::UpdateLevelLabel(const game::BuildingController& b) {
  if (eng::Text* level = OrderLevel.Get(); level && b.OrderLevel != shownLevel_) {
    shownLevel_ = b.OrderLevel;
    level->text = std::to_string(b.OrderLevel);
  }
  Show(OrderLevelContainer.Get(), b.OrderLevel > 0);
}

void BuildingInfoContextUI::ArrangeOrderRow() {
  eng::GameObject* parent = OrderComponentParent.Get();
  if (CentredRow* row = parent ? parent->GetComponent<CentredRow>() : nullptr) row->Arrange();
}

void BuildingInfoContextUI::RefreshUI() {
  skipOfferState_ = -1;
  Show(ConstructionSkipButtonRV.Get(), false);
  Show(ConstructionSkipButtonFree.Get(), false);
  const game::BuildingController* b = BuildingController.Get();
  if (!b) return;
  if (b->isMaxLevel) {
    Show(OrderComponentParent.Get(), false);
    return;
  }
  const BuildingUpgradeData* row = b->CurrentBuildingUpgradeData;
  const bool xp = row && row->xp > 0 && !PlayerLevelXPController::Instance().isMax();
  Show(XPUpgradeContainer.Get(), xp);
  if (eng::Text* text = XPUpgradeText.Get(); text && xp) text->text = "+" + std::to_string(row->xp);
  Show(ArrowContainer.Get(), xp || !RewardItemComponents.empty());
  Show(ConstructionContainer.Get(), b->isUpgradeOngoing());
  ArrangeOrderRow();
}

// ---- every frame --------------------------------------------------------------------------------

void BuildingInfoContextUI::Show(eng::GameObject* go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

void BuildingInfoContextUI::Show(eng::Component* c, bool active) {
  if (c) Show(c->gameObject(), active);
}

void BuildingInfoContextUI::SetContainerVisibility(bool active) { Show(Container.Get(), active); }

void BuildingInfoContextUI::SetSlider(eng::Slider* slider, float value, float& shown) {
  // A bar moved by less than a pixel's worth is left alone, so its mesh is not rebuilt for nothing.
  if (!slider || std::fabs(value - shown) < 0.002f) return;
  shown = value;
  slider->SetValueWithoutNotify(value);
}

void BuildingInfoContextUI::KeepOnScreen() {
  const eng::RectTransform* card = OverlapRectTransformCheck.Get();
  if (!card) return;
  const eng::Rect r = card->screenRect();
  const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
  const float margin = kEdgeMargin * w;
  float dx = 0.0f, dy = 0.0f;
  if (r.width > w - 2.0f * margin) dx = 0.5f * w - r.center().x;
  else if (r.xMin() < margin) dx = margin - r.xMin();
  else if (r.xMax() > w - margin) dx = w - margin - r.xMax();
  if (r.yMax() > h * (1.0f - kTopStrip)) dy = h * (1.0f - kTopStrip) - r.yMax();
  if (r.yMin() + dy < margin) dy = margin - r.yMin();
  // The inventory column down the left: a card beside it moves right, clear of its counters,
  // and goes past the right edge only when the band beside the column is narrower than the card.
  eng::Rect column;
  if (const InventoryHUD* hud = InventoryHUD::Instance(); hud && hud->ShownScreenRect(column)) {
    const bool besideVertically = r.yMin() + dy < column.yMax() && column.yMin() < r.yMax() + dy;
    const float clear = column.xMax() + margin;
    if (besideVertically && r.xMin() + dx < clear) dx = clear - r.xMin();
  }
  if (dx == 0.0f && dy == 0.0f) return;
  transform()->SetPosition(transform()->position() + eng::Vec3(dx, dy, 0.0f));
}

void BuildingInfoContextUI::UpdateContextUI() {
  ContextUI::UpdateContextUI();
  // Its object gone, the panel has just been destroyed: nothing of the building is read.
  if (!IsAttached() || IsMarkedForDestroy()) return;
  if (!IsOrderBoxValid()) {
    SetContainerVisibility(false);
    return;
  }
  if (IsVisible()) KeepOnScreen();
  const bool h = IsHidden();
  const bool show = !h && IsPlayerNearby();
  const eng::GameObject* container = Container.Get();
  if (container && container->activeSelf() != show) {
    SetContainerVisibility(show);
    if (!show) {
      SubUpdateContextUI();
      return;
    }
    RefreshUI();
    RefreshOrder(nullptr);
    UpdatePositioning();  // it opens over its building, not where it last closed
    KeepOnScreen();
  } else if (!show) {
    SubUpdateContextUI();
    return;
  }

  game::BuildingController* b = BuildingController.Get();
  game::OrderBox* box = OrderBox.Get();
  const float activation = box->GetActivationPerc();
  // Only while the avatar waits in the box, and only when there is a wait to show: with none set
  // the fraction is always 1 and the bar would tell nothing.
  const bool waiting = !h && !b->isUpgradeOngoing() && !b->isMaxLevel && activation > FLT_MIN &&
                       box->currentSinkResourceActivationDelay > FLT_MIN && GameConfig &&
                       GameConfig->SinkResourcesActivationDelay > 0.0f;
  if (eng::Slider* bar = ActivationBar.Get()) {
    Show(bar, waiting);
    if (waiting) SetSlider(bar, activation, shownActivation_);
  }
  box->UpdateFillContainer();
  UpdateUnlockedContainer();
  UpdateOrderUnlockedContainer();
  UpdateConstructionContainer();
  SubUpdateContextUI();
}

void BuildingInfoContextUI::UpdateUnlockedContainer() {
  const bool unlocked = IsLevelUnlocked();
  const bool max = IsMaxLevel();
  Show(UnlockedContainer.Get(), unlocked && !max);
  // The order waits for a higher player level: say which (levels are shown counted from 1).
  const game::BuildingController* b = BuildingController.Get();
  const bool locked = b && !unlocked && !max && !b->isUpgradeOngoing();
  Show(OrderLockedContainer.Get(), locked);
  if (eng::Text* text = OrderLockedText.Get(); text && locked && b->OrderUnlockLevel != shownLockedLevel_) {
    shownLockedLevel_ = b->OrderUnlockLevel;
    text->text = DataLoader::Instance().GetLocalized(kLockedKey, {static_cast<long long>(b->OrderUnlockLevel + 1)});
  }
}

void BuildingInfoContextUI::UpdateOrderUnlockedContainer() {
  const game::BuildingController* b = BuildingController.Get();
  Show(OrderComponentParent.Get(), b && IsLevelUnlocked() && !b->isMaxLevel && !b->isUpgradeOngoing());
}

void BuildingInfoContextUI::UpdateSkipOffers(bool offered) {
  int state = 0;
  if (offered) {
    // Counted again once a shown second or when a skip was used anywhere, not every frame.
    if (recountSkips_ || skipGeneration_ != FreeSkipAllowance::Generation()) {
      recountSkips_ = false;
      skipGeneration_ = FreeSkipAllowance::Generation();
      const int left = FreeSkipAllowance::Remaining();
      if (eng::Text* count = ConstructionSkipFreeCountText.Get(); count && left != shownSkipsLeft_)
        count->text = DataLoader::Instance().GetLocalized(kSkipsLeftKey, {static_cast<long long>(left)});
      shownSkipsLeft_ = left;
    }
    if (shownSkipsLeft_ > 0) state = 1;
    else if (Services::Ads().IsRewardedVideoAvailable(rewardedPlacement_)) state = 2;
  }
  if (state == skipOfferState_) return;
  skipOfferState_ = state;
  Show(ConstructionSkipButtonFree.Get(), state == 1);
  Show(ConstructionSkipButtonRV.Get(), state == 2);
}

void BuildingInfoContextUI::UpdateConstructionContainer() {
  const game::BuildingController* b = BuildingController.Get();
  const bool ongoing = b && b->isUpgradeOngoing();
  if (ongoing) {
    const float r = b->GetRemainingUpgradeTime();
    const bool done = r <= 0.0f;
    const bool skippable = r > kSkipAbove && !done;
    Show(ConstructionButtonContainer.Get(), done || r > kSkipAbove);
    Show(ConstructionCompleteButton.Get(), done);
    Show(ConstructionProgressContainer.Get(), r > 0.0f);
    const char* key = kCompleteKey;
    if (!done) {
      const float total = static_cast<float>(b->GetTotalUpgradeTime());
      SetSlider(ConstructionProgress.Get(), total > 0.0f ? std::clamp(1.0f - r / total, 0.0f, 1.0f) : 1.0f, shownProgress_);
      const int64_t n = ConstructionTimer::RoundHalfEven(r);
      const bool shortTimer = r < ConstructionTimer::kShortBelow;
      if (n != shownSeconds_ || shortTimer != shownShortTimer_) {
        shownSeconds_ = n;
        shownShortTimer_ = shortTimer;
        recountSkips_ = true;  // the day may have turned: count the free skips again with the second
        if (eng::Text* timer = ConstructionTimerText.Get()) timer->text = ConstructionTimer::Format(r);
      }
      key = kUnderConstructionKey;
    }
    UpdateSkipOffers(skippable);
    if (constructionDescriptionLoca != key) {
      constructionDescriptionLoca = key;
      if (eng::Text* description = ConstructionDescriptionText.Get())
        description->text = DataLoader::Instance().GetLocalized(constructionDescriptionLoca);
    }
  }
  Show(ConstructionContainer.Get(), ongoing);
}

}  // namespace game
