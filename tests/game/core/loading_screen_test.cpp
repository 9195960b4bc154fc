// The loading overlay's fades run on real time, also with the game's time scale at 0.
#include <gtest/gtest.h>

#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "game/core/loading_screen.h"

namespace {

using game::LoadingScreen;

class LoadingScreenTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    {
      eng::ConstructionScope scope;  // wakes with its designer values set, as a scene does
      eng::GameObject* root = eng::NewGameObject("LoadingScreen");
      container = eng::NewGameObject("Container", root->transform());
      normal = eng::NewGameObject("Normal", container->transform());
      ad = eng::NewGameObject("Ad", container->transform());
      group = container->AddComponent<eng::CanvasGroup>();
      screen = root->AddComponent<LoadingScreen>();
      screen->Container = container;
      screen->canvasGroup = group;
      screen->NormalContainer = normal;
      screen->AdContainer = ad;
    }
    Step();
    eng::Time::timeScale = 0.0f;  // the game stands still; the overlay must not
  }

  // Steps frames of `dt` real seconds until `seconds` have passed since the fade began.
  void RunUntil(double seconds, double dt = 1.0 / 60.0) {
    while (eng::Time::realtimeSinceStartup - start < seconds - 1e-9) Step(1, dt);
  }
  void BeginFade(bool in, float time, float delay) {
    start = eng::Time::realtimeSinceStartup;
    screen->Fade(in, [this] { done.push_back(eng::Time::realtimeSinceStartup - start); }, time, delay);
  }

  LoadingScreen* screen = nullptr;
  eng::CanvasGroup* group = nullptr;
  eng::GameObject* container = nullptr;
  eng::GameObject* normal = nullptr;
  eng::GameObject* ad = nullptr;
  double start = 0.0;
  std::vector<double> done;
};

TEST_F(LoadingScreenTest, TheOverlayStartsHidden) { EXPECT_FALSE(container->activeSelf()); }

TEST_F(LoadingScreenTest, ASceneFadeInIsOpaqueAfterItsTimeAndEndsAfterItsDelay) {
  const double gameTime = eng::Time::time;
  BeginFade(true, 0.4f, 2.0f);
  EXPECT_TRUE(container->activeSelf());
  EXPECT_TRUE(normal->activeSelf());
  EXPECT_FALSE(ad->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);

  RunUntil(0.36);
  EXPECT_LT(group->alpha, 1.0f);
  RunUntil(0.44);
  EXPECT_GE(group->alpha, 1.0f) << "opaque at 0.4 s";
  RunUntil(1.16);
  EXPECT_TRUE(done.empty()) << "held covered until 1.2 s";
  EXPECT_TRUE(screen->execute);
  RunUntil(1.25);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_NEAR(done[0], 1.2, 0.04);
  EXPECT_FALSE(screen->execute);
  EXPECT_TRUE(container->activeSelf()) << "a fade-in leaves the screen covered";
  EXPECT_EQ(eng::Time::time, gameTime) << "no game time passed";
}

TEST_F(LoadingScreenTest, AFadeOutClearsInItsTimeThenHidesTheOverlay) {
  BeginFade(false, 0.4f, 2.0f);  // the delay is ignored when fading out
  EXPECT_FLOAT_EQ(screen->fadeinDelay, 0.0f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  RunUntil(0.2);
  EXPECT_NEAR(group->alpha, 0.5f, 0.1f);
  RunUntil(0.45);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_NEAR(done[0], 0.4, 0.04);
  EXPECT_FALSE(container->activeSelf());
}

TEST_F(LoadingScreenTest, AdvancesOnlyWhenMoreThanOnePhysicsStepOfRealTimePassed) {
  BeginFade(true, 1.0f, 0.0f);
  Step(1, 0.015);  // 0.015 s: not more than the 0.02 s step
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  Step(1, 0.015);  // 0.03 s since it last moved: the whole 0.03 counts
  EXPECT_NEAR(group->alpha, 0.03f, 1e-4f);
}

TEST_F(LoadingScreenTest, AFadeOutReplacesARunningFadeInAtOnce) {
  BeginFade(true, 0.4f, 2.0f);
  RunUntil(0.2);
  std::vector<int> order;
  screen->Fade(false, [&order] { order.push_back(2); }, 0.4f, 0.0f);
  EXPECT_FALSE(screen->fadeIn);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  RunUntil(2.0);
  EXPECT_TRUE(done.empty()) << "the replaced fade's callback never runs";
  EXPECT_EQ(order, (std::vector<int>{2}));
  EXPECT_FALSE(container->activeSelf());
}

TEST_F(LoadingScreenTest, AnAdFadeNeverInterruptsARunningFade) {
  BeginFade(true, 0.4f, 2.0f);
  screen->FadeAd(false, [] {}, 0.5f, 0.2f);
  EXPECT_TRUE(screen->fadeIn);
  EXPECT_TRUE(normal->activeSelf());
  RunUntil(1.3);
  ASSERT_EQ(done.size(), 1u);

  // Idle again: the ad fade shows its own artwork.
  screen->FadeAd(true, nullptr, 0.5f, 0.2f);
  EXPECT_TRUE(screen->execute);
  EXPECT_FALSE(normal->activeSelf());
  EXPECT_TRUE(ad->activeSelf());
  EXPECT_FLOAT_EQ(screen->fadeinDelay, 0.2f);
}

TEST_F(LoadingScreenTest, ACallbackMayStartTheNextFade) {
  // The avatar's respawn: cover the screen, then clear it again without a scene change.
  start = eng::Time::realtimeSinceStartup;
  screen->Fade(true, [this] { screen->Fade(false, [this] { done.push_back(1.0); }, 0.4f, 0.0f); }, 0.4f, 0.0f);
  RunUntil(0.45);
  EXPECT_TRUE(screen->execute);
  EXPECT_FALSE(screen->fadeIn);
  RunUntil(0.9);
  EXPECT_EQ(done.size(), 1u);
  EXPECT_FALSE(container->activeSelf());
}

}  // namespace
