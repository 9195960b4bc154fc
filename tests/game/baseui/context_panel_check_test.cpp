// The data check of world objects' panels: a panel that reads something its object lacks, an id
// ContextUIConfig does not know, and a self-attaching object that also attaches at start are named.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/harvest_fixture.h"
#include "game/baseui/context_panel_check.h"
#include "game/combat/hp_controller.h"
#include "game/data/context_ui_config.h"
#include "game/data/template_library.h"
#include "game/worldui/context_ui_attacher.h"

namespace {

class ContextPanelCheckTest : public testing_support::HarvestTest {};

TEST_F(ContextPanelCheckTest, NamesPanelsTheirObjectsCannotServe) {
  game::ContextUIConfig panels;
  for (const char* id : {"hp_bar_enemy", "pile_bar"})
    panels.map.push_back(std::make_shared<game::ContextUIMap>(game::ContextUIMap{id, game::TemplateLibrary::Find(id)}));

  struct Case {
    const char* name;
    const char* panel;
    bool autoAttach;
    std::function<void(eng::GameObject*)> give;
    int problems;
  };
  const Case cases[] = {
      {"a creature's health bar", "hp_bar_enemy", false, [](eng::GameObject* go) { go->AddComponent<game::HPController>(); }, 0},
      {"a group centre's health bar", "hp_bar_enemy", false, [](eng::GameObject*) {}, 1},
      {"a panel nobody registered", "no_such_panel", false, [](eng::GameObject*) {}, 1},
      {"a pile bar on a plain tree", "pile_bar", false, [](eng::GameObject* go) { go->AddComponent<game::HarvestableController>(); }, 1},
      {"a pile bar attached at start as well", "pile_bar", true,
       [](eng::GameObject* go) { go->AddComponent<game::HarvestablePileController>(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject* go = nullptr;
    {
      eng::ConstructionScope scope;  // read as a builder leaves it, before anything wakes
      go = eng::NewGameObject("Thing");
      c.give(go);
      auto* attacher = go->AddComponent<game::ContextUIAttacher>();
      attacher->ContextUIId = c.panel;
      attacher->AutoAttach = c.autoAttach;
      game::DataCheckReport report;
      EXPECT_EQ(game::CheckContextPanelAttachers(report, "Scene", *go, panels), 1);
      EXPECT_EQ(static_cast<int>(report.problems.size()), c.problems);
      go->SetActive(false);
    }
    eng::DestroyImmediate(go);
  }
}

}  // namespace
