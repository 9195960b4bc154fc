// Singleton templates: creation order, the component singleton read from the live registry, and
// configuration assets handed out by the scene's ScriptableInstance.
#include <gtest/gtest.h>

#include <memory>

#include "common/engine_fixture.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/component_singleton.h"
#include "game/core/scriptable_instance.h"
#include "game/core/singleton.h"
#include "game/core/static_scriptable.h"

namespace {

using testing_support::EngineTest;

// Asks for its own instance from inside Initialize, which works only if the object is stored
// before Initialize is called. The counter shows whether initialisation ran more than once. The
// component and asset types further down use the same idea: they count their set-ups, and the
// tests compare the counts after lookups, copies and scene changes.
struct Counter : game::Singleton<Counter> {
  int initCount = 0;
  Counter* seenInInitialize = nullptr;
  void Initialize() override {
    ++initCount;
    seenInInitialize = &Instance();
  }
};

TEST(Singleton, InitializeSeesTheStoredObjectAndRunsOnce) {
  // Singletons live as long as the process, so one left by another test must go first.
  game::DestroyAllSingletonsForTesting();
  EXPECT_FALSE(Counter::IsCreated());
  Counter::ForceInitialize();
  Counter& c = Counter::Instance();
  EXPECT_EQ(c.seenInInitialize, &c);
  EXPECT_EQ(c.initCount, 1);
  // Finds the object already created, so it neither replaces nor initialises it again.
  Counter::ForceInitialize();
  EXPECT_EQ(&Counter::Instance(), &c);
  EXPECT_EQ(c.initCount, 1);
}

// Keeps a count and not a flag, so that a second set-up of the same component shows.
struct Manager : game::ComponentSingleton<Manager> {
  int setups = 0;
  void AwakeSingleton() override { ++setups; }
};

// Looks the manager up from its own Awake and notes how far the set-up had got at that moment. The
// value -1 remains if nothing was found.
struct Seeker : eng::Component {
  Manager* found = nullptr;
  int setupsSeen = -1;
  void Awake() override {
    found = Manager::Instance();
    setupsSeen = found ? found->setups : -1;
  }
};

class ComponentSingletonTest : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    eng::SceneManager::Register("CoreWithManager", 950, [](eng::Scene&) { eng::NewGameObject("m")->AddComponent<Manager>(); });
    eng::SceneManager::Register("CoreEmpty", 951, [](eng::Scene&) {});
  }
};

TEST_F(ComponentSingletonTest, InstanceIsTheFirstAwakeOneAndALookupSetsNothingUp) {
  Seeker* early = nullptr;
  Seeker* late = nullptr;
  Manager* manager = nullptr;
  {
    eng::ConstructionScope scope;
    early = eng::NewGameObject("early")->AddComponent<Seeker>();
    manager = eng::NewGameObject("manager")->AddComponent<Manager>();
    late = eng::NewGameObject("late")->AddComponent<Seeker>();
  }
  EXPECT_EQ(early->found, nullptr) << "created before the manager: it has not woken yet";
  EXPECT_EQ(late->found, manager);
  EXPECT_EQ(late->setupsSeen, 1);
  EXPECT_EQ(manager->setups, 1);
}

TEST_F(ComponentSingletonTest, TheFirstInCreationOrderStaysTheInstanceWhileItLives) {
  Manager* first = eng::NewGameObject("a")->AddComponent<Manager>();
  Manager* second = eng::NewGameObject("b")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Manager::Instance(), first) << "disabled still counts";
  // A copy of a set-up component sets itself up again.
  Manager* copy = eng::Instantiate(first->gameObject())->GetComponent<Manager>();
  EXPECT_EQ(copy->setups, first->setups + 1);
  EXPECT_EQ(Manager::Instance(), first);
  eng::Destroy(first->gameObject());
  EXPECT_EQ(Manager::Instance(), first) << "until the destruction step";
  Step();
  EXPECT_EQ(Manager::Instance(), second);
}

