#include "game/economy/order_box.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numeric>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/haptics.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/economy/order_controller.h"
#include "game/presentation/audio_controller.h"
#include "game/world/harvestable_produce_controller.h"
#include "game/world/harvester_controller.h"
#include "game/world/npc_controller.h"
#include "game/world/player_controller.h"
#include "game/world/produce_pool.h"
#include "game/worldui/context_ui_attacher.h"

namespace game {

namespace {
constexpr float kPi = 3.14159265358979f;
// Orders have a handful of entries; beyond this the surplus rule serves the rest in list order.
constexpr size_t kMaxSortedEntries = 16;
}  // namespace

void OrderBox::Init(game::OrderController* controller) {
  GameConfig = GameConfig::Instance();
  if (eng::GameObject* fill = FillContainer.Get()) fill->transform()->localScale = eng::Vec3(0.0f, 1.0f, 1.0f);
  OrderController = controller;
  if (controller) {
    OnHighlightStateChange(controller);
    controller->onHighlightStateChange.Add(this, &OrderBox::OnHighlightStateChange);
  }
  Refresh();
}

void OrderBox::OnHighlightStateChange(game::OrderController* controller) {
  if (eng::GameObject* h = HighlightContainer.Get()) h->SetActive(controller && controller->IsHighlight);
}

void OrderBox::Refresh() {
  const game::OrderController* c = OrderController.Get();
  if (!c) return;
  if (eng::Text* name = OrderName.Get(); name && !c->OrderName.empty())
    name->text = DataLoader::Instance().GetLocalized(c->OrderName);
  if (eng::Text* unlock = OrderUnlockLevel.Get()) unlock->text = std::to_string(c->OrderUnlockLevel + 1);
  if (eng::Text* level = OrderLevel.Get()) level->text = std::to_string(c->OrderLevel);
  if (eng::GameObject* go = OrderLevelContainer.Get()) go->SetActive(c->OrderLevel > 0);
  const bool building = c->IsUnderConstruction();
  const bool unlocked = c->IsUnlocked();
  if (eng::GameObject* go = LockedContainer.Get()) go->SetActive(!unlocked && !building);
  if (eng::GameObject* go = UnlockedContainer.Get()) go->SetActive(unlocked && !building);
  if (eng::GameObject* go = ConstructionContainer.Get()) go->SetActive(building);
}

void OrderBox::ShowContextUI() {
  if (!ContextUIAttacher) ContextUIAttacher = GetComponent<game::ContextUIAttacher>();
  if (game::ContextUIAttacher* attacher = ContextUIAttacher.Get()) attacher->AttachContextUI();
}

void OrderBox::ResetDelayTimer() {
  currentSinkResourceActivationDelay = 0.0f;
  currentSinkResourceAddStackDelay = 0.0f;
  vibrationDelay = static_cast<float>(eng::Time::timeSinceLevelLoad);
  count = 0;
}

float OrderBox::GetActivationPerc() const {
  const float wait = GameConfig ? GameConfig->SinkResourcesActivationDelay : 0.0f;
  if (wait <= 0.0f) return 1.0f;
  return std::clamp(currentSinkResourceActivationDelay / wait, 0.0f, 1.0f);
}

void OrderBox::UpdateFillContainer() {
  eng::GameObject* fill = FillContainer.Get();
  const game::OrderController* c = OrderController.Get();
  if (!fill || !c) return;
  const float perc = GetActivationPerc();
  const bool show = !c->IsHidden() && currentSinkResourceActivationDelay > FLT_MIN && !c->IsUnderConstruction();
  if (fill->activeSelf() != show) fill->SetActive(show);
  if (show) fill->transform()->localScale = eng::Vec3(perc, 1.0f, 1.0f);
}

HarvesterController* OrderBox::Avatar(eng::Collider* other) {
  if (!other) return nullptr;
  eng::Rigidbody* body = other->attachedRigidbody();
  eng::GameObject* go = body ? body->gameObject() : other->gameObject();
  if (!go->GetComponent<PlayerController>()) return nullptr;
  return go->GetComponent<HarvesterController>();
}

void OrderBox::OnTriggerEnter(eng::Collider* other) {
  if (Avatar(other)) ResetDelayTimer();
}

void OrderBox::OnTriggerStay(eng::Collider* other) {
  HarvesterController* harvester = Avatar(other);
  if (!harvester) return;  // not the avatar: it neither delivers nor resets the wait
  const NPCController* npc = harvester->GetComponent<NPCController>();
  const game::OrderController* c = OrderController.Get();
  if (SceneCache::Instance().IsAnyPanelOpen() || (npc && npc->IsAccelerating()) || !c || !c->CanInteract()) {
    ResetDelayTimer();
    return;
  }
  const float dt = eng::Time::fixedDeltaTime;
  currentSinkResourceActivationDelay += dt;
  currentSinkResourceAddStackDelay += dt;
  const float wait = GameConfig ? GameConfig->SinkResourcesActivationDelay : 0.0f;
  const float pause = GameConfig ? GameConfig->SinkResourceAddStackDelay : 0.0f;
  if (currentSinkResourceActivationDelay < wait || currentSinkResourceAddStackDelay < pause) return;
  SinkBatch(harvester);
}

bool OrderBox::SinkBatch(HarvesterController* harvester) {
  const OrderList& order = *OrderController->CachedCurrentOrder;
  const size_t n = std::min(order.size(), kMaxSortedEntries);
  // The surplus rule orders a copy of the entry indices, never the saved list, so a partly
  // filled order still matches its row at the next load.
  std::array<uint8_t, kMaxSortedEntries> indices{};
  std::iota(indices.begin(), indices.begin() + n, 0);
  if (SinkBasedOnWalletSurplus) {
    const StringIntMap& wallet = harvester->GetWallet();
    std::stable_sort(indices.begin(), indices.begin() + n, [&](uint8_t a, uint8_t b) {
      return wallet.Get(order[a].itemId) > wallet.Get(order[b].itemId);
    });
  }
  for (size_t i = 0; i < n; ++i)
    if (SinkEntry(harvester, indices[i])) return true;
  for (size_t i = n; i < order.size(); ++i)
    if (SinkEntry(harvester, i)) return true;
  return false;
}

bool OrderBox::SinkEntry(HarvesterController* harvester, size_t index) {
  game::OrderController* c = OrderController.Get();
  if (!c || index >= c->CachedCurrentOrder->size()) return false;
  const Order& entry = (*c->CachedCurrentOrder)[index];
  if (entry.IsFilled() || !harvester->Has(entry.itemId, 1)) return false;
  const int batch = std::max(1, (entry.targetAmount - entry.currentAmount) / kBatchDivisor);
  // The item is looked up first: a delivery that completes an instant upgrade replaces the
  // order, and with it `entry`.
  const ItemData* item = DataLoader::Instance().GetItemData(entry.itemId);
  const int removed = harvester->RemoveStacks(entry.itemId, batch);
  if (!c->AddToOrder(entry.itemId, removed)) return false;
  ++count;
  const float pause = GameConfig ? GameConfig->SinkResourceAddStackDelay : 0.0f;
  currentSinkResourceAddStackDelay = std::min(static_cast<float>(count) * kPauseStep, 0.99f * pause);
  AnimateCollection(item, harvester->transform());
  return true;
}

void OrderBox::AnimateCollection(const ItemData* item, eng::Transform* from) {
  if (!item || item->producePrefab.empty() || !from) return;
  HarvestableProduceController* produce = ProducePool::Take(item->producePrefab, from->position());
  if (!produce) return;
  produce->Select();
  eng::Ref<HarvestableProduceController> model = produce;
  eng::Ref<eng::Transform> source = from;
  const eng::Vec3 target = transform()->position();
  eng::Tween::Value(gameObject(), 0.0f, 1.0f, kFlightTime)
      .setOnUpdate([model, source, target](float v) {
        HarvestableProduceController* m = model.Get();
        const eng::Transform* f = source.Get();
        if (!m || !f) return;
        const float c = std::clamp(v, 0.0f, 1.0f);
        const eng::Vec3 p = f->position();
        const float arc = std::sin(kPi * v);
        m->transform()->SetPosition(eng::Vec3(p.x + c * (target.x - p.x), 1.0f + 5.0f * arc, p.z + c * (target.z - p.z)));
        m->transform()->localScale = eng::Vec3(0.5f + 0.5f * std::clamp(arc, 0.0f, 1.0f));
      })
      .setOnComplete([this, model, source] {
        // The model always goes, even when the avatar vanished mid-flight; only the bell needs it.
        const float pause = GameConfig ? GameConfig->SinkResourceAddStackDelay : 0.0f;
        const float now = static_cast<float>(eng::Time::timeSinceLevelLoad);
        if (source && now - vibrationDelay > pause) {
          vibrationDelay = now;
          if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip("bell_ring_short", true);
          eng::Haptics::Pulse(eng::HapticPulse::Light);
        }
        if (HarvestableProduceController* m = model.Get()) {
          m->transform()->localScale = eng::Vec3(1.0f);
          ProducePool::Release(m);
        }
      });
}

}  // namespace game
