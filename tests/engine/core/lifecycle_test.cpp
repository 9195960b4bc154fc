// Lifecycle order: construction scopes, inactive parents, creation and destruction mid-frame,
// teardown order and Ref<T> liveness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/world.h"

namespace {

using testing_support::EngineTest;

// Checks when the engine calls a component's lifecycle methods: Recorder components append
// "name.Phase" strings to one shared log, which the tests compare as a whole or by its last entry.
// Make builds an object holding one Recorder, hooks set on that Recorder act in mid-call, and
// Step() runs frames so that Start, Update and deferred destruction happen. The log outlives a
// test, so the fixture empties it in SetUp. Outside a ConstructionScope, Awake runs before Make
// returns, so an onAwake hook must be set under an open scope or in a template's builder.
std::vector<std::string> g_log;

class Recorder : public eng::Component {
 public:
  // The name comes through the constructor because Awake can run before AddComponent returns, too
  // early for a later assignment to tagName to show in the log.
  explicit Recorder(std::string name = "?") : tagName(std::move(name)) {}
  std::string tagName;
  // A hook runs after its phase has been logged, so whatever it triggers appears later in g_log.
  // Calling an empty std::function throws, hence the test before each call.
  std::function<void(Recorder*)> onAwake, onUpdate, onDestroy;
  int updates = 0;

  void Awake() override {
    g_log.push_back(tagName + ".Awake");
    if (onAwake) onAwake(this);
  }
  void OnEnable() override { g_log.push_back(tagName + ".OnEnable"); }
  void Start() override { g_log.push_back(tagName + ".Start"); }
  // Counted rather than logged, so that after a Step g_log.back() is still the last transition,
  // such as "b.Start".
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate(this);
  }
  void OnDisable() override { g_log.push_back(tagName + ".OnDisable"); }
  void OnDestroy() override {
    g_log.push_back(tagName + ".OnDestroy");
    if (onDestroy) onDestroy(this);
  }
};

// The returned Recorder is already awake unless a construction scope is open or the parent is
// inactive. A null parent makes a root object.
Recorder* Make(const std::string& name, eng::Transform* parent = nullptr) {
  auto* go = eng::NewGameObject(name, parent);
  return go->AddComponent<Recorder>(name);
}

class Lifecycle : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
  }
};

TEST_F(Lifecycle, ScopeDefersAwakeUntilEverythingExists) {
  Recorder* b = nullptr;
  bool sawDesignerValue = false;
  {
    eng::ConstructionScope scope;
    Recorder* a = Make("a");
    // The hook can be set after Make returns because the open scope holds Awake back. If Awake
    // came too early, `b &&` would record false instead of dereferencing null.
    a->onAwake = [&](Recorder*) { sawDesignerValue = b && b->tagName == "b"; };
    b = Make("b");
    EXPECT_TRUE(g_log.empty());
  }
  EXPECT_TRUE(sawDesignerValue);
  // Closing the scope wakes components in creation order, with OnEnable straight after the same
  // component's Awake rather than after all the Awakes. Start waits for the next Step.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  Step();
  EXPECT_EQ(g_log.back(), "b.Start");
}

TEST_F(Lifecycle, InstantiateInsideAwakeWakesTheCopyBeforeReturning) {
  eng::Prefab child{"child", [](eng::Transform* parent) { return Make("inner", parent)->gameObject(); }};
  bool innerAwakeBeforeReturn = false;
  {
    eng::ConstructionScope scope;
    Recorder* outer = Make("outer");
    outer->onAwake = [&](Recorder* self) {
      eng::Instantiate(child, self->transform());
      // "inner.OnEnable" as the last entry shows that both of the copy's calls ended before
      // Instantiate returned. The outer object is still inside its own Awake, so its OnEnable
      // cannot be in the log yet.
      innerAwakeBeforeReturn = !g_log.empty() && g_log.back() == "inner.OnEnable";
    };
    // Created before the scope closes, so it is already waiting when outer wakes; the nested
    // Instantiate must wake its own copy without waking this one.
    Make("later");
  }
  EXPECT_TRUE(innerAwakeBeforeReturn);
  EXPECT_EQ(g_log, (std::vector<std::string>{"outer.Awake", "inner.Awake", "inner.OnEnable", "outer.OnEnable",
                                             "later.Awake", "later.OnEnable"}));
}