TEST_F(ComponentSingletonTest, SceneLoadsReplaceTheInstance) {
  eng::Runtime::Get().LoadSceneNow(950);
  Step();
  ASSERT_NE(Manager::Instance(), nullptr);
  const uint64_t firstLoadId = Manager::Instance()->GetInstanceID();

  eng::SceneManager::LoadScene("CoreEmpty");
  Step();
  EXPECT_EQ(Manager::Instance(), nullptr);

  eng::SceneManager::LoadScene("CoreWithManager");
  Step();
  ASSERT_NE(Manager::Instance(), nullptr);
  EXPECT_NE(Manager::Instance()->GetInstanceID(), firstLoadId);
  EXPECT_EQ(Manager::Instance()->setups, 1);

  // A component on an object that never was active has not woken: it is not the instance until
  // it wakes, and the lookup does not wake it.
  eng::SceneManager::LoadScene("CoreEmpty");
  Step();
  eng::GameObject* hidden = eng::NewGameObject("hidden");
  hidden->SetActive(false);
  Manager* dormant = hidden->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(dormant->setups, 0);
  hidden->SetActive(true);
  hidden->SetActive(false);
  EXPECT_EQ(Manager::Instance(), dormant) << "awake, hidden again: still the instance";
  EXPECT_EQ(dormant->setups, 1);
}

// Counts how often a holder initialises it; the interface marks assets that ask for that call.
struct TuningAsset : game::StaticScriptable<TuningAsset>, game::IRequiresInitScriptable {
  int inits = 0;
  int value = 0;
  void Initialize() override { ++inits; }
};
// Lets the tests look an asset up by its base type.
struct SpecialTuning : TuningAsset {};
// Has no initialisation interface, so the holder must also cope with entries that do not ask for
// the call.
struct SoundAsset : game::StaticScriptable<SoundAsset> {};

// Global because the scene builders are registered once for the suite and run later; they read
// these pointers when a scene loads and so pick up the objects of the current test.
std::shared_ptr<TuningAsset> g_tuningA, g_tuningB;
std::shared_ptr<SpecialTuning> g_special;
std::shared_ptr<SoundAsset> g_sound;

// The list is assigned after the component has been added, so it relies on the holder setting up
// later, as happens while a scene is being loaded.
void BuildHolder(std::vector<std::shared_ptr<game::ScriptableObject>> map) {
  eng::NewGameObject("Scriptables")->AddComponent<game::ScriptableInstance>()->scriptableMap = std::move(map);
}

class StaticScriptableTest : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    eng::SceneManager::Register("CoreAssetsA", 952, [](eng::Scene&) { BuildHolder({g_sound, g_tuningA}); });
    // The order matters: both entries are a TuningAsset, and the lookup takes the first.
    eng::SceneManager::Register("CoreAssetsB", 953, [](eng::Scene&) { BuildHolder({g_special, g_tuningB}); });
    eng::SceneManager::Register("CoreNoAssets", 954, [](eng::Scene&) {});
  }
  // Makes new assets for each test, so the initialisation counts start at 0.
  void SetUp() override {
    EngineTest::SetUp();
    g_tuningA = std::make_shared<TuningAsset>();
    g_tuningB = std::make_shared<TuningAsset>();
    g_special = std::make_shared<SpecialTuning>();
    g_sound = std::make_shared<SoundAsset>();
  }
};

TEST_F(StaticScriptableTest, EachSceneServesItsOwnAssets) {
  eng::Runtime::Get().LoadSceneNow(952);
  EXPECT_EQ(g_tuningA->inits, 1) << "the holder initialises assets that need it when it sets up";
  EXPECT_EQ(TuningAsset::Instance(), g_tuningA.get());
  EXPECT_EQ(SoundAsset::Instance(), g_sound.get());

  eng::SceneManager::LoadScene("CoreAssetsB");
  Step();
  EXPECT_EQ(TuningAsset::Instance(), g_special.get()) << "the first entry that is a TuningAsset, subclasses included";
  // The sound asset is still alive through its global pointer, but this scene's holder does not
  // list it, so nothing is served.
  EXPECT_EQ(SoundAsset::Instance(), nullptr);

  eng::SceneManager::LoadScene("CoreNoAssets");
  Step();
  EXPECT_EQ(TuningAsset::Instance(), nullptr);
  eng::SceneManager::LoadScene("CoreAssetsA");
  Step();
  EXPECT_EQ(TuningAsset::Instance(), g_tuningA.get());
  // The same object was handed to two loads of the scene and initialised once in each.
  EXPECT_EQ(g_tuningA->inits, 2);
}

}  // namespace
