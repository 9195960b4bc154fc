// The base world's inventory counters: which items get one, when they show, what they read, and
// a scene's ShowOnly list; the wallet counter on the island.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/save_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/baseui/inventory_hud.h"
#include "game/baseui/inventory_item_component.h"
#include "game/baseui/show_only_inventory_items_controller.h"
#include "game/data/data_loader.h"
#include "game/economy/inventory_controller.h"

namespace {

using game::InventoryController;
using game::InventoryHUD;
using game::InventoryItemComponent;

class InventoryHudTest : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    // A small table: two HUD items and one the HUD does not list.
    auto& items = game::DataLoader::Instance().ItemData;
    items.clear();
    items.TryAdd("wood", game::ItemData{"wood", "icon_wood", "", "", true});
    items.TryAdd("seed", game::ItemData{"seed", "icon_seed", "", "", false});
    items.TryAdd("stone", game::ItemData{"stone", "icon_stone", "", "", true});
  }

  static InventoryHUD* BuildHud() {
    auto counter = std::make_shared<eng::Prefab>(eng::Prefab{"counter", [](eng::Transform* parent) {
      eng::GameObject* root = eng::NewUiObject("Counter", parent);
      auto* c = root->AddComponent<InventoryItemComponent>();
      c->AmountText = eng::CreateText(root->transform(), "Amount", "");
      return root;
    }});
    eng::Prefab hud{"hud", [counter](eng::Transform* parent) {
      eng::GameObject* root = eng::NewUiObject("InventoryHUD", parent);
      auto* h = root->AddComponent<InventoryHUD>();
      h->ParentContainer = root->transform();
      h->InventoryItemComponentPrefab = counter;
      return root;
    }};
    return eng::Instantiate(hud)->GetComponent<InventoryHUD>();
  }

  static bool Shown(InventoryHUD* hud, const std::string& id) {
    InventoryItemComponent* c = hud->Counter(id);
    return c && c->gameObject()->activeSelf();
  }
  static std::string Reads(InventoryHUD* hud, const std::string& id) { return hud->Counter(id)->AmountText.Get()->text; }
};

TEST_F(InventoryHudTest, CountersFollowTheInventoryAndShowOnlyWhileSomeIsHeld) {
  InventoryController::Instance().AddItem("stone", 1500);
  InventoryHUD* hud = BuildHud();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->Counter("seed"), nullptr) << "an item the HUD does not list gets no counter";
  EXPECT_FALSE(Shown(hud, "wood")) << "none held: hidden";
  ASSERT_TRUE(Shown(hud, "stone"));
  EXPECT_EQ(Reads(hud, "stone"), "1.5K");

  InventoryController::Instance().AddItem("wood", 3);
  EXPECT_TRUE(Shown(hud, "wood"));
  EXPECT_EQ(Reads(hud, "wood"), "3");
  InventoryController::Instance().RemoveItems("wood", 3);
  EXPECT_FALSE(Shown(hud, "wood")) << "back to 0: hidden again";
  InventoryController::Instance().AddItem("seed", 2);  // no counter: ignored

  InventoryController::Instance().AddItem("wood", 1);
  InventoryController::Instance().Clear();
  EXPECT_TRUE(Shown(hud, "wood")) << "clearing raises nothing, so the counter keeps its amount";
  EXPECT_EQ(Reads(hud, "wood"), "1");
}

TEST_F(InventoryHudTest, ShowOnlyHidesTheOthersForTheRestOfTheScene) {
  InventoryController::Instance().AddItem("wood", 2);
  InventoryController::Instance().AddItem("stone", 2);
  InventoryHUD* hud = BuildHud();
  auto* only = eng::NewGameObject("ShowOnly")->AddComponent<game::ShowOnlyInventoryItemsController>();
  only->ShowOnlyItems = {"wood"};
  Step();
  EXPECT_TRUE(Shown(hud, "wood"));
  EXPECT_FALSE(Shown(hud, "stone"));
  InventoryController::Instance().AddItem("stone", 5);
  EXPECT_FALSE(Shown(hud, "stone")) << "a hidden item stays hidden when it changes";
  hud->ShowOnly({"stone"});
  EXPECT_FALSE(Shown(hud, "stone")) << "ShowOnly only ever hides more";
  EXPECT_FALSE(Shown(hud, "wood"));
}

TEST_F(InventoryHudTest, ADestroyedHudNoLongerListens) {
  InventoryHUD* hud = BuildHud();
  eng::Destroy(hud->gameObject());
  Step();
  EXPECT_EQ(InventoryHUD::Instance(), nullptr);
  InventoryController::Instance().AddItem("wood", 1);  // must not reach the torn-down counters
  EXPECT_EQ(InventoryController::Instance().GetAmount("wood"), 1);
}

}  // namespace
