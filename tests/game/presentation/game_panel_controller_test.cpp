// The panel base: the delayed real-time fade, the open-panel registry and the input switch, and
// a close that comes before the panel has appeared.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_factory.h"
#include "game/core/scene_cache.h"
#include "game/presentation/game_panel_controller.h"

namespace {

using game::SceneCache;

class TestPanel : public game::GamePanelController<TestPanel> {
 public:
  int displays = 0, closes = 0;
  void DisplayInternal() override { ++displays; }
  void CloseInternal() override { ++closes; }
};

class GamePanelTest : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    events = eng::CreateEventSystem();
  }

  TestPanel* MakePanel(float delay, float animation = 0.5f) {
    eng::ConstructionScope scope;
    eng::GameObject* root = eng::NewGameObject("Panel");
    eng::GameObject* container = eng::NewGameObject("Container", root->transform());
    auto* panel = root->AddComponent<TestPanel>();
    panel->Container = container;
    panel->DisplayDelayTime = delay;
    panel->AnimationTime = animation;
    return panel;
  }
  bool InputOn() const { return events->enabled(); }
  // Real seconds: the game's own clock may be stopped.
  static void StepReal(double seconds) {
    const double end = eng::Time::realtimeSinceStartup + seconds - 1e-9;
    while (eng::Time::realtimeSinceStartup < end) Step();
  }
  static bool Registered() { return SceneCache::Instance().IsAnyPanelOpen(); }

  eng::EventSystem* events = nullptr;
};

TEST_F(GamePanelTest, APanelStartsClosedWithAnOpacityGroupOnItsContainer) {
  TestPanel* panel = MakePanel(0.0f);
  EXPECT_FALSE(panel->Container->activeSelf());
  ASSERT_NE(panel->ContainerCanvas.Get(), nullptr);
  EXPECT_EQ(panel->ContainerCanvas->gameObject(), panel->Container.Get());
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(Registered());
}

TEST_F(GamePanelTest, DisplayRegistersAtOnceAndFadesInAfterTheDelayInRealTime) {
  TestPanel* panel = MakePanel(0.5f, 0.5f);
  eng::Time::timeScale = 0.0f;  // a stopped game must not hold the panel back
  panel->Display();
  EXPECT_EQ(panel->displays, 1);
  EXPECT_TRUE(Registered());
  EXPECT_FALSE(InputOn()) << "input waits for the panel to appear";
  EXPECT_FALSE(panel->IsOpen());

  StepReal(0.45);
  EXPECT_FALSE(panel->IsOpen());
  StepReal(0.1);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_TRUE(InputOn());
  EXPECT_TRUE(panel->ContainerCanvas->interactable);
  EXPECT_LT(panel->ContainerCanvas->alpha, 0.5f);
  StepReal(0.5);
  EXPECT_FLOAT_EQ(panel->ContainerCanvas->alpha, 1.0f);

  panel->Display();
  EXPECT_EQ(panel->displays, 1) << "displaying an open panel does nothing";
  eng::Time::timeScale = 1.0f;
}

// Every way a second action can meet a panel: each row acts on a displayed panel and says what
// must hold afterwards.
TEST_F(GamePanelTest, CloseHidesAndUnregistersWhetherTheFadeHasStartedOrNot) {
  struct Row {
    std::string name;
    float delay;
    double closeAfter;  // seconds after Display()
  };
  const std::vector<Row> rows = {
      {"open panel", 0.0f, 1.0},
      {"waiting out its delay", 1.0f, 0.2},
      {"zero delay, before its first frame", 0.0f, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TestPanel* panel = MakePanel(row.delay);
    panel->Display();
    StepSeconds(row.closeAfter);
    panel->Close();
    EXPECT_FALSE(Registered()) << "combat must not stay frozen";
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(panel->closes, 1);
    StepSeconds(2.0);
    EXPECT_FALSE(panel->IsOpen()) << "a cancelled fade never opens the panel";
    EXPECT_FALSE(Registered());
    panel->Close();
    EXPECT_EQ(panel->closes, 1) << "closing a closed panel does nothing";

    panel->Display();  // it can be displayed again
    StepSeconds(row.delay + 0.1);
    EXPECT_TRUE(panel->IsOpen());
    panel->Close();
    eng::Destroy(panel->gameObject());
    Step();
  }
}

TEST_F(GamePanelTest, ADestroyedPanelUnregistersAndTheBannerFlagFollows) {
  TestPanel* hider = MakePanel(0.0f);
  TestPanel* plain = MakePanel(0.0f);
  plain->SetHideBanner(false);
  hider->Display();
  plain->Display();
  EXPECT_TRUE(SceneCache::Instance().HideBanner);
  eng::Destroy(hider->gameObject());
  Step();
  EXPECT_FALSE(SceneCache::Instance().HideBanner);
  EXPECT_TRUE(Registered());
  plain->Close();
  EXPECT_FALSE(Registered());
}

}  // namespace
