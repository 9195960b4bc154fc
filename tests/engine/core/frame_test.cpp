// The frame loop's clocks, the fixed-step accumulator and the phase order.
#include <gtest/gtest.h>

#include <functional>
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

// Logs the engine systems' places in the frame.
struct SystemProbe : eng::EngineSystem {
  void PhysicsStep(float) override { g_phases.push_back("Physics"); }
  void ProcessUIEvents() override { g_phases.push_back("UI"); }
  void Render() override { g_phases.push_back("Render"); }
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
  SystemProbe systems;
  eng::Runtime::Get().AddSystem(&systems);
  eng::NewGameObject("p")->AddComponent<PhaseProbe>();
  Step(2);
  g_phases.clear();
  Step();
  eng::Runtime::Get().RemoveSystem(&systems);
  // Frame 3 at 60 fps holds one fixed step.
  EXPECT_EQ(g_phases, (std::vector<std::string>{"FixedUpdate", "Physics", "UI", "Update", "Routine", "Tween", "LateUpdate",
                                                "Render", "EndOfFrame"}));
}

// A slow frame runs two fixed steps; an object destroyed in the first gets no FixedUpdate in the
// second, whoever destroyed it.
TEST_F(Frame, NoFixedUpdateAfterDestroyEvenWithinTheSameFrame) {
  struct Stepper : eng::Component {
    int steps = 0;
    std::function<void(Stepper*)> onStep;
    void FixedUpdate() override {
      ++steps;
      if (onStep) onStep(this);
    }
  };
  struct Case {
    const char* name;
    void (*arrange)(Stepper* killer, Stepper* victim);
    int victimSteps;  // the last FixedUpdate the victim saw (-1: none)
  };
  const Case cases[] = {
      {"itself", [](Stepper*, Stepper* v) { v->onStep = [](Stepper* self) { eng::Destroy(self->gameObject()); }; }, 1},
      {"an earlier component", [](Stepper* k, Stepper* v) { k->onStep = [v](Stepper*) { eng::Destroy(v->gameObject()); }; },
       -1},
      {"its own component only", [](Stepper*, Stepper* v) { v->onStep = [](Stepper* self) { eng::Destroy(self); }; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Get().Reset();
    auto* killer = eng::NewGameObject("killer")->AddComponent<Stepper>();
    auto* victim = eng::NewGameObject("victim")->AddComponent<Stepper>();
    Step(1, 0.0);  // Starts, no fixed step
    c.arrange(killer, victim);
    int victimSteps = -1;
    victim->onStep = [inner = victim->onStep, &victimSteps](Stepper* self) {
      victimSteps = self->steps;
      if (inner) inner(self);
    };
    Step(1, 0.05);  // two fixed steps of 0.02 s
    EXPECT_EQ(killer->steps, 2);
    EXPECT_EQ(victimSteps, c.victimSteps);
  }
}

}  // namespace
