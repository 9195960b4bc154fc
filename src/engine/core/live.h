// Live registries: "every live X", kept by the runtime instead of by each class.
//
//   for (GlyphTarget* target : eng::Live<GlyphTarget>()) ...   // an interface components implement
//   for (Finger* finger : eng::Live<Finger>()) ...             // a component type (and its subclasses)
//   LevelController* level = eng::FirstLive<LevelController>(eng::Liveness::Awake);
//
// What is listed: every component that is-a T (its class, a base class, or an interface it
// implements; T must be polymorphic). Live<T>() yields those that are awake and enabled on an
// object active in the hierarchy (OnEnable delivered, no OnDisable since) and not yet torn down;
// Live<T>(Liveness::Awake) also yields the disabled and the hidden ones. Destroy() keeps an
// entry until the destruction step (a marked component still reads as live); a component never
// listed again after its OnDisable/OnDestroy.
//
// Order: creation order, whenever a component woke.
// Iteration: allocation-free. Components that wake while a view is being walked join after the
// outermost walk of that type ends (they are not yielded by it); components disabled or
// destroyed during the walk are skipped from then on. Entries leave the list only between walks.
// Cost: a component joins the lists of the types it is-a once, at its first wake (one hash
// lookup of its class; the class's memberships are worked out once). A type is registered the
// first time anything asks for it; components already awake are found then, by one pass over
// the world. Scene unload and Runtime::Reset empty the lists of what they tear down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace eng {

enum class Liveness : uint8_t {
  Enabled,  // awake, enabled, on an active object (the default)
  Awake,    // awake, whatever its enabled and active state
};

namespace live_detail {

// Null when the component is not a T; else the component seen as a T.
using Cast = void* (*)(Component*);

struct Entry {
  Component* owner;
  void* as;  // owner seen as the list's type
};

struct List {
  std::vector<Entry> entries;  // in creation order
  std::vector<Entry> joining;  // woken while the list was walked
  int walking = 0;
};

// Registers a listed type (once per type) and lists the components already awake.
int Register(Cast cast);
List& ListOf(int key);
void EndWalk(List& list);

template <class T>
void* CastTo(Component* c) {
  return dynamic_cast<T*>(c);
}

template <class T>
int Key() {
  static const int key = Register(&CastTo<T>);
  return key;
}

// Reads the component's private lifecycle state for the views.
struct State {
  static bool Passes(const Component* c, Liveness l) {
    if (c->tornDown_) return false;
    return l == Liveness::Awake || c->enabledDelivered_;
  }
};

}  // namespace live_detail

template <class T>
class LiveView {
 public:
  class iterator {
   public:
    iterator(const live_detail::Entry* at, const live_detail::Entry* end, Liveness l) : at_(at), end_(end), l_(l) {
      Skip();
    }
    T* operator*() const { return static_cast<T*>(at_->as); }
    iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator!=(const iterator& o) const { return at_ != o.at_; }
    bool operator==(const iterator& o) const { return at_ == o.at_; }

   private:
    void Skip() {
      while (at_ != end_ && !live_detail::State::Passes(at_->owner, l_)) ++at_;
    }
    const live_detail::Entry* at_;
    const live_detail::Entry* end_;
    Liveness l_;
  };

  explicit LiveView(Liveness l) : list_(&live_detail::ListOf(live_detail::Key<T>())), l_(l) {
    list_->walking++;
    // The walk covers the entries present now; entries are never removed while it lasts.
    begin_ = list_->entries.data();
    end_ = begin_ + list_->entries.size();
  }
  ~LiveView() {
    if (list_) live_detail::EndWalk(*list_);
  }
  LiveView(LiveView&& o) noexcept : list_(o.list_), l_(o.l_), begin_(o.begin_), end_(o.end_) { o.list_ = nullptr; }
  LiveView(const LiveView&) = delete;
  LiveView& operator=(const LiveView&) = delete;
  LiveView& operator=(LiveView&&) = delete;

  iterator begin() const { return iterator(begin_, end_, l_); }
  iterator end() const { return iterator(end_, end_, l_); }
  bool empty() const { return !(begin() != end()); }
  // Counts by walking (the list holds entries that do not pass the filter).
  size_t size() const {
    size_t n = 0;
    for (auto it = begin(); it != end(); ++it) ++n;
    return n;
  }
  T* front() const { return empty() ? nullptr : *begin(); }

 private:
  live_detail::List* list_;
  Liveness l_;
  const live_detail::Entry* begin_;
  const live_detail::Entry* end_;
};

template <class T>
LiveView<T> Live(Liveness l = Liveness::Enabled) {
  return LiveView<T>(l);
}

// The first listed T in creation order, or null. No view, no walk bookkeeping: cheap enough
// for a per-frame accessor.
template <class T>
T* FirstLive(Liveness l = Liveness::Enabled) {
  const live_detail::List& list = live_detail::ListOf(live_detail::Key<T>());
  for (const live_detail::Entry& e : list.entries)
    if (live_detail::State::Passes(e.owner, l)) return static_cast<T*>(e.as);
  return nullptr;
}

}  // namespace eng
