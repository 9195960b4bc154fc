// BuildingInfoContextUI: the panel over a building's order box. It opens while the avatar is
// within GameConfig.OrderContextUIProxDistanceSqr (squared, on the ground) of the box and lists
// what the order still misses (one OrderComponent per entry), then an arrow, the experience and
// the reward items (ItemComponent) of the next level. While an upgrade runs it shows the
// construction instead: progress and countdown, a free skip while more than a minute is left and
// the player has free skips today, and the complete button once the time is up.
//
// The panel is pooled by the context-UI controller: Setup wires it to one building and Cleanup
// lets go of it, so a panel reused for another building hears only that one. The buttons are
// wired once, when the panel is made.
//
//   auto* panel = ContextUIController::Instance()->AddContext<BuildingInfoContextUI>(box, pivot, "building_info", true);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/data/records.h"
#include "game/worldui/context_ui.h"

namespace eng {
class Button;
class GameObject;
class Slider;
class Text;
struct Prefab;
}  // namespace eng

namespace game {

class BuildingController;
class GameConfig;
class ItemComponent;
class OrderBox;
class OrderComponent;
class OrderController;

class BuildingInfoContextUI : public ContextUI {
 public:
  static constexpr const char* kCompleteKey = "UI.Label.ConstructionComplete";
  static constexpr const char* kUnderConstructionKey = "UI.Label.UnderConstruction";
  static constexpr const char* kLockedKey = "UI.Label.OrderLocked";
  static constexpr const char* kSkipsLeftKey = "UI.Label.FreeSkipsLeft";
  static constexpr const char* kRewardedPlacementPrefix = "construction_skip_";
  // More time left than this offers the skip buttons; less hides every button until done.
  static constexpr float kSkipAbove = 60.0f;
  // The card keeps this share of the screen's width clear of the side edges and of the HUD's
  // inventory column, and stays below the HUD's top strip (this share of the height).
  static constexpr float kEdgeMargin = 0.015f;
  static constexpr float kTopStrip = 0.1f;

  // ---- designer values ----
  eng::Ref<eng::Slider> ActivationBar;
  eng::Ref<eng::GameObject> HighlightContainer, ArrowContainer, XPUpgradeContainer;
  eng::Ref<eng::Text> XPUpgradeText;
  eng::Ref<eng::GameObject> ConstructionContainer, ConstructionProgressContainer, ConstructionButtonContainer;
  eng::Ref<eng::Slider> ConstructionProgress;
  eng::Ref<eng::Button> ConstructionCompleteButton, ConstructionSkipButtonRV, ConstructionSkipButtonFree;
  eng::Ref<eng::Text> ConstructionTimerText, ConstructionDescriptionText;
  eng::Ref<eng::GameObject> UnlockedContainer, OrderComponentParent;
  std::shared_ptr<const eng::Prefab> OrderComponentPrefab, ItemComponentPrefab;
  eng::Ref<eng::Text> OrderName, OrderLevel;
  eng::Ref<eng::GameObject> OrderLevelContainer;
  // Optional: how many free skips are left today, on the free skip button.
  eng::Ref<eng::Text> ConstructionSkipFreeCountText;
  // Optional: shown while the order waits for a higher player level, with that level.
  eng::Ref<eng::GameObject> OrderLockedContainer;
  eng::Ref<eng::Text> OrderLockedText;

  // ---- run-time ----
  eng::Ref<game::BuildingController> BuildingController;
  std::vector<eng::Ref<OrderComponent>> OrderComponents;
  std::vector<eng::Ref<ItemComponent>> RewardItemComponents;
  eng::Ref<game::OrderBox> OrderBox;
  const game::GameConfig* GameConfig = nullptr;
  std::string constructionDescriptionLoca;

  void Awake() override;
  void OnDestroy() override;

  void Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) override;
  void UpdateContextUI() override;
  void Cleanup() override;

  virtual void UpdateUnlockedContainer();
  virtual void UpdateOrderUnlockedContainer();
  virtual void UpdateConstructionContainer();
  // Every frame, also while the panel is closed; nothing here.
  virtual void SubUpdateContextUI() {}
  virtual bool IsHidden() const;
  virtual void RefreshUI();
  virtual bool IsPlayerNearby() const;
  virtual bool IsLevelUnlocked() const;
  virtual void OnUpgrade(game::BuildingController* building);

  void OnHighlightStateChange(game::OrderController* controller);
  void OnOrderOverride(game::OrderController* controller);
  void OnOrderUpdate(game::OrderController* controller, game::Order* order);
  void OnConstructionComplete();
  // The free skip: uses one of today's free skips, then completes.
  void OnConstructionSkipFree();
  // Asks the ad service for a rewarded video; completes this building when it was watched.
  void OnConstructionSkipRV();
  void OnConstructionSkipRVComplete();
  bool IsOrderBoxValid() const;
  void SetContainerVisibility(bool active);

  void BuildOrder();
  void RefreshOrder(const game::Order* animateOrder);

  // The placement of the rewarded video for this building's order.
  const std::string& RewardedPlacement() const { return rewardedPlacement_; }

 protected:
  static void Show(eng::GameObject* go, bool active);
  static void Show(eng::Component* c, bool active);
  bool IsMaxLevel() const;
  // Both skip buttons and the free-skip count, for the state the construction is in now.
  void UpdateSkipOffers(bool offered);

 private:
  void Subscribe();
  void Unsubscribe();
  void ResetShownValues();
  void ArrangeOrderRow();
  // The level badge shows the order's level; hidden at 0.
  void UpdateLevelLabel(const game::BuildingController& b);
  void SetSlider(eng::Slider* slider, float value, float& shown);
  void OnLanguageChange();
  // A building near the screen's edge keeps its whole card in sight, clear of the HUD.
  void KeepOnScreen();

  eng::Ref<game::BuildingController> subscribedTo_;
  std::vector<size_t> orderEntryIndices_;  // the order entry each row shows
  std::string rewardedPlacement_;
  // What the labels show now: a label is rewritten only when its value changes.
  std::string shownName_;
  int shownLevel_ = -1;
  int shownLockedLevel_ = -1;
  int64_t shownSeconds_ = -1;
  bool shownShortTimer_ = false;
  int shownSkipsLeft_ = -1;
  bool recountSkips_ = true;
  uint32_t skipGeneration_ = 0;
  int skipOfferState_ = -1;  // 0 none, 1 free, 2 rewarded video
  float shownActivation_ = -1.0f;
  float shownProgress_ = -1.0f;
};

}  // namespace game