// Inside an Awake, even one run while a template nested in another is being woken, the engine
// calls are synchronous again: an added component wakes before AddComponent returns.
TEST_F(Lifecycle, AddComponentInsideANestedTemplatesAwakeWakesBeforeReturning) {
  bool addedAwake = false;
  eng::Prefab inner{"inner", [&](eng::Transform* parent) {
    Recorder* r = Make("inner", parent);
    // Set while the builder runs, which is before the new object wakes, so no scope of its own is
    // needed here.
    r->onAwake = [&](Recorder* self) {
      self->gameObject()->AddComponent<Recorder>("added");
      addedAwake = g_log.back() == "added.OnEnable";
    };
    return r->gameObject();
  }};
  eng::Prefab outer{"outer", [&](eng::Transform* parent) {
    Recorder* r = Make("outer", parent);
    // Runs inside the outer builder, so the inner object does not wake here but after outer, as
    // the expected log shows.
    eng::Instantiate(inner, r->transform());
    return r->gameObject();
  }};
  eng::Instantiate(outer);
  EXPECT_TRUE(addedAwake);
  // "added" wakes between inner.Awake and inner.OnEnable, because it is created in the middle of
  // inner's Awake.
  EXPECT_EQ(g_log, (std::vector<std::string>{"outer.Awake", "outer.OnEnable", "inner.Awake", "added.Awake",
                                             "added.OnEnable", "inner.OnEnable"}));
}

// A template instantiated by a scene's builder wakes with the scene, so its Awake finds what the
// builder creates after it.
TEST_F(Lifecycle, TemplateInstantiatedByABuilderWakesWithTheWholeBuild) {
  bool foundLoader = false;
  eng::Prefab panel{"panel", [&](eng::Transform* parent) {
    Recorder* r = Make("panel", parent);
    r->onAwake = [&](Recorder*) { foundLoader = eng::FindGameObject("loader") != nullptr; };
    return r->gameObject();
  }};
  {
    eng::ConstructionScope scene;
    eng::Instantiate(panel);
    Make("loader");
    // Instantiate has returned, yet nothing has woken: the scene's open scope holds back the panel
    // too.
    EXPECT_TRUE(g_log.empty());
  }
  EXPECT_TRUE(foundLoader);
  EXPECT_EQ(g_log, (std::vector<std::string>{"panel.Awake", "panel.OnEnable", "loader.Awake", "loader.OnEnable"}));
}

TEST_F(Lifecycle, AddComponentOutsideScopeWakesAtOnceAndStartsNextFrame) {
  Step();
  Recorder* r = Make("r");
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // Waking gives no Update by itself. The next Step runs Start and the first Update in the same
  // frame, taking the count from 0 to 1.
  EXPECT_EQ(r->updates, 0);
  Step();
  EXPECT_EQ(g_log.back(), "r.Start");
  EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, InactiveParentDefersAwakeUntilFirstActivation) {
  auto* parent = eng::NewGameObject("parent");
  parent->SetActive(false);
  Recorder* r = Make("child", parent->transform());
  Step(3);
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(r->gameObject()->activeInHierarchy());
  // The child's own flag stays true; it is inactive in the hierarchy through its parent alone.
  EXPECT_TRUE(r->gameObject()->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(g_log.back(), "child.OnDisable");
  parent->SetActive(true);
  // The parent was switched off again before a frame could run, so Start is still owed at this
  // point and comes with this Step.
  Step();
  // Awake once, Start once, however often the object is switched.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "child.Awake"), 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "child.Start"), 1);
}

TEST_F(Lifecycle, NeverAwokenObjectsAreRemovedSilently) {
  auto* parent = eng::NewGameObject("parent");
  parent->SetActive(false);
  Make("hidden", parent->transform());
  eng::Destroy(parent);
  Step();
  // The child never had its Awake, so its removal logs neither OnDisable nor OnDestroy.
  EXPECT_TRUE(g_log.empty());
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateGetsNoUpdateThatFrame) {
  Recorder* spawner = Make("spawner");
  Recorder* spawned = nullptr;
  spawner->onUpdate = [&](Recorder*) {
    if (!spawned) spawned = Make("spawned");
  };
  Step();  // spawner starts and updates, creating `spawned`
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->updates, 0);
  Step();
  EXPECT_EQ(spawned->updates, 1);
  EXPECT_LT(std::find(g_log.begin(), g_log.end(), "spawned.Awake"),
            std::find(g_log.begin(), g_log.end(), "spawned.Start"));
}

