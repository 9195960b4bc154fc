// Copying a live object: Refs that point into the original's sub-tree point into the copy,
// wherever the copied component keeps them; everything else is left as it was.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using testing_support::EngineTest;

// Builds one tree whose components keep Refs in many kinds of places, copies it with Instantiate,
// and checks that Refs into the tree lead to the matching parts of the copy while the others stay.
// BuildTree sets the Refs, Parts finds the same parts in a given tree by path and type, and Cases
// pairs a way to read a Ref with its expected target, so ExpectPointsInto can judge original and
// copy alike. Later tests make the copies inside Awake, or copy a component in a template's
// builder, where Refs are not redirected.
class Marker : public eng::Component {};

class Fixed : public eng::Component {
 public:
  // Declaring the deleted copy constructor suppresses the implicit default one, which
  // AddComponent<Fixed>() needs.
  Fixed() = default;
  Fixed(const Fixed&) = delete;  // the copy goes without it
};

// Puts Refs below the top level of a component: in a plain member, in an optional and in an array.
struct Nested {
  eng::Ref<eng::GameObject> object;
  std::optional<eng::Ref<eng::Transform>> pose;
  std::array<eng::Ref<Marker>, 2> pair;
};

// Holds a Ref of every kind; Awake notes what it sees then.
class Holder : public eng::Component {
 public:
  // `none` is never assigned and stays null, whereas `destroyed` is set to an object that is then
  // destroyed. Both read as null, but they are different Refs.
  eng::Ref<eng::GameObject> root, self, outside, none, destroyed;
  eng::Ref<Marker> rootMarker, sibling, grandMarker;
  eng::Ref<Fixed> fixed;
  std::vector<eng::Ref<Marker>> list;
  Nested nested;
  // Holds a Ref inside a lambda's capture, behind a type-erased function, so it is reached by
  // copying the function and not as a visible member.
  std::function<eng::Object*()> captured;
  std::vector<eng::Object*> seenAtAwake;

  // Adding a Holder to an active object runs this before its Refs are set, so the list may still
  // be empty.
  void Awake() override { seenAtAwake = {root.Get(), grandMarker.Get(), list.empty() ? nullptr : list[0].Get()}; }
};

// A copy constructor that juggles its Refs: through a temporary, into a vector that grows and
// reallocates many times, then shrinks it back.
class Shuffler : public eng::Component {
 public:
  Shuffler() = default;
  // `kept` is not in the initializer list and so starts empty. With three Refs in the source, 40
  // rounds push 120, and the resize keeps the first three, which are in the original order.
  Shuffler(const Shuffler& o) : eng::Component(o) {
    const std::vector<eng::Ref<Marker>> temp = o.kept;
    for (int round = 0; round < 40; ++round)
      for (const auto& r : temp) kept.push_back(r);
    kept.resize(temp.size());
    kept.shrink_to_fit();
    // This Ref points at a part and is then nulled and destroyed within the constructor, as `temp`
    // is, so not all Refs made during the copy still exist or hold their first value when it ends.
    eng::Ref<Marker> scratch = temp.empty() ? nullptr : temp[0].Get();
    scratch = nullptr;
  }
  std::vector<eng::Ref<Marker>> kept;
};

// The parts of one tree: root (Marker) > child (Holder, Marker, Shuffler, Fixed) > grandchild (Marker).
struct Parts {
  // The children "child" and "child/grand" must exist, since the results of Find are dereferenced.
  // A missing component just gives null, as `fixed` does in a copy.
  explicit Parts(eng::GameObject* r)
      : root(r),
        rootMarker(r->GetComponent<Marker>()),
        child(r->transform()->Find("child")->gameObject()),
        holder(child->GetComponent<Holder>()),
        sibling(child->GetComponent<Marker>()),
        shuffler(child->GetComponent<Shuffler>()),
        fixed(child->GetComponent<Fixed>()),
        grand(r->transform()->Find("child/grand")->gameObject()),
        grandMarker(grand->GetComponent<Marker>()) {}
  // Members are initialized in the order declared here, so `child` must stay before the components
  // read from it, and `grand` before `grandMarker`.
  eng::GameObject* root;
  Marker* rootMarker;
  eng::GameObject* child;
  Holder* holder;
  Marker* sibling;
  Shuffler* shuffler;
  Fixed* fixed;
  eng::GameObject* grand;
  Marker* grandMarker;
};

