// Multicast events: snapshot delivery, removal by token or by (object, method), duplicates, and
// listeners bound to components ending with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/event.h"
#include "engine/core/world.h"

namespace {

struct Listener {
  std::vector<int>* out;
  int id;
  void On(int v) { out->push_back(id * 100 + v); }
};

TEST(Event, DeliversInSubscriptionOrderAndAllowsDuplicates) {
  std::vector<int> got;
  eng::Event<int> e;
  Listener a{&got, 1}, b{&got, 2};
  e.Add(&a, &Listener::On);
  e.Add(&b, &Listener::On);
  e.Add(&a, &Listener::On);
  e.Invoke(5);
  EXPECT_EQ(got, (std::vector<int>{105, 205, 105}));
  got.clear();
  e.Remove(&a, &Listener::On);  // removes the first occurrence only
  e.Invoke(1);
  EXPECT_EQ(got, (std::vector<int>{201, 101}));
}

TEST(Event, RemovalDuringDeliveryDoesNotDisturbIt) {
  std::vector<std::string> got;
  eng::Event<> e;
  eng::ListenerToken second = 0;
  eng::ListenerToken first = e.Add([&] {
    got.push_back("first");
    e.Remove(first);   // itself
    e.Remove(second);  // one after it: still called in this delivery
    e.Add([&] { got.push_back("added"); });
  });
  second = e.Add([&] { got.push_back("second"); });
  e.Invoke();
  EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
  got.clear();
  e.Invoke();
  EXPECT_EQ(got, (std::vector<std::string>{"added"}));
}

TEST(Event, ListenersLeavingDuringNestedDeliveriesAreSkippedOnlyByLaterOnes) {
  std::vector<std::string> got;
  eng::Event<int> e;
  eng::ListenerToken a = 0, b = 0;
  a = e.Add([&](int depth) {
    got.push_back("a" + std::to_string(depth));
    if (depth == 0) {
      e.Invoke(1);   // a delivery inside the delivery: both still there
      e.Remove(b);   // b leaves after both began: the outer one still calls it
      e.Invoke(2);   // begins after b left: not called
      e.Remove(b);   // already gone: nothing
    }
  });
  b = e.Add([&](int depth) { got.push_back("b" + std::to_string(depth)); });
  e.Invoke(0);
  EXPECT_EQ(got, (std::vector<std::string>{"a0", "a1", "b1", "a2", "b0"}));
  EXPECT_EQ(e.Count(), 1u);
  got.clear();
  e.Remove(a);
  e.Invoke(0);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, RemovingAbsentListenersDoesNothing) {
  eng::Event<int> e;
  std::vector<int> got;
  Listener a{&got, 1}, b{&got, 2};
  e.Add(&a, &Listener::On);
  e.Remove(&b, &Listener::On);
  e.Remove(eng::ListenerToken{12345});
  e.Invoke(0);
  EXPECT_EQ(got, (std::vector<int>{100}));
  EXPECT_EQ(e.Count(), 1u);
}

class BoundListeners : public testing_support::EngineTest {};

struct Subscriber : eng::Component {
  std::vector<std::string>* out = nullptr;
  void On(int v) { out->push_back(name + ".method" + std::to_string(v)); }
};

// A component that forgets to unsubscribe is never called once destroyed, whether it subscribed
// a member function or a callback with itself as owner, and whoever destroys it.
TEST_F(BoundListeners, EndWithTheirComponent) {
  std::vector<std::string> got;
  eng::Event<int> e;
  auto make = [&](const char* name) {
    auto* s = eng::NewGameObject(name)->AddComponent<Subscriber>();
    s->name = name;
    s->out = &got;
    e.Add(s, &Subscriber::On);
    e.Add(s, [s, &got](int v) { got.push_back(s->name + ".lambda" + std::to_string(v)); });
    return s;
  };
  Subscriber* a = make("a");
  Subscriber* b = make("b");
  Subscriber* c = nullptr;
  // During delivery, b destroys c at once: c is not called, though the delivery had listed it.
  e.Add(b, [&](int) { eng::DestroyImmediate(c->gameObject()); });
  c = make("c");
  e.Add([&](int) { got.push_back("free"); });
  eng::Destroy(a->gameObject());
  Step();  // a torn down at the destruction step
  e.Invoke(1);
  EXPECT_EQ(got, (std::vector<std::string>{"b.method1", "b.lambda1", "free"}));
  EXPECT_EQ(e.Count(), 4u);  // b's three and the free one
  got.clear();
  eng::Destroy(b->gameObject());
  Step();
  e.Invoke(2);
  EXPECT_EQ(got, (std::vector<std::string>{"free"}));
  EXPECT_EQ(e.Count(), 1u);
}

}  // namespace
