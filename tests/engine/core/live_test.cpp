// Live registries: which components eng::Live<T>() yields through wake, disable, destruction,
// scene loads and resets, for a component type, its subclasses and an interface.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/live.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace {

using testing_support::EngineTest;

// An interface that is not a component, as a lower layer would declare it.
class Target {
 public:
  virtual ~Target() = default;
  virtual std::string Label() const = 0;
};

class Marker : public eng::Component, public Target {
 public:
  explicit Marker(std::string label = "?") : label_(std::move(label)) {}
  std::string Label() const override { return label_; }
  std::function<void(Marker*)> onAwake;
  void Awake() override {
    if (onAwake) onAwake(this);
  }

 private:
  std::string label_;
};

class SpecialMarker : public Marker {
 public:
  using Marker::Marker;
};

// Never asked for before the test that registers it late.
class LateMarker : public eng::Component {};

Marker* Make(const std::string& label, eng::Transform* parent = nullptr) {
  return eng::NewGameObject(label, parent)->AddComponent<Marker>(label);
}

template <class T>
std::string Labels(eng::Liveness l = eng::Liveness::Enabled) {
  std::string out;
  for (T* t : eng::Live<T>(l)) out += t->Label();
  return out;
}

class Live : public EngineTest {};

struct Row {
  const char* what;
  std::function<void()> act;  // builds on markers a, b, c (in that creation order)
  const char* enabled;        // Live<Marker>() afterwards
  const char* awake;          // Live<Marker>(Liveness::Awake) afterwards
};

TEST_F(Live, ListsFollowWakeDisableAndDestroy) {
  Marker* a = nullptr;
  Marker* b = nullptr;
  Marker* c = nullptr;
  const std::vector<Row> rows = {
      {"created and awake, in creation order", [] {}, "abc", "abc"},
      {"disabled component leaves the enabled view only", [&] { b->SetEnabled(false); }, "ac", "abc"},
      {"re-enabled keeps its creation place", [&] { b->SetEnabled(false), b->SetEnabled(true); }, "abc", "abc"},
      {"hidden object", [&] { c->gameObject()->SetActive(false); }, "ab", "abc"},
      {"marked for destruction still reads live", [&] { eng::Destroy(a); }, "abc", "abc"},
      {"destroyed at the destruction step", [&] { eng::Destroy(a->gameObject()), Step(); }, "bc", "bc"},
      {"destroyed immediately", [&] { eng::DestroyImmediate(b); }, "ac", "ac"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    eng::Runtime::Get().Reset();
    a = Make("a");
    b = Make("b");
    c = Make("c");
    row.act();
    EXPECT_EQ(Labels<Marker>(), row.enabled);
    EXPECT_EQ(Labels<Marker>(eng::Liveness::Awake), row.awake);
  }
}

TEST_F(Live, WakesLateUnderAnInactiveParentOrAtScopeClose) {
  eng::GameObject* parent = eng::NewGameObject("parent");
  parent->SetActive(false);
  Make("a");
  Make("b", parent->transform());
  Make("c");
  EXPECT_EQ(Labels<Marker>(eng::Liveness::Awake), "ac") << "a component that never woke is not listed";
  parent->SetActive(true);
  EXPECT_EQ(Labels<Marker>(), "abc") << "joins in creation order when it wakes";

  std::string seenInScope = "-";
  {
    eng::ConstructionScope scope;
    Marker* d = Make("d");
    d->onAwake = [&](Marker*) { seenInScope = Labels<Marker>(eng::Liveness::Awake); };
    Make("e");
    EXPECT_EQ(Labels<Marker>(), "abc") << "not before its scope closes";
  }
  EXPECT_EQ(seenInScope, "abcd") << "its own Awake sees it; a later one of the build not yet";
  EXPECT_EQ(Labels<Marker>(), "abcde");
}

TEST_F(Live, WalkSurvivesDestructionAndCreationInside) {
  Marker* a = Make("a");
  Marker* b = Make("b");
  Make("c");
  std::string walked;
  for (Marker* m : eng::Live<Marker>()) {
    walked += m->Label();
    if (m == a) {
      eng::DestroyImmediate(a->gameObject());
      eng::DestroyImmediate(b->gameObject());
      Make("d");  // wakes at once, joins after this walk
      for (Marker* inner : eng::Live<Marker>()) walked += "(" + inner->Label() + ")";
    }
  }
  EXPECT_EQ(walked, "a(c)c") << "the destroyed are skipped, the newcomer waits for the walk to end";
  EXPECT_EQ(Labels<Marker>(), "cd");
  Step();  // storage of the destroyed released; the lists hold nothing of it
  EXPECT_EQ(Labels<Marker>(), "cd");
}

TEST_F(Live, TypeViewsIncludeSubclassesAndInterfaceViewsImplementers) {
  Make("a");
  eng::NewGameObject("s")->AddComponent<SpecialMarker>("s");
  Make("b");
  EXPECT_EQ(Labels<Marker>(), "asb");
  EXPECT_EQ(Labels<SpecialMarker>(), "s");
  EXPECT_EQ(Labels<Target>(), "asb") << "seen through the interface, the pointer adjusted";
  EXPECT_EQ(eng::FirstLive<Target>()->Label(), "a");
}

TEST_F(Live, ATypeAskedForLateFindsWhatIsAlreadyAwake) {
  eng::NewGameObject("x")->AddComponent<LateMarker>();
  eng::GameObject* hidden = eng::NewGameObject("y");
  hidden->AddComponent<LateMarker>();
  hidden->SetActive(false);
  EXPECT_EQ(eng::Live<LateMarker>().size(), 1u);
  EXPECT_EQ(eng::Live<LateMarker>(eng::Liveness::Awake).size(), 2u);
  eng::NewGameObject("z")->AddComponent<LateMarker>();
  EXPECT_EQ(eng::Live<LateMarker>().size(), 2u);
}

TEST_F(Live, SceneLoadsKeepOnlyThePersistentAndTheNewScene) {
  eng::SceneManager::Register("LiveFirst", 9101, [](eng::Scene&) {
    Make("p");
    eng::DontDestroyOnLoad(eng::FindGameObject("p"));
    Make("1");
  });
  eng::SceneManager::Register("LiveSecond", 9102, [](eng::Scene&) { Make("2"); });
  eng::Runtime::Get().LoadSceneNow(9101);
  EXPECT_EQ(Labels<Marker>(), "p1");
  eng::Runtime::Get().LoadSceneNow(9102);
  EXPECT_EQ(Labels<Marker>(eng::Liveness::Awake), "p2");
  eng::SceneManager::LoadScene(9101);
  Step();
  EXPECT_EQ(Labels<Marker>(eng::Liveness::Awake), "pp1") << "a second persistent marker from the reload";
  eng::Runtime::Get().Reset();
  EXPECT_TRUE(eng::Live<Marker>(eng::Liveness::Awake).empty());
  EXPECT_EQ(eng::FirstLive<Marker>(), nullptr);
}

}  // namespace