// Samples the Ref once a frame in LateUpdate, after the Updates and before the destruction step,
// to show whether a destroyed target still counts as live there.
struct LivenessProbe : eng::Component {
  eng::Ref<Recorder> target;
  std::vector<bool> seen;
  void LateUpdate() override { seen.push_back(static_cast<bool>(target)); }
};

TEST_F(Lifecycle, DestroyIsDeferredAndStopsPhaseCalls) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  auto* probe = eng::NewGameObject("probe")->AddComponent<LivenessProbe>();
  probe->target = b;
  Step();
  // a was created before b and updates first, so b's Update for this frame is still ahead when b
  // is destroyed. The hooks are set after the first Step, in which both had updated normally.
  a->onUpdate = [&](Recorder*) { eng::Destroy(b->gameObject()); };
  b->onUpdate = [](Recorder*) { ADD_FAILURE() << "b updated after Destroy"; };
  Step();
  // Marked in Update, still live in LateUpdate, gone after the frame's destruction step.
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, true}));
  EXPECT_FALSE(probe->target);
  EXPECT_EQ(g_log.back(), "b.OnDestroy");
}

TEST_F(Lifecycle, TeardownRunsChildrenFirstAndDisableBeforeDestroy) {
  Recorder* parent = Make("parent");
  Recorder* child = Make("child", parent->transform());
  Make("grandchild", child->transform());
  Step();
  g_log.clear();
  bool childMissingInParentOnDestroy = false;
  // A Ref turns false once its target is destroyed, so the parent's OnDestroy can ask about the
  // child without touching a raw pointer to it.
  eng::Ref<Recorder> childRef(child);
  parent->onDestroy = [&](Recorder* self) {
    childMissingInParentOnDestroy = !childRef;
    EXPECT_TRUE(self->gameObject()->scene()->isLoaded);  // a destroy during play
  };
  eng::Destroy(parent->gameObject());
  Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"grandchild.OnDisable", "grandchild.OnDestroy", "child.OnDisable",
                                             "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
  EXPECT_TRUE(childMissingInParentOnDestroy);
}

TEST_F(Lifecycle, DestroyInsideOnDestroyAndRepeatedDestroyAreSafe) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Step();
  a->onDestroy = [&](Recorder* self) {
    eng::Destroy(self->gameObject());  // already going: no-op
    eng::Destroy(b->gameObject());     // destroyed in the same destruction step
  };
  eng::Destroy(a->gameObject());
  // The second call comes before the destruction step, while the object is only marked; the count
  // below shows that it adds no second OnDestroy.
  eng::Destroy(a->gameObject());
  Step();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.OnDestroy"), 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "b.OnDestroy"), 1);
  // One Step is enough for both objects, even though b was marked while the destruction step was
  // already running.
  EXPECT_EQ(eng::Runtime::Get().objects().size(), 0u);
}