class LiveCopyRefs : public EngineTest {
 protected:
  // Builds the tree with every Ref set; `outside` lies outside it.
  eng::GameObject* BuildTree() {
    outside = eng::NewGameObject("outside");
    outsideMarker = outside->AddComponent<Marker>();
    eng::GameObject* root = eng::NewGameObject("root");
    root->AddComponent<Marker>();
    eng::GameObject* child = eng::NewGameObject("child", root->transform());
    eng::GameObject* grand = eng::NewGameObject("grand", child->transform());
    grand->AddComponent<Marker>();
    // Lies inside the tree, so the Ref to it once pointed at a part that the copy will not have.
    eng::GameObject* gone = eng::NewGameObject("gone", root->transform());
    auto* h = child->AddComponent<Holder>();
    child->AddComponent<Marker>();
    child->AddComponent<Shuffler>();
    child->AddComponent<Fixed>();
    // Looks the components up as it is constructed, so it has to come after they have been added.
    Parts p(root);
    h->root = root;
    h->self = child;
    h->outside = outside;
    h->destroyed = gone;
    h->rootMarker = p.rootMarker;
    h->sibling = p.sibling;
    h->grandMarker = p.grandMarker;
    h->fixed = p.fixed;
    h->list = {p.grandMarker, outsideMarker, p.rootMarker};
    h->nested.object = child;
    h->nested.pose = eng::Ref<eng::Transform>(grand->transform());
    h->nested.pair = {p.sibling, nullptr};
    h->captured = [r = eng::Ref<Marker>(p.grandMarker)] { return static_cast<eng::Object*>(r.Get()); };
    p.shuffler->kept = {p.rootMarker, outsideMarker, p.grandMarker};
    // Destroyed at once, not at the end of a frame, so that it is already gone when a test copies
    // the tree without running a Step.
    eng::DestroyImmediate(gone);
    return root;
  }

  struct Case {
    const char* name;
    std::function<eng::Object*(const Holder&)> read;
    // Where it must point in a given tree; empty: outside the tree, the same in every copy.
    std::function<eng::Object*(const Parts&)> inTree;
  };

  // The same table serves originals and copies because the expected target is computed from the
  // tree's own Parts. For the component that cannot be copied, an original expects its Fixed,
  // while a copy expects null, as Parts finds none there.
  std::vector<Case> Cases() const {
    eng::Object* out = outside;
    eng::Object* outMarker = outsideMarker;
    return {
        {"the root", [](const Holder& h) { return h.root.Get(); }, [](const Parts& p) { return p.root; }},
        {"its own object", [](const Holder& h) { return h.self.Get(); }, [](const Parts& p) { return p.child; }},
        {"a component on the root", [](const Holder& h) { return h.rootMarker.Get(); },
         [](const Parts& p) { return p.rootMarker; }},
        {"a sibling component", [](const Holder& h) { return h.sibling.Get(); }, [](const Parts& p) { return p.sibling; }},
        {"a grandchild's component", [](const Holder& h) { return h.grandMarker.Get(); },
         [](const Parts& p) { return p.grandMarker; }},
        {"a component that cannot be copied", [](const Holder& h) { return h.fixed.Get(); },
         [](const Parts& p) { return p.fixed; }},
        {"outside the tree", [](const Holder& h) { return h.outside.Get(); }, [out](const Parts&) { return out; }},
        {"null", [](const Holder& h) { return h.none.Get(); }, [](const Parts&) { return nullptr; }},
        {"a destroyed object", [](const Holder& h) { return h.destroyed.Get(); }, [](const Parts&) { return nullptr; }},
        {"vector: grandchild's", [](const Holder& h) { return h.list[0].Get(); }, [](const Parts& p) { return p.grandMarker; }},
        {"vector: outside", [](const Holder& h) { return h.list[1].Get(); }, [outMarker](const Parts&) { return outMarker; }},
        {"vector: root's", [](const Holder& h) { return h.list[2].Get(); }, [](const Parts& p) { return p.rootMarker; }},
        {"nested struct", [](const Holder& h) { return h.nested.object.Get(); }, [](const Parts& p) { return p.child; }},
        {"nested optional", [](const Holder& h) { return h.nested.pose->Get(); },
         [](const Parts& p) { return p.grand->transform(); }},
        {"nested array", [](const Holder& h) { return h.nested.pair[0].Get(); }, [](const Parts& p) { return p.sibling; }},
        {"nested array: null", [](const Holder& h) { return h.nested.pair[1].Get(); }, [](const Parts&) { return nullptr; }},
        {"captured in a function", [](const Holder& h) { return h.captured(); }, [](const Parts& p) { return p.grandMarker; }},
    };
  }

