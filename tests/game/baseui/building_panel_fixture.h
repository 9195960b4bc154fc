// A patch of base world for the building panels: a 1080 x 1920 screen, a camera looking down on
// the buildings from the south, a canvas tagged "Canvas" with an event system (real taps reach the
// panels' buttons), the panel manager with the game's own panel templates, and an avatar that
// tests move near a building or away. Buildings are made as the island makes its town hall: a
// building with its looks, and its order box carrying the panel's attacher.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/harvest_fixture.h"
#include "engine/input/input.h"
#include "engine/platform/clock.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/baseui/building_info_context_ui.h"
#include "game/data/context_ui_config.h"
#include "game/data/template_library.h"
#include "game/economy/building_controller.h"
#include "game/economy/order_box.h"
#include "game/world/player_controller.h"
#include "game/world/player_level.h"
#include "game/worldui/context_ui_attacher.h"
#include "game/worldui/context_ui_controller.h"

namespace baseui_test {

class BuildingPanelTest : public testing_support::HarvestTest {
 protected:
  static constexpr float kNear = 6.5f;  // the opening distance (42.25 squared)
  // A fixed wall clock: a countdown reads exactly what the test set.
  static constexpr int64_t kClockTicks = 639'000'000'000'000'000;

  void SetUp() override {
    HarvestTest::SetUp();
    eng::WallClock::fixedUtcTicks = kClockTicks;
    eng::WallClock::shift = {};
    eng::Input::Reset();
    eng::Screen::SetSize(1080, 1920);
    gameConfig->OrderContextUIProxDistanceSqr = kNear * kNear;
    gameConfig->FreeDailyRVVideoCount = 3;
    RegisterPanels();
    BuildSceneBasics();
  }
  void TearDown() override {
    eng::WallClock::fixedUtcTicks = 0;
    eng::WallClock::shift = {};
    eng::Input::Reset();
    HarvestTest::TearDown();
    eng::Screen::ResetToDefault();
  }

  static void RegisterPanels() {
    auto panels = std::make_shared<game::ContextUIConfig>();
    for (const char* id : {"building_info", "building_info_harvest"})
      panels->map.push_back(std::make_shared<game::ContextUIMap>(game::ContextUIMap{id, game::TemplateLibrary::Find(id)}));
    panels->Initialize();
  }

  void BuildSceneBasics() {
    eng::GameObject* cam = eng::NewGameObject("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<eng::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10.0f;
    cam->transform()->SetLocalEulerAngles(eng::Vec3(52.0f, 0.0f, 0.0f));
    cam->transform()->SetPosition(-cam->transform()->forward() * 40.0f);
    eng::CreateEventSystem();
    eng::Canvas* canvas = eng::CreateCanvas("Canvas");
    canvas->gameObject()->tag = "Canvas";
    panels = eng::NewGameObject("ContextUI")->AddComponent<game::ContextUIController>();
    eng::GameObject* avatar = eng::NewGameObject("Avatar");
    player = avatar->AddComponent<game::PlayerController>();
    player->SetEnabled(false);  // placed by the tests, not walked
    MoveAvatar(eng::Vec3(40.0f, 0.0f, 40.0f));
  }

  void MoveAvatar(const eng::Vec3& at) { player->transform()->SetPosition(at); }

  struct Building {
    game::BuildingController* building = nullptr;
    game::OrderBox* box = nullptr;
    game::ContextUIAttacher* attacher = nullptr;
    eng::Vec3 boxAt{0.0f};
  };

  // A building of kind T with three looks at `at`, its order box 4 units to the south.
  template <class T = game::BuildingController>
  static Building MakeBuilding(uint32_t uid, const eng::Vec3& at, const std::string& id = "town_hall",
                               const char* panelId = "building_info") {
    eng::ConstructionScope scope;
    Building b;
    eng::GameObject* go = eng::NewGameObject(id);
    go->transform()->SetPosition(at);
    go->AddComponent<game::UniqueID>()->SetSpecificID(uid);
    auto* building = go->AddComponent<T>();
    building->Id = id;
    for (int i = 0; i < 3; ++i) building->LevelRenders.push_back(eng::NewGameObject("Render", go->transform()));
    eng::GameObject* boxGo = eng::NewGameObject("OrderBox");
    b.boxAt = at + eng::Vec3(0.0f, 0.0f, -4.0f);
    boxGo->transform()->SetPosition(b.boxAt);
    b.box = boxGo->AddComponent<game::OrderBox>();
    b.attacher = boxGo->AddComponent<game::ContextUIAttacher>();
    b.attacher->ContextUIId = panelId;
    b.attacher->Offset = eng::Vec3(0.0f, 2.0f, 0.0f);
    b.attacher->AutoAttach = false;
    building->OrderBox = b.box;
    b.building = building;
    return b;
  }

  template <class T = game::BuildingInfoContextUI>
  static T* PanelOf(const Building& b) {
    return dynamic_cast<T*>(b.attacher->contextUI.Get());
  }
  static bool Open(const game::BuildingInfoContextUI* panel) { return panel && panel->Container->activeSelf(); }
  static bool Shows(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shows(const eng::GameObject* go) { return go && go->activeInHierarchy(); }

  // A finger down and up on the middle of `target`, one frame each.
  static void Tap(eng::Component* target) {
    const eng::Vec2 p = eng::RectOf(target)->screenRect().center();
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, p);
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, p);
    Step();
  }

  // The wall clock `seconds` on from the fixed start.
  static void ClockAt(double seconds) { eng::WallClock::shift = eng::TimeSpan::FromSeconds(seconds); }

  eng::Camera* camera = nullptr;
  game::ContextUIController* panels = nullptr;
  game::PlayerController* player = nullptr;
};

}  // namespace baseui_test
