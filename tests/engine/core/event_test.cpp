// Multicast events: snapshot delivery, removal by token or by (object, method), duplicates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"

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

}  // namespace
