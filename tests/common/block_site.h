// A building site covered by harvestables, for the tests of sites and their panel: the shipped
// watchtower (its first order opens at player level 3) as a BuildingBlockController with two
// looks and an order box, on a clearing of `count` one-stack trees that go for good when emptied.
#pragma once

#include <vector>

#include "common/harvest_fixture.h"
#include "game/economy/building_block_controller.h"
#include "game/economy/order_box.h"

namespace testing_support {

struct BlockSite {
  game::BuildingBlockController* site = nullptr;
  std::vector<game::HarvestableController*> cover;
};

class BlockSiteTest : public HarvestTest {
 protected:
  // The trees first, then the site, as a scene builder places them; uids from `firstUid`.
  static BlockSite MakeBlockSite(uint32_t firstUid, int count) {
    BlockSite made;
    for (int i = 0; i < count; ++i) {
      TreeOptions tree;
      tree.stacks = 1;
      tree.destroyIfDepleted = true;
      tree.uniqueId = firstUid + 1 + static_cast<uint32_t>(i);
      made.cover.push_back(MakeHarvestable(eng::Vec3(2.0f * static_cast<float>(i), 0.0f, 0.0f), tree));
    }
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("Watchtower");
    go->AddComponent<game::UniqueID>()->SetSpecificID(firstUid);
    auto* site = go->AddComponent<game::BuildingBlockController>();
    site->Id = "watchtower";
    site->LevelRenders = {eng::NewGameObject("Tower", go->transform()), eng::NewGameObject("TallTower", go->transform())};
    eng::GameObject* boxGo = eng::NewGameObject("OrderBox", go->transform());
    auto* box = boxGo->AddComponent<game::OrderBox>();
    box->UnlockedContainer = eng::NewGameObject("Unlocked", boxGo->transform());
    box->LockedContainer = eng::NewGameObject("Locked", boxGo->transform());
    site->OrderBox = box;
    for (game::HarvestableController* h : made.cover) site->Harvestables.emplace_back(h);
    made.site = site;
    return made;
  }
};

}  // namespace testing_support
