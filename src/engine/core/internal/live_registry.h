// LiveRegistry: the lists behind eng::Live<T>() (see live.h), owned by the runtime.
// Engine-private: the runtime lists a component at its wake and compacts the lists before it
// releases the storage of destroyed components.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/live.h"

namespace eng {

class LiveRegistry {
 public:
  int Register(live_detail::Cast cast);
  live_detail::List& ListOf(int key) { return *lists_[static_cast<size_t>(key)]; }
  // A component woke: it joins the list of every registered type it is-a.
  void Join(Component* c);
  void EndWalk(live_detail::List& list);
  // Drops entries of torn-down components. Between walks only: storage is released after this.
  void Compact();
  // Empties every list (the world was wiped); registered types stay registered.
  void Clear();

 private:
  // Which registered types a class is-a, worked out at its first wake.
  struct Membership {
    std::vector<int> keys;
    size_t registeredWhenComputed = 0;
  };
  static bool Before(const live_detail::Entry& a, const live_detail::Entry& b);
  static void Insert(std::vector<live_detail::Entry>& list, live_detail::Entry e);
  const Membership& MembershipOf(Component* c);

  std::vector<std::unique_ptr<live_detail::List>> lists_;  // stable addresses: views hold them
  std::vector<live_detail::Cast> casts_;
  std::unordered_map<std::type_index, Membership> classes_;
};

}  // namespace eng
