// Scene loads: deferred to the end of the frame, old scene torn down (isLoaded false) before the
// unloaded event, the event before the new scene's Awakes, and the persistent scene surviving.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace {

using testing_support::EngineTest;

// Drives the runtime through scene switches and checks which callbacks and events fire, in which
// order. The registered setup functions spawn one Marker per test scene, and Markers and unload
// handlers append to one global list, so a single vector comparison covers the order across
// objects and events. LoadSceneNow switches at once and serves as set-up outside a frame;
// SceneManager::LoadScene only files a request, which a following Step carries out. The list
// outlives each test, so SetUp empties it, and a test clears it again once its starting scene has
// settled.
std::vector<std::string> g_events;

struct Marker : eng::Component {
  std::string label;
  void Awake() override { g_events.push_back(label + ".Awake"); }
  void OnDestroy() override {
    // Reads the scene from inside OnDestroy, so the object must still reach its scene during
    // teardown; the suffix records what isLoaded was at that moment.
    g_events.push_back(label + ".OnDestroy" + (gameObject()->scene()->isLoaded ? "(loaded)" : "(unloading)"));
  }
};

// The label is assigned after AddComponent returns. The expected "B.Awake" therefore depends on
// Awake running later than the add; an Awake fired inside AddComponent would log just ".Awake".
void Spawn(const std::string& label) { eng::NewGameObject(label)->AddComponent<Marker>()->label = label; }

class Scenes : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    eng::SceneManager::Register("TestSceneA", 900, [](eng::Scene&) { Spawn("A"); });
    eng::SceneManager::Register("TestSceneB", 901, [](eng::Scene&) { Spawn("B"); });
  }
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
  }
};

TEST_F(Scenes, LoadIsDeferredAndOrdered) {
  eng::Runtime::Get().LoadSceneNow(900);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "TestSceneA");
  eng::Runtime::Get().sceneUnloaded.Add([](const eng::Scene& s) { g_events.push_back("unloaded:" + s.name); });
  Step();
  // Drops A's own start-up entries, so the comparison below holds nothing but the switch.
  g_events.clear();

  ASSERT_TRUE(eng::SceneManager::LoadScene("TestSceneB"));
  // Code after the request still runs on the intact old scene.
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "TestSceneA");
  EXPECT_TRUE(g_events.empty());
  Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"A.OnDestroy(unloading)", "unloaded:TestSceneA", "B.Awake"}));
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "TestSceneB");
  EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex, 901);
}

TEST_F(Scenes, PersistentObjectsSurviveWithTheirRoutines) {
  eng::Runtime::Get().LoadSceneNow(900);
  auto* host = eng::NewGameObject("host");
  auto* marker = host->AddComponent<Marker>();
  marker->label = "host";
  eng::DontDestroyOnLoad(host);
  int ticks = 0;
  // The counter comes in as a parameter because parameters are copied into the coroutine frame,
  // while a lambda's captures stay in the lambda object and are not kept alive by the frame.
  auto routine = [](int* t) -> eng::Coroutine {
    for (;;) {
      ++*t;
      co_await eng::NextFrame();
    }
  };
  marker->StartCoroutine(routine(&ticks));
  eng::Ref<Marker> ref(marker);
  eng::SceneManager::LoadScene(901);
  // The switch falls at the end of the first of these frames, so reaching three ticks shows the
  // routine kept running across it.
  Step(3);
  EXPECT_TRUE(ref);
  EXPECT_GE(ticks, 3);
  EXPECT_EQ(eng::FindObjectsOfType<Marker>().size(), 2u);  // host and B
}

TEST_F(Scenes, UnloadHandlersCanStillReadDestroyedComponents) {
  eng::Runtime::Get().LoadSceneNow(900);
  // A raw pointer on purpose: the handler reads the label through it after destruction, so the
  // component's memory has to outlast the event even though IsAlive is already false.
  Marker* m = eng::FindObjectOfType<Marker>();
  std::string seen;
  eng::Runtime::Get().sceneUnloaded.Add([&](const eng::Scene&) { seen = m->label + (m->IsAlive() ? " live" : " gone"); });
  eng::SceneManager::LoadScene(901);
  Step();
  EXPECT_EQ(seen, "A gone");
}

