// The frame loop's clocks, the fixed-step accumulator and the phase order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace {

using testing_support::EngineTest;

std::vector<std::string> g_phases;

struct PhaseProbe : eng::Component {
  int fixedSteps = 0;
  float fixedDeltaSeen = 0.0f;
  void Start() override { g_phases.push_back("Start"); }
  void FixedUpdate() override {
    ++fixedSteps;
    fixedDeltaSeen = eng::Time::deltaTime;
    g_phases.push_back("FixedUpdate");
  }
  void Update() override {
    g_phases.push_back("Update");
    if (eng::Time::frameCount == 2) {
      StartCoroutine([]() -> eng::Coroutine {
        co_await eng::NextFrame();
        g_phases.push_back("Routine");
        co_await eng::EndOfFrame();
        g_phases.push_back("EndOfFrame");
      }());
      eng::Tween::DelayedCall(gameObject(), 0.0f, [] { g_phases.push_back("Tween"); });
    }
  }
  void LateUpdate() override { g_phases.push_back("LateUpdate"); }
};

class Frame : public EngineTest {};

TEST_F(Frame, FixedStepsFollowTheAccumulator) {
  auto* p = eng::NewGameObject("p")->AddComponent<PhaseProbe>();
  Step(60);  // one second at 60 fps: 50 steps of 0.02 s
  EXPECT_EQ(p->fixedSteps, 50);
  EXPECT_FLOAT_EQ(p->fixedDeltaSeen, 0.02f);
  Step(1, 0.05);  // a slow frame runs two whole steps and keeps the rest
  EXPECT_EQ(p->fixedSteps, 52);
  Step(1, 1.0);  // a stall is capped at a third of a second: 1.3833 s in all
  EXPECT_EQ(p->fixedSteps, 69);
  EXPECT_FLOAT_EQ(eng::Time::unscaledDeltaTime, 1.0f / 3.0f);
  EXPECT_NEAR(eng::Time::realtimeSinceStartup, 1.0 + 0.05 + 1.0, 1e-9);
  eng::Time::timeScale = 0.0f;
  Step(10);
  EXPECT_EQ(p->fixedSteps, 69);
}

TEST_F(Frame, PhasesRunInTheDocumentedOrder) {
  eng::NewGameObject("p")->AddComponent<PhaseProbe>();
  Step(2);
  g_phases.clear();
  Step();
  // Frame 3 at 60 fps holds one fixed step.
  EXPECT_EQ(g_phases, (std::vector<std::string>{"FixedUpdate", "Update", "Routine", "Tween", "LateUpdate", "EndOfFrame"}));
}

}  // namespace
