// Random touches, drags, long presses and two-finger gestures on every scene: nothing crashes and
// the game never stops listening. The short run is part of the suite; `make monkey` runs the long
// one (GLYPHWARD_MONKEY_TOUCHES, GLYPHWARD_MONKEY_SEED set the size and the seed).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "common/save_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "game/autoplay/monkey.h"
#include "game/autoplay/monkey_run.h"
#include "game/core/loading_screen.h"
#include "game/presentation/utils.h"

namespace {

int64_t EnvNumber(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoll(text, nullptr, 10) : fallback;
}

class MonkeyRun : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    eng::Input::Reset();
    testing_support::UseLocalServices();
  }
};

// The short run is two seeds of 5,000 touches, each through every scene, so the two halves run
// side by side. With GLYPHWARD_MONKEY_TOUCHES set (make monkey) the first is the long run.
class MonkeySeeds : public MonkeyRun, public testing::WithParamInterface<uint64_t> {};

TEST_P(MonkeySeeds, EverySceneKeepsListeningUnderRandomTouches) {
  game::MonkeyOptions options;
  options.seed = static_cast<uint64_t>(EnvNumber("GLYPHWARD_MONKEY_SEED", static_cast<int64_t>(GetParam())));
  options.touches = EnvNumber("GLYPHWARD_MONKEY_TOUCHES", 5000);
  options.restart = [] {
    eng::Runtime::Get().Reset();
    Restart();
  };
  const game::MonkeyReport report = game::RunMonkey(options);
  std::printf("monkey: %s\n", report.Summary().c_str());
  EXPECT_TRUE(report.failures.empty()) << report.Summary();
  EXPECT_GE(report.touches, options.touches);
  EXPECT_EQ(report.scenesVisited.size(), eng::SceneManager::entries().size()) << report.Summary();
}

INSTANTIATE_TEST_SUITE_P(Short, MonkeySeeds, testing::Values(20261224u, 4u));

// The watchdogs catch the states they are for, with the seed and the frame where they began.
TEST_F(MonkeyRun, ReportsWhereTheGameStoppedListening) {
  struct Case {
    const char* fault;
    std::function<void()> plant;
    const char* reported;
  };
  const Case cases[] = {
      {"input switched off for good", [] { game::Utils::SetInputState(false); }, "input switched off"},
      {"loading overlay left up",
       [] {
         if (game::LoadingScreen* loading = game::LoadingScreen::Instance())
           if (eng::GameObject* container = loading->Container.Get()) container->SetActive(true);
       },
       "loading overlay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    eng::Runtime::Get().Reset();
    Restart();
    game::MonkeyOptions options;
    options.seed = 77;
    options.touches = 3000;
    options.scenes = {"Game_Menu"};
    options.afterFrame = [&c](uint64_t frame) {
      if (frame >= 2000) c.plant();
    };
    const game::MonkeyReport report = game::RunMonkey(options);
    ASSERT_EQ(report.failures.size(), 1u) << report.Summary();
    const game::MonkeyFailure& failure = report.failures.front();
    EXPECT_EQ(failure.seed, 77u);
    EXPECT_FALSE(failure.scene.empty());
    EXPECT_NE(failure.what.find(c.reported), std::string::npos) << failure.what;
    // The frame the state began: when planted, or a little earlier if the game had just made
    // the same state itself (a panel waiting out its delay), not when the watchdog gave up.
    EXPECT_LE(failure.frame, 2001u);
    EXPECT_GT(failure.frame, 1400u);
  }
}

// Two scenes given one build index drop one of them silently: every scene a player or the shots
// can open must be there.
TEST(Scenes, EveryShowcaseIsRegistered) {
  for (const char* name : {"Boot", "Game_Intro", "Game_Menu", "Game_Scene", "EngineSample", "Showcase", "EffectsShowcase",
                           "CombatShowcase", "PhysicsSample", "DialogShowcase", "SettingsShowcase", "QuestionShowcase",
                           "SkillChoiceShowcase", "VictoryShowcase", "DefeatShowcase", "GlyphCardsShowcase", "TechTreeShowcase",
                           "MenuShowcase"})
    EXPECT_NE(eng::SceneManager::Find(name), nullptr) << name;
}

TEST(Monkey, SameSeedSameTouchesAndEveryFingerLifts) {
  auto record = [](uint64_t seed) {
    eng::Input::Reset();
    game::Monkey monkey(seed);
    std::string trace;
    int down = 0, maxDown = 0;
    while (monkey.Touches() < 300) {
      monkey.Tick();
      // Read the queue through a frame of input, as the runtime does.
      eng::Input::BeginFrame();
      for (int i = 0; i < eng::Input::touchCount(); ++i) {
        const eng::Touch t = eng::Input::GetTouch(i);
        if (t.phase == eng::TouchPhase::Began) ++down;
        if (t.phase == eng::TouchPhase::Ended) --down;
        trace += std::to_string(static_cast<int>(t.phase)) + ":" + std::to_string(static_cast<int>(t.position.x)) + ",";
      }
      maxDown = std::max(maxDown, down);
    }
    monkey.Lift();
    eng::Input::BeginFrame();
    for (int i = 0; i < eng::Input::touchCount(); ++i)
      if (eng::Input::GetTouch(i).phase == eng::TouchPhase::Ended) --down;
    EXPECT_EQ(down, 0) << "a finger stayed down";
    EXPECT_EQ(maxDown, 2) << "two-finger gestures never happened";
    return trace;
  };
  EXPECT_EQ(record(5), record(5));
  EXPECT_NE(record(5), record(6));
}

}  // namespace
