// eng::Event<Args...>: a multicast callback.
// Listeners run synchronously in subscription order on a snapshot of the list, so a listener
// may add or remove listeners (itself included) without disturbing the delivery in progress.
// A listener is removed by its token or by the same (object, member function) pair; removing
// an absent listener does nothing; duplicates are allowed and removal takes the first match.
//
// A listener bound to an engine object (a component's member function, or a callback given
// with its owner) drops itself once that object is destroyed: it is never called again, even
// when the owner forgot to unsubscribe.
//
// The list is shared with a delivery only while one is running: subscribing and unsubscribing
// outside a delivery change it in place, without copying it. Unsubscribing during a delivery
// (listeners leaving as they are told, frame after frame) copies nothing either: the entry is
// marked with the delivery it left in, skipped by deliveries that start later and dropped once
// no delivery runs.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace eng {

using ListenerToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  ListenerToken Add(Callback callback) { return Insert(std::move(callback), Key{}, Guard{}); }

  // A callback that lives as long as `owner` (usually the component that subscribes).
  ListenerToken Add(const Object* owner, Callback callback) {
    return Insert(std::move(callback), Key{}, GuardOf(owner));
  }

  // Subscribes obj->method; remove it again with Remove(obj, method). When obj is an engine
  // object, the listener ends with it.
  template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
  ListenerToken Add(T* obj, Method method) {
    Guard guard;
    if constexpr (std::is_base_of_v<Object, T>) guard = GuardOf(obj);
    return Insert([obj, method](Args... args) { (obj->*method)(args...); }, MakeKey(obj, method), guard);
  }

  void Remove(ListenerToken token) {
    RemoveFirst([token](const Listener& l) { return l.token == token; });
  }

  template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
  void Remove(T* obj, Method method) {
    Key key = MakeKey(obj, method);
    RemoveFirst([&key](const Listener& l) { return l.key == key; });
  }

  void Clear() { listeners_.reset(); }

  // Listeners that would be called now (those whose owner was destroyed do not count).
  size_t Count() const {
    if (!listeners_) return 0;
    size_t n = 0;
    for (const Listener& l : *listeners_) n += l.guard.Alive() && l.removedAt == 0 ? 1 : 0;
    return n;
  }

  // Delivers to the listeners subscribed at the moment of the call, in order.
  void Invoke(Args... args) const {
    if (!listeners_) return;
    std::shared_ptr<const List> snapshot = listeners_;  // keeps the list alive and unshared-for-writes
    const uint64_t start = ++deliveries_;
    bool sawDead = false;
    for (const Listener& l : *snapshot) {
      // Left before this delivery began (a later one may still be running for it).
      if (l.removedAt != 0 && l.removedAt < start) {
        sawDead = true;
        continue;
      }
      if (!l.guard.Alive()) {
        sawDead = true;
        continue;
      }
      l.callback(args...);
    }
    snapshot.reset();
    if (sawDead || leftDuringDelivery_) DropDead();
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Key {
    const void* object = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    bool valid = false;
    bool operator==(const Key& o) const {
      return valid && o.valid && object == o.object && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
  };
  // The owner's registry entry; an unbound listener has none and is always alive.
  struct Guard {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool bound = false;
    bool Alive() const { return !bound || ObjectRegistry::Resolve(slot, generation) != nullptr; }
  };
  struct Listener {
    ListenerToken token;
    Key key;
    Guard guard;
    Callback callback;
    // The delivery running when it was removed during one (0: subscribed).
    uint64_t removedAt = 0;
  };
  using List = std::vector<Listener>;

  static Guard GuardOf(const Object* owner) {
    Guard g;
    if (owner) g = Guard{owner->slot(), owner->generation(), true};
    return g;
  }

  template <class T, class Method>
  static Key MakeKey(T* obj, Method method) {
    static_assert(sizeof(Method) <= sizeof(Key::method), "member pointer too large");
    Key k;
    k.object = obj;
    std::memcpy(k.method, &method, sizeof(Method));
    k.valid = true;
    return k;
  }

  // The list to change: the current one when no delivery holds it, else a private copy.
  List& Writable() {
    if (!listeners_) listeners_ = std::make_shared<List>();
    else if (listeners_.use_count() > 1) listeners_ = std::make_shared<List>(*listeners_);
    return *listeners_;
  }

  ListenerToken Insert(Callback cb, Key key, Guard guard) {
    ListenerToken token = ++lastToken_;
    List& list = Writable();
    // Now and then, drop listeners of destroyed owners on an event that is seldom raised.
    if (list.size() >= 32 && (list.size() & (list.size() - 1)) == 0) DropDead();
    list.push_back(Listener{token, key, guard, std::move(cb), 0});
    return token;
  }

  template <class Pred>
  void RemoveFirst(Pred pred) {
    if (!listeners_) return;
    for (size_t i = 0; i < listeners_->size(); ++i) {
      Listener& l = (*listeners_)[i];
      if (l.removedAt != 0 || !pred(l)) continue;
      if (listeners_.use_count() > 1) {
        // A delivery holds the list: mark the entry instead of copying the list to erase it.
        l.removedAt = deliveries_;
        leftDuringDelivery_ = true;
        return;
      }
      listeners_->erase(listeners_->begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }

  void DropDead() const {
    if (!listeners_ || listeners_.use_count() > 1) return;  // a delivery is still running: next time
    std::erase_if(*listeners_, [](const Listener& l) { return l.removedAt != 0 || !l.guard.Alive(); });
    leftDuringDelivery_ = false;
  }

  mutable std::shared_ptr<List> listeners_;  // mutable: a delivery drops the dead listeners it met
  mutable uint64_t deliveries_ = 0;          // deliveries started so far
  mutable bool leftDuringDelivery_ = false;  // marked entries wait to be dropped
  ListenerToken lastToken_ = 0;
};

}  // namespace eng
