// Application notifications, quitting, the preference store, resources and the random source.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/file_io.h"
#include "engine/platform/haptics.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"

namespace {

using testing_support::EngineTest;

// Kept outside the components so that what they log in OnDestroy can still be read after they are
// gone.
std::vector<std::string> g_seen;

// Writes each callback it receives into g_seen, so a test can compare the order of calls across a
// whole frame.
struct AppListener : eng::Component {
  // Off by default, so tests about notifications alone need not list the frame callbacks.
  bool logFrames = false;
  void Start() override {
    if (logFrames) g_seen.push_back("start");
  }
  void Update() override {
    if (logFrames) g_seen.push_back("update");
  }
  void OnApplicationPause(bool paused) override { g_seen.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { g_seen.push_back("quit"); }
  // Records whether the scene still counts as loaded, which is how a component can tell its own
  // removal from the teardown at quit.
  void OnDestroy() override { g_seen.push_back(std::string("destroy:") + (gameObject()->scene()->isLoaded ? "loaded" : "unloaded")); }
};

class Platform : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The log outlives each test, so entries left by the one before are dropped here.
    g_seen.clear();
  }
};

TEST_F(Platform, NotificationsArriveAtTheStartOfTheNextFrame) {
  eng::NewGameObject("l")->AddComponent<AppListener>();
  eng::Runtime::Get().PostNotification(eng::AppNotification::Pause);
  // Posting only queues the notification; the listener hears of it inside Step.
  EXPECT_TRUE(g_seen.empty());
  Step();
  eng::Runtime::Get().PostNotification(eng::AppNotification::Resume);
  Step();
  EXPECT_EQ(g_seen, (std::vector<std::string>{"pause", "resume"}));
}

// Both notifications are delivered before Start, though the component has not started yet. Quit
// does not cut the frame short: start and update still run, and the objects are destroyed after
// them.
TEST_F(Platform, PlatformNotificationsComeBeforeTheFramesStartsAndQuitTearsDownAtItsEnd) {
  eng::NewGameObject("l")->AddComponent<AppListener>()->logFrames = true;
  eng::Runtime::Get().PostNotification(eng::AppNotification::Pause);
  eng::Runtime::Get().PostNotification(eng::AppNotification::Quit);
  Step();
  EXPECT_EQ(g_seen, (std::vector<std::string>{"pause", "quit", "start", "update", "destroy:unloaded"}));
  EXPECT_FALSE(eng::Runtime::Get().running());
}

TEST_F(Platform, QuitNotifiesThenTearsDownEverythingUnloaded) {
  auto* persistent = eng::NewGameObject("p");
  persistent->AddComponent<AppListener>();
  // Surviving scene loads does not exempt an object from quitting: it is destroyed in the same
  // step, and its scene too reports itself unloaded.
  eng::DontDestroyOnLoad(persistent);
  eng::Application::Quit();
  Step();
  EXPECT_EQ(g_seen, (std::vector<std::string>{"quit", "destroy:unloaded"}));
  EXPECT_FALSE(eng::Runtime::Get().running());
}

TEST(Preferences, SurviveARestartAndKeepTheirKinds) {
  eng::Preferences::DeleteAll();
  eng::Preferences::SetString("name", "warden");
  eng::Preferences::SetInt("level", 7);
  eng::Preferences::SetFloat("volume", 0.25f);
  ASSERT_TRUE(eng::Preferences::Save());
  // Drops the values held in memory, so the reads below have to come from the saved file, as after
  // a restart.
  eng::Preferences::Unload();
  EXPECT_EQ(eng::Preferences::GetString("name"), "warden");
  EXPECT_EQ(eng::Preferences::GetInt("level"), 7);
  EXPECT_FLOAT_EQ(eng::Preferences::GetFloat("volume"), 0.25f);
  EXPECT_EQ(eng::Preferences::GetString("level", "x"), "x");  // another kind reads as the default
  eng::Preferences::DeleteKey("name");
  EXPECT_FALSE(eng::Preferences::HasKey("name"));
  // Saving must leave no temporary file behind.
  EXPECT_FALSE(eng::FileExists(eng::Preferences::FilePath() + ".tmp"));
}

