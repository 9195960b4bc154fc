// OrderBox: the delivery spot beside a building. While the avatar stands still in it (after
// GameConfig.SinkResourcesActivationDelay), what it carries sinks into the building's order one
// batch per pause: a batch is 1/25 of what the entry still misses (at least 1), and each pause is
// 1 ms shorter than the one before, down to 1 % of SinkResourceAddStackDelay. Each batch flies
// from the avatar into the box. With SinkBasedOnWalletSurplus the item the avatar carries most of
// is served first (the saved order itself keeps its order). Only the avatar counts: produce,
// workers or creatures passing through neither deliver nor reset the wait.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Collider;
class GameObject;
class Text;
class Transform;
}  // namespace eng

namespace game {

class ContextUIAttacher;
class GameConfig;
class HarvesterController;
class OrderController;
struct ItemData;

class OrderBox : public eng::Component {
 public:
  static constexpr int kBatchDivisor = 25;
  static constexpr float kPauseStep = 0.001f;
  static constexpr float kFlightTime = 0.75f;

  // ---- designer values ----
  bool SinkBasedOnWalletSurplus = false;
  eng::Ref<eng::GameObject> LockedContainer, UnlockedContainer, FillContainer, ConstructionContainer;
  eng::Ref<eng::Text> OrderName, OrderUnlockLevel, OrderLevel;
  eng::Ref<eng::GameObject> OrderLevelContainer, HighlightContainer;

  // ---- run-time ----
  eng::Ref<game::OrderController> OrderController;
  const game::GameConfig* GameConfig = nullptr;
  float currentSinkResourceActivationDelay = 0.0f;
  float currentSinkResourceAddStackDelay = 0.0f;
  float vibrationDelay = 0.0f;
  int count = 0;
  eng::Ref<game::ContextUIAttacher> ContextUIAttacher;  // fetched on first use

  void Init(game::OrderController* controller);
  void Refresh();
  // Attaches the building's information panel through the box's ContextUIAttacher (none: nothing).
  void ShowContextUI();
  void ResetDelayTimer();
  float GetActivationPerc() const;
  void UpdateFillContainer();

  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerStay(eng::Collider* other) override;

 private:
  void OnHighlightStateChange(game::OrderController* controller);
  // One batch by the rule in force; false when nothing could be sunk.
  bool SinkBatch(HarvesterController* harvester);
  bool SinkEntry(HarvesterController* harvester, size_t index);
  void AnimateCollection(const ItemData* item, eng::Transform* from);
  static HarvesterController* Avatar(eng::Collider* other);
};

}  // namespace game