  // Every Ref of the tree at `root` points where it should for that tree.
  void ExpectPointsInto(eng::GameObject* root) const {
    const Parts p(root);
    // A failed ASSERT leaves only this helper, not the calling test, but it does prevent the
    // dereference below.
    ASSERT_NE(p.holder, nullptr);
    for (const Case& c : Cases()) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(c.read(*p.holder), c.inTree(p));
    }
    ASSERT_EQ(p.shuffler->kept.size(), 3u);
    EXPECT_EQ(p.shuffler->kept[0].Get(), p.rootMarker) << "juggled through a growing vector";
    EXPECT_EQ(p.shuffler->kept[1].Get(), outsideMarker);
    EXPECT_EQ(p.shuffler->kept[2].Get(), p.grandMarker);
  }

  eng::GameObject* outside = nullptr;
  Marker* outsideMarker = nullptr;
};

TEST_F(LiveCopyRefs, CopiedRefsPointIntoTheCopyAndTheRestStays) {
  // Where the copy goes, and what it is copied from.
  enum class From { Original, Copy };
  const struct {
    const char* name;
    From from;
    bool underOriginal;
  } variants[] = {{"a root copy", From::Original, false},
                  {"a copy placed under the original", From::Original, true},
                  {"a copy of a copy", From::Copy, false}};
  for (const auto& v : variants) {
    SCOPED_TRACE(v.name);
    // Clears the objects of the previous variant, so that the names and trees of one case do not
    // mix with the next.
    eng::Runtime::Get().Reset();
    eng::GameObject* original = BuildTree();
    eng::GameObject* source = original;
    if (v.from == From::Copy) {
      eng::LogCapture quiet;
      source = eng::Instantiate(original);
    }
    // Taken before the copy is made. Get() gives null for any destroyed target, so only comparing
    // the Refs themselves can show that the identity was kept.
    const eng::Ref<eng::GameObject> goneBefore = Parts(source).holder->destroyed;
    eng::LogCapture log;
    eng::GameObject* copy = eng::Instantiate(source, v.underOriginal ? original->transform() : nullptr);
    ASSERT_NE(copy, nullptr);
    // In the copy of a copy, the source already lost its Fixed in the first Instantiate, so there
    // is nothing left to warn about. That first warning came before `log` existed.
    EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "Fixed cannot be copied"), v.from == From::Original);
    {
      SCOPED_TRACE("the copy");
      ExpectPointsInto(copy);
    }
    {
      SCOPED_TRACE("what it was copied from");
      ExpectPointsInto(source);
    }
    const Holder& copied = *Parts(copy).holder;
    EXPECT_TRUE(copied.destroyed == goneBefore) << "a Ref to a destroyed object keeps its identity";
    // Awake assigns the whole list anew, so these are values seen by the copy's own Awake and not
    // ones copied from the source.
    EXPECT_EQ(copied.seenAtAwake, (std::vector<eng::Object*>{copy, Parts(copy).grandMarker, Parts(copy).grandMarker}))
        << "Awake of the copy already sees the copy";
    Step();
    // Checked again after a frame, to show that the redirected Refs last beyond the Instantiate
    // call.
    ExpectPointsInto(copy);
  }
}

