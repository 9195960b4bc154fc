#include "game/baseui/order_component.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/data/data_loader.h"
#include "game/economy/inventory_controller.h"
#include "game/presentation/conversion_utils.h"
#include "game/presentation/utils.h"

namespace game {

void OrderComponent::Init(const game::Order& order) {
  Order = order;
  Init(order.itemId);
  Refresh();
}

void OrderComponent::Init(std::string_view itemId) {
  ItemData = DataLoader::Instance().GetItemData(itemId);
  if (!ItemData) eng::Log::Error("OrderComponent: no item \"" + std::string(itemId) + "\" in ITEM_DATA", this);
  if (eng::UiImage* icon = Icon.Get()) icon->sprite = ItemData ? Utils::GetIcon(ItemData->image) : nullptr;
  shownMissing_ = -1;
  SetCompletionTick(false);
}

void OrderComponent::Refresh() {
  Refresh(Order.currentAmount, Order.targetAmount);
  const int missing = Order.targetAmount - Order.currentAmount;
  SetCompletionTick(InventoryController::Instance().GetAmount(Order.itemId) >= missing);
}

void OrderComponent::Refresh(int currentAmount, int targetAmount) {
  const int missing = targetAmount - currentAmount;
  if (missing == shownMissing_) return;
  shownMissing_ = missing;
  if (eng::Text* text = AmountText.Get()) text->text = ConversionUtils::ToAA(missing, 2);
}

void OrderComponent::SetCompletionTick(bool active) {
  if (eng::GameObject* tick = CompletionTick.Get(); tick && tick->activeSelf() != active) tick->SetActive(active);
}

void OrderComponent::PunchScale() {
  eng::UiImage* icon = Icon.Get();
  const float now = static_cast<float>(eng::Time::time);
  if (!icon || (lastAnimationTime >= 0.0f && now - lastAnimationTime <= kPunchTime * 0.5f)) return;
  lastAnimationTime = now;
  eng::GameObject* go = icon->gameObject();
  eng::Tween::Cancel(go);
  go->transform()->localScale = eng::Vec3(1.0f);
  eng::Tween::Scale(go, eng::Vec3(kPunchScale), kPunchTime).setOnComplete([go] {
    eng::Tween::Scale(go, eng::Vec3(1.0f), kPunchTime).setEase(eng::Ease::OutBack);
  });
}

}  // namespace game