// What an unload handler creates belongs to the scene being loaded, and goes with it.
TEST_F(Scenes, ObjectsCreatedByAnUnloadHandlerBelongToTheNewScene) {
  eng::Runtime::Get().LoadSceneNow(900);
  eng::GameObject* made = nullptr;
  auto token = eng::Runtime::Get().sceneUnloaded.Add([&](const eng::Scene&) {
    if (!made) made = eng::NewGameObject("fromHandler");
  });
  eng::SceneManager::LoadScene(901);
  Step();
  // Removed before the second load, so the handler is out of play when TestSceneB is unloaded in
  // its turn.
  eng::Runtime::Get().sceneUnloaded.Remove(token);
  ASSERT_NE(made, nullptr);
  eng::Ref<eng::GameObject> ref(made);
  EXPECT_EQ(made->scene(), &eng::SceneManager::GetActiveScene());
  EXPECT_EQ(made->scene()->name, "TestSceneB");
  eng::SceneManager::LoadScene(900);
  Step();
  EXPECT_FALSE(ref);
}

// Replacing the scene or wiping the world from inside a frame would tear down the list being
// walked: both are refused with an error, wherever in the frame they are asked for.
TEST_F(Scenes, LoadSceneNowAndResetAreRefusedInsideAFrame) {
  struct Caller : eng::Component {
    std::function<void()> onUpdate, onDestroy;
    void Update() override {
      if (onUpdate) onUpdate();
    }
    void OnDestroy() override {
      if (onDestroy) onDestroy();
    }
  };
  // Each refused call logs one error, which gives the count of two expected for every case.
  auto tryBoth = [] {
    eng::Runtime::Get().LoadSceneNow(901);
    eng::Runtime::Get().Reset();
  };
  struct Case {
    const char* where;
    std::function<void(Caller*, const std::function<void()>&)> arrange;
  };
  const Case cases[] = {
      {"Update", [](Caller* c, const std::function<void()>& f) { c->onUpdate = f; }},
      {"a routine", [](Caller* c, const std::function<void()>& f) {
         c->StartCoroutine([](std::function<void()> g) -> eng::Coroutine {
           // Waiting first puts g inside a later frame, even if StartCoroutine runs the body up to
           // its first wait straight away.
           co_await eng::NextFrame();
           g();
         }(f));
       }},
      {"a tween callback", [](Caller* c, const std::function<void()>& f) {
         eng::Tween::DelayedCall(c->gameObject(), 0.0f, [f] { f(); });
       }},
      {"OnDestroy", [](Caller* c, const std::function<void()>& f) {
         c->onDestroy = f;
         eng::Destroy(c->gameObject());
       }},
      {"the scene-unloaded event", [](Caller*, const std::function<void()>& f) {
         eng::Runtime::Get().sceneUnloaded.Add([f](const eng::Scene&) { f(); });
         eng::SceneManager::LoadScene(901);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    eng::Runtime::Get().Reset();
    eng::Runtime::Get().LoadSceneNow(900);
    auto* caller = eng::NewGameObject("caller")->AddComponent<Caller>();
    Step();
    // Capture starts after the Reset and LoadSceneNow above, which run between frames and are
    // allowed, so it sees just the refused calls.
    eng::LogCapture log;
    c.arrange(caller, tryBoth);
    Step();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "LoadSceneNow(901)"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Reset"));
    // A is still there in the first four cases; in the last one the requested load goes ahead and
    // leaves B.
    EXPECT_TRUE(eng::FindGameObject("A") || eng::FindGameObject("B")) << "the world was torn down";
    eng::Runtime::Get().sceneUnloaded.Clear();
  }
}

TEST_F(Scenes, UnknownSceneIsRefused) {
  eng::LogCapture log;
  EXPECT_FALSE(eng::SceneManager::LoadScene("NoSuchScene"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "NoSuchScene"));
  EXPECT_FALSE(eng::Runtime::Get().HasPendingSceneLoad());
}

TEST_F(Scenes, ASecondSceneOnATakenBuildIndexIsReported) {
  eng::LogCapture log;
  eng::SceneManager::Register("IndexOwner", 9700, [](eng::Scene&) {});
  eng::SceneManager::Register("IndexOwner", 9700, [](eng::Scene&) {});  // the same scene again: fine
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  eng::SceneManager::Register("IndexThief", 9700, [](eng::Scene&) {});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "'IndexOwner'"));
  // After the clash the earlier holder of the index can no longer be loaded by name.
  EXPECT_FALSE(eng::SceneManager::LoadScene("IndexOwner"));
}

TEST_F(Scenes, TimeSinceLevelLoadResets) {
  eng::Runtime::Get().LoadSceneNow(900);
  Step(30);
  EXPECT_NEAR(eng::Time::timeSinceLevelLoad, 0.5, 1e-6);
  eng::SceneManager::LoadScene(901);
  Step();
  EXPECT_NEAR(eng::Time::timeSinceLevelLoad, 0.0, 1e-9);
  // 30 frames and then 1 more at 1/60 s give 31/60 in total: the load restarts the level clock but
  // not the global one.
  EXPECT_NEAR(eng::Time::time, 31.0 / 60.0, 1e-6);
}

}  // namespace