// DestroyImmediate tears down within the call, children first, as the deferred destruction would;
// a component destroyed on its own leaves its object running.
TEST_F(Lifecycle, DestroyImmediateTearsDownWithinTheCall) {
  Recorder* parent = Make("parent");
  Recorder* child = Make("child", parent->transform());
  Recorder* other = Make("other");
  Step();
  g_log.clear();
  eng::Ref<Recorder> childRef(child);
  child->onUpdate = [](Recorder*) { ADD_FAILURE() << "updated after DestroyImmediate"; };
  parent->onUpdate = child->onUpdate;
  eng::DestroyImmediate(parent->gameObject());
  EXPECT_EQ(g_log, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
  EXPECT_FALSE(childRef);
  // No Step has run since the call, so the object is out of the name lookup as soon as
  // DestroyImmediate returns.
  EXPECT_EQ(eng::FindGameObject("parent"), nullptr);

  g_log.clear();
  auto* second = other->gameObject()->AddComponent<Recorder>("second");
  eng::DestroyImmediate(other);
  // "second" wakes inside AddComponent, before `other` is torn down, and logs no teardown of its
  // own.
  EXPECT_EQ(g_log, (std::vector<std::string>{"second.Awake", "second.OnEnable", "other.OnDisable", "other.OnDestroy"}));
  EXPECT_EQ(other->gameObject()->GetComponent<Recorder>(), second);
  Step(2);
  EXPECT_EQ(second->updates, 2);
}

TEST_F(Lifecycle, DestroyedInAwakeNeverStarts) {
  Recorder* r = nullptr;
  {
    eng::ConstructionScope scope;
    r = Make("doomed");
    r->onAwake = [](Recorder* self) { eng::Destroy(self->gameObject()); };
  }
  Step(2);
  // Destroyed during Awake, the object is never enabled, so there is no OnDisable either;
  // OnDestroy still answers the Awake that ran.
  EXPECT_EQ(g_log, (std::vector<std::string>{"doomed.Awake", "doomed.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  Recorder* r = Make("r");
  auto* other = r->gameObject()->AddComponent<Recorder>();
  other->tagName = "other";
  Step();
  eng::Ref<eng::GameObject> go(r->gameObject());
  eng::Destroy(r);
  Step();
  ASSERT_TRUE(go);
  EXPECT_EQ(go->GetComponent<Recorder>(), other);
  // One Update in the Step before r was destroyed and one in the Step that destroyed it.
  EXPECT_EQ(other->updates, 2);
}

TEST_F(Lifecycle, DisablingAComponentGatesItsPhases) {
  Recorder* r = Make("r");
  Step();
  r->SetEnabled(false);
  EXPECT_EQ(g_log.back(), "r.OnDisable");
  Step(3);
  // Still 1 from the first Step: three disabled frames add nothing, and enabling resumes the count
  // at 2.
  EXPECT_EQ(r->updates, 1);
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(r->updates, 2);
}

TEST_F(Lifecycle, ComponentsUpdateInCreationOrderEvenWhenWokenLate) {
  std::vector<std::string> order;
  auto* hidden = eng::NewGameObject("hidden");
  hidden->SetActive(false);
  Recorder* first = Make("first", hidden->transform());
  Recorder* second = Make("second");
  for (Recorder* r : {first, second})
    r->onUpdate = [&order](Recorder* self) { order.push_back(self->tagName); };
  Step();
  hidden->SetActive(true);
  Step(2);
  // The first Step updates "second" alone, as the other is hidden. In the next two frames "first"
  // leads, having been created earlier although it woke later.
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "second", "first", "second"}));
}

TEST_F(Lifecycle, ComponentTextFormAndFinds) {
  Recorder* r = Make("Rock");
  EXPECT_EQ(r->ToString(), "Rock (Recorder)");
  auto* hidden = eng::NewGameObject("hidden");
  hidden->SetActive(false);
  Recorder* inactive = Make("inactive", hidden->transform());
  // Inactive objects are skipped unless true is passed, so the search finds one Recorder by
  // default and two with the flag.
  EXPECT_EQ(eng::FindObjectOfType<Recorder>(), r);
  EXPECT_EQ(eng::FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(eng::FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(hidden->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(hidden->GetComponentInChildren<Recorder>(true), inactive);
}

TEST_F(Lifecycle, InstantiateCopiesALiveObjectWithItsValues) {
  Recorder* original = Make("original");
  // Changed after construction, so a copy that was built afresh under the object's name would not
  // carry this value.
  original->tagName = "copyable";
  Make("kid", original->transform())->tagName = "kid-value";
  original->transform()->localPosition = eng::Vec3(1, 2, 3);
  eng::GameObject* copy = eng::Instantiate(original->gameObject());
  ASSERT_NE(copy, original->gameObject());
  EXPECT_EQ(copy->GetComponent<Recorder>()->tagName, "copyable");
  EXPECT_EQ(copy->transform()->childCount(), 1);
  EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->GetComponent<Recorder>()->tagName, "kid-value");
  EXPECT_EQ(copy->transform()->position(), eng::Vec3(1, 2, 3));
  EXPECT_EQ(copy->transform()->parent(), nullptr);
}

TEST_F(Lifecycle, CopyingAnObjectUnderItselfCopiesTheTreeAsItWas) {
  Recorder* original = Make("original");
  Make("kid", original->transform());
  // The new parent is the object being copied. If the copy took in children as they were being
  // added, it could contain itself.
  eng::GameObject* copy = eng::Instantiate(original->gameObject(), original->transform());
  ASSERT_NE(copy, nullptr);
  // The original now holds the kid and the copy, while the copy holds just the kid, which has no
  // children.
  EXPECT_EQ(original->transform()->childCount(), 2);
  EXPECT_EQ(copy->transform()->parent(), original->transform());
  ASSERT_EQ(copy->transform()->childCount(), 1);
  EXPECT_EQ(copy->transform()->GetChild(0)->childCount(), 0);
}

}  // namespace
