// Eighty panels open over the base world with its HUD: stack box counters, health bars, pile bars,
// building sites and buildings' own panels (order, rewards, construction), all on screen around the explorer and all avoiding each other (the worst
// case of the overlap pass, every panel against every other). Reports the CPU time of the panels'
// per-frame step (placement, the panels' own updates and overlap avoidance) alone, then of the
// whole frame, and heap allocations per frame in steady state (there must be none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "common/alloc_counter.h"
#include "common/island_entry.h"
#include "content/scenes/island_building_kit.h"
#include "content/scenes/island_scene.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/combat/hp_controller.h"
#include "game/core/database.h"
#include "game/core/unique_id.h"
#include "game/data/template_library.h"
#include "game/economy/building_block_controller.h"
#include "game/economy/building_controller.h"
#include "game/economy/order_box.h"
#include "game/economy/stack_box.h"
#include "game/world/attack_melee.h"
#include "game/world/circle_land_controller.h"
#include "game/world/attack_range.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/harvestable_controller.h"
#include "game/world/player_controller.h"
#include "game/worldui/context_ui.h"
#include "game/worldui/context_ui_controller.h"

namespace {

using eng::Vec3;

constexpr int kColumns = 8;
constexpr int kRows = 10;  // 80 panels
constexpr float kClearOfExplorer = 4.5f;

eng::GameObject* Place(const char* id, const Vec3& at) {
  auto prefab = game::TemplateLibrary::Find(id);
  return prefab ? eng::Instantiate(*prefab, at, eng::QuatIdentity()) : nullptr;
}

// A panel's object for each cell of a grid round the explorer, of the five kinds in turn; null
// `panelId` when the object attaches its panel itself.
eng::GameObject* Subject(int i, const Vec3& at, const char*& panelId) {
  switch (i % 5) {
    case 0: {
      panelId = "stack_box_counter";
      eng::GameObject* go = Place("stack_box", at);
      if (auto* box = go ? go->GetComponent<game::StackBox>() : nullptr) {
        box->SetOfflineCollect(false);
        box->AddStack(i % 9, "wood");
      }
      return go;
    }
    case 1: {
      panelId = "hp_bar_enemy";
      eng::GameObject* go = nullptr;
      game::HPController* hp = nullptr;
      {
        eng::ConstructionScope scope;  // woken with its HP set
        go = eng::NewGameObject("Target");
        go->transform()->SetPosition(at);
        hp = go->AddComponent<game::HPController>();
        hp->HP = 100;
      }
      hp->Hit(10 + i % 50, nullptr);
      return go;
    }
    case 2: {
      panelId = "pile_bar";
      eng::GameObject* go = Place("harvest_wheat_a", at);
      if (auto* wheat = go ? go->GetComponent<game::HarvestableController>() : nullptr) wheat->SetReady(true, false);
      return go;
    }
    case 4: {
      // A building's own panel over its order box (it attaches it itself once revealed).
      panelId = nullptr;
      eng::GameObject* go = nullptr;
      {
        eng::ConstructionScope scope;
        go = eng::NewGameObject("Stall");
        go->transform()->SetPosition(at + Vec3(0.0f, 0.0f, 1.5f));
        go->AddComponent<game::UniqueID>()->SetSpecificID(0x4BE10000u + static_cast<uint32_t>(i));
        auto* building = go->AddComponent<game::BuildingController>();
        building->Id = "town_hall";
        building->OrderBox = content::island::kit::OrderBoxAt(nullptr, eng::Vec2(at.x, at.z));
      }
      return go;
    }
    default: {
      panelId = "building_block";
      eng::GameObject* cover = Place("harvest_wood_a", at + Vec3(0.8f, 0.0f, 0.8f));
      auto* tree = cover ? cover->GetComponent<game::HarvestableController>() : nullptr;
      if (tree) tree->DestroyIfDepleted = true;
      eng::GameObject* go = eng::NewGameObject("Site");
      go->transform()->SetPosition(at);
      go->AddComponent<game::UniqueID>()->SetSpecificID(0x4BE00000u + static_cast<uint32_t>(i));
      auto* site = go->AddComponent<game::BuildingBlockController>();
      site->Id = "watchtower";
      if (tree) site->Harvestables.emplace_back(tree);
      return go;
    }
  }
}

// Every panel steps aside for every other: the worst case of the overlap pass.
void Avoiding(game::ContextUI& ui, std::vector<eng::Ref<game::ContextUI>>& open) {
  ui.DontOverlap = true;
  ui.IgnoreOverlap = false;
  if (!ui.OverlapRectTransformCheck) ui.OverlapRectTransformCheck = eng::RectOf(ui.gameObject());
  open.emplace_back(&ui);
}

struct Panels {
  std::vector<eng::Ref<game::ContextUI>> open;
  eng::Ref<game::ContextUIController> controller;
};

Panels& OpenPanels() {
  static Panels* panels = nullptr;
  delete panels;
  panels = new Panels();
  bench::PrepareIslandEntry();
  // A player far along: the land has grown over everything placed round the explorer.
  game::Database::Instance().SetData(std::string(game::CircleLandController::kSavedDiameterPrefix) + content::kBaseWorldScene,
                                     80.0f, true);
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  for (int i = 0; i < 90; ++i) eng::Runtime::Get().Frame(1.0 / 60.0);  // past the arrival
  // No fight: the creature packs stay away and the explorer keeps its weapons down, so the frame is
  // the world at rest under its panels (the fight has its own benchmark).
  for (game::EnemyGroupController* pack : eng::FindObjectsOfType<game::EnemyGroupController>(true))
    pack->gameObject()->SetActive(false);
  panels->controller = game::ContextUIController::Instance();
  game::PlayerController* player = game::PlayerController::Instance();
  if (player) {
    if (auto* bow = player->GetComponent<game::PlayerRangeAttackController>()) bow->SetEnabled(false);
    if (auto* sword = player->GetComponent<game::PlayerMeleeAttackController>()) sword->SetEnabled(false);
  }
  const Vec3 centre = player ? player->transform()->position() : Vec3(0.0f);
  std::vector<eng::Ref<eng::GameObject>> built;
  for (int i = 0; i < kColumns * kRows; ++i) {
    // Two units apart: close enough that neighbours' panels overlap and push each other.
    Vec3 at = centre + Vec3(2.0f * static_cast<float>(i % kColumns - kColumns / 2), 0.0f,
                            2.2f * static_cast<float>(i / kColumns - kRows / 2));
    // Out of the explorer's reach: it would harvest the fields and empty the boxes round it.
    const Vec3 away = at - centre;
    if (glm::length(away) < kClearOfExplorer)
      at = centre + (glm::length(away) > 0.1f ? glm::normalize(away) : Vec3(1.0f, 0.0f, 0.0f)) * kClearOfExplorer;
    const char* id = nullptr;
    eng::GameObject* go = Subject(i, at, id);
    if (!go || !panels->controller) continue;
    if (!id) {
      built.emplace_back(go);
      continue;
    }
    game::ContextUI* ui = panels->controller->AddContext(go, nullptr, id, true);
    if (!ui) continue;
    ui->offset = Vec3(0.0f, 2.0f, 0.0f);
    Avoiding(*ui, panels->open);
  }
  // The buildings attach their panels at their start.
  eng::Runtime::Get().Frame(1.0 / 60.0);
  for (const auto& ref : built)
    if (eng::GameObject* go = ref.Get())
      if (auto* building = go->GetComponent<game::BuildingController>(); building && building->OrderBox)
        if (game::ContextUI* ui = panels->controller->GetContext(building->OrderBox->gameObject())) Avoiding(*ui, panels->open);
  // Two seconds to settle: the panels' first texts, the shifts easing in, the pools filled.
  for (int i = 0; i < 120; ++i) eng::Runtime::Get().Frame(1.0 / 60.0);
  return *panels;
}

int VisiblePanels(const Panels& panels) {
  int n = 0;
  for (const auto& ref : panels.open)
    if (const game::ContextUI* ui = ref.Get(); ui && ui->IsVisible()) ++n;
  return n;
}

// The panels' step alone: the controller is switched off in the frame and run here, timed.
void BM_ContextPanelsStep(benchmark::State& state) {
  Panels& panels = OpenPanels();
  game::ContextUIController* controller = panels.controller.Get();
  if (!controller) {
    state.SkipWithError("no context panel controller on the island");
    return;
  }
  controller->SetEnabled(false);
  uint64_t allocs = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    eng::Runtime::Get().Frame(1.0 / 60.0);
    const uint64_t before = bench_support::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    controller->LateUpdate();
    const auto end = std::chrono::steady_clock::now();
    allocs += bench_support::AllocationCount() - before;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    ++frames;
  }
  controller->SetEnabled(true);
  state.counters["panels_open"] = static_cast<double>(panels.open.size());
  state.counters["panels_visible"] = VisiblePanels(panels);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_ContextPanelsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole frame of the island with the eighty panels open.
void BM_BaseWorldFrameWithPanels(benchmark::State& state) {
  Panels& panels = OpenPanels();
  const uint64_t before = bench_support::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    eng::Runtime::Get().Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["panels_visible"] = VisiblePanels(panels);
}
BENCHMARK(BM_BaseWorldFrameWithPanels)->Unit(benchmark::kMicrosecond);

}  // namespace