// Instantiates `source` from its Awake.
class Spawner : public eng::Component {
 public:
  eng::Ref<eng::GameObject> source;
  // A plain pointer, so a copied Spawner reports into the same vector as the one it was copied
  // from.
  std::vector<eng::GameObject*>* made = nullptr;
  void Awake() override {
    if (source) made->push_back(eng::Instantiate(source.Get()));
  }
};

TEST_F(LiveCopyRefs, CopiesMadeInsideAwakeAreRemappedToo) {
  eng::GameObject* original = BuildTree();
  std::vector<eng::GameObject*> made;
  eng::LogCapture quiet;
  // A spawner woken at run time, one woken as its construction scope closes, and the copy of a
  // tree holding one (its Awake runs while the outer copy closes).
  eng::GameObject* sleeper = eng::NewGameObject("spawner");
  // Inactive before the Spawner is added, so its Awake waits until `made` and `source` are set.
  sleeper->SetActive(false);
  auto* spawner = sleeper->AddComponent<Spawner>();
  spawner->made = &made;
  spawner->source = original;
  sleeper->SetActive(true);
  ASSERT_EQ(made.size(), 1u);
  eng::GameObject* host = eng::NewGameObject("host");
  eng::GameObject* inner = eng::NewGameObject("inner", host->transform());
  {
    eng::ConstructionScope scope;
    // `inner` is active, so without the open scope Awake would run inside AddComponent, find no
    // source and make nothing.
    auto* s = inner->AddComponent<Spawner>();
    s->made = &made;
    s->source = original;
  }
  ASSERT_EQ(made.size(), 2u);
  // The copied Spawner wakes with its fields already filled in and instantiates the original once
  // more, which takes the count from 2 to 3.
  eng::GameObject* hostCopy = eng::Instantiate(host);
  ASSERT_EQ(made.size(), 3u);
  for (eng::GameObject* copy : made) {
    ASSERT_NE(copy, nullptr);
    ExpectPointsInto(copy);
    EXPECT_EQ(Parts(copy).holder->seenAtAwake[0], copy);
  }
  EXPECT_EQ(hostCopy->transform()->GetChild(0)->gameObject()->GetComponent<Spawner>()->source.Get(), original)
      << "a Ref out of the copied tree stays";
}

TEST_F(LiveCopyRefs, TemplateInstancesKeepWhatTheirBuilderCopied) {
  eng::GameObject* live = BuildTree();
  const Holder& liveHolder = *Parts(live).holder;
  const eng::Prefab prefab{"copies-a-live-holder", [&liveHolder](eng::Transform* parent) {
                             eng::GameObject* go = eng::NewGameObject("instance", parent);
                             // Copy-constructs a Holder from the live one. The instance has no
                             // child or grandchild that its Refs could be redirected to, and they
                             // keep pointing into the live tree.
                             go->AddComponent<Holder>(liveHolder);
                             return go;
                           }};
  eng::GameObject* instance = eng::Instantiate(prefab);
  const Holder& built = *instance->GetComponent<Holder>();
  EXPECT_EQ(built.root.Get(), live) << "a builder's copies are plain copies";
  EXPECT_EQ(built.grandMarker.Get(), Parts(live).grandMarker);
  EXPECT_EQ(built.list[0].Get(), Parts(live).grandMarker);
  // The Refs were already filled in when the instance woke, so its Awake saw the live root rather
  // than null.
  EXPECT_EQ(built.seenAtAwake[0], live);
}

}  // namespace