TEST(Preferences, DamagedFileGivesAnEmptyStoreWithAnError) {
  // JSON cut off in the middle. The Unload after it matters, since a store already in memory would
  // hide the damaged file.
  ASSERT_TRUE(eng::WriteFileAtomic(eng::Preferences::FilePath(), "{\"broken\":"));
  eng::Preferences::Unload();
  // Has to exist before HasKey, because that first access loads the file and logs the error.
  eng::LogCapture log;
  EXPECT_FALSE(eng::Preferences::HasKey("broken"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "prefs.json"));
  // Replaces the damaged file with an empty store for the tests that follow.
  eng::Preferences::DeleteAll();
  eng::Preferences::Save();
}

TEST(Resources, TextByPathWithoutExtensionAndMissingIsNull) {
  EXPECT_FALSE(eng::Resources::LoadText("Data/NoSuchTable").has_value());
  EXPECT_FALSE(eng::Resources::LoadText("../CMakeLists").has_value());  // stays inside the assets
  auto sprite = std::make_shared<int>(42);
  eng::Resources::Register("Icons/test_icon", sprite);
  EXPECT_EQ(*eng::Resources::Load<int>("Icons/test_icon"), 42);
  EXPECT_EQ(eng::Resources::Load<float>("Icons/test_icon"), nullptr);  // wrong kind
  eng::Resources::Unregister("Icons/test_icon");
}

// The counter shows when the generator runs: not on registering, not for a request of the wrong
// type, once for the first matching load, and not again after that.
TEST(Resources, AGeneratorRunsAtTheFirstLoadOnly) {
  int runs = 0;
  eng::Resources::RegisterGenerator<int>("Icons/test_generated", [&runs] {
    ++runs;
    return std::make_shared<int>(7);
  });
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(eng::Resources::Load<float>("Icons/test_generated"), nullptr);  // wrong kind makes nothing
  EXPECT_EQ(runs, 0);
  std::shared_ptr<int> first = eng::Resources::Load<int>("Icons/test_generated");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, 7);
  // Compares the pointers, not the values: a second object holding 7 would fail.
  EXPECT_EQ(eng::Resources::Load<int>("Icons/test_generated"), first);  // kept, not made again
  EXPECT_EQ(runs, 1);
  // The generator refers to the local counter, so its entry must not outlast this test.
  eng::Resources::Unregister("Icons/test_generated");
}

TEST(RandomSource, RangesAndSeeding) {
  // Equal seeds must give equal sequences. Every draw from a is repeated on b, even where the
  // result is thrown away; skipping one would put the two out of step and fail the comparison in
  // the next round.
  eng::Rng a(7), b(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = a.Range(0, 5);
    EXPECT_EQ(v, b.Range(0, 5));
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 5);  // maximum exclusive
    seen.insert(v);
    float f = a.Range(-1.0f, 1.0f);
    b.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    EXPECT_LE(glm::length(a.InsideUnitCircle()), 1.0f + 1e-6f);
    b.InsideUnitCircle();
    EXPECT_NEAR(glm::length(a.OnUnitSphere()), 1.0f, 1e-5f);
    b.OnUnitSphere();
  }
  // With 2000 draws over five values, about 400 each, a value that never turns up means the range
  // is wrong.
  EXPECT_EQ(seen.size(), 5u);
  // An empty range returns its bound, although the maximum is otherwise exclusive.
  EXPECT_EQ(a.Range(3, 3), 3);
}

// A pulse sent while the switch is off is dropped, not held back: turning the switch on again
// leaves only the later Light in the history.
TEST(Haptics, SwitchGatesPulses) {
  eng::Haptics::ClearHistory();
  eng::Haptics::enabled = false;
  eng::Haptics::Pulse(eng::HapticPulse::Heavy);
  eng::Haptics::enabled = true;
  eng::Haptics::Pulse(eng::HapticPulse::Light);
  EXPECT_EQ(eng::Haptics::history(), (std::vector<eng::HapticPulse>{eng::HapticPulse::Light}));
}

// The encoding after the dot does not matter, the plain C locale counts as English, and the region
// can decide, as TW does for traditional Chinese. An unknown code stays Unknown and does not fall
// back to English.
TEST(Locale, LanguagesFromLocaleTexts) {
  EXPECT_EQ(eng::LanguageFromLocale("de_DE.UTF-8"), eng::SystemLanguage::German);
  EXPECT_EQ(eng::LanguageFromLocale("C.UTF-8"), eng::SystemLanguage::English);
  EXPECT_EQ(eng::LanguageFromLocale("zh_TW"), eng::SystemLanguage::ChineseTraditional);
  EXPECT_EQ(eng::LanguageFromLocale("xx_YY"), eng::SystemLanguage::Unknown);
}

}  // namespace
