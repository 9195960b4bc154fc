// TechTreeComponent: one node of the tech tree: a permanent hero boost bought with coins. A node
// is bought, available (no requirements, or at least one of them bought) or locked, and shows
// the matching look. It keeps its affordability dot in step with the wallet while it is shown.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class Button;
class Text;
class UiImage;
}  // namespace eng

namespace game {

struct TechData;

class TechTreeComponent : public eng::Component {
 public:
  static constexpr const char* kNotEnoughCoins = "Not enough coins";
  static constexpr const char* kUnlockPrevious = "Unlock previous";
  static constexpr const char* kFloatingText = "floating_text";
  static constexpr const char* kPurchaseSound = "coin_earn";
  static constexpr const char* kUnlockVFX = "ui_unlock";

  // Designer-set.
  eng::Ref<eng::Button> PurchaseButton;
  eng::Ref<eng::UiImage> Icon;
  eng::Ref<eng::UiImage> Backing;
  eng::Ref<eng::Text> CostLabel;
  eng::Ref<eng::Text> SkillLabel;
  eng::Ref<eng::GameObject> ActiveContainer;
  eng::Ref<eng::GameObject> AvailableContainer;
  eng::Ref<eng::GameObject> LockedContainer;
  eng::Ref<eng::GameObject> CanAfforNotification;
  // The nodes that lead here: any one of them bought makes this node available.
  std::vector<eng::Ref<TechTreeComponent>> Requirements;

  // Run time. Records belong to DataLoader and stay put once the tables are loaded.
  const TechData* techData = nullptr;
  eng::Ref<eng::GameObject> VFX;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool IsActive() const;
  bool IsUnlocked() const;
  bool IsAvailable() const { return !IsActive() && IsUnlocked(); }
  // The entry's cost; a node without an entry can never be bought.
  int64_t GetCost() const;

  void Setup(const TechData* data);
  void Refresh();
  void OnWalletChange(int64_t wallet);
  void AttemptPurchase();

 private:
  void UpdateAffordability(int64_t wallet);
  bool listening_ = false;
};

}  // namespace game
