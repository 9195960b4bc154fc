// eng::Event<Args...>: a multicast callback.
// Listeners run synchronously in subscription order on a snapshot of the list, so a listener
// may add or remove listeners (itself included) without disturbing the delivery in progress.
// A listener is removed by its token or by the same (object, member function) pair; removing
// an absent listener does nothing; duplicates are allowed and removal takes the first match.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

using ListenerToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  ListenerToken Add(Callback callback) { return Insert(std::move(callback), Key{}); }

  // Subscribes obj->method; remove it again with Remove(obj, method).
  template <class T, class Method>
  ListenerToken Add(T* obj, Method method) {
    return Insert([obj, method](Args... args) { (obj->*method)(args...); }, MakeKey(obj, method));
  }

  void Remove(ListenerToken token) {
    RemoveFirst([token](const Listener& l) { return l.token == token; });
  }

  template <class T, class Method>
  void Remove(T* obj, Method method) {
    Key key = MakeKey(obj, method);
    RemoveFirst([&key](const Listener& l) { return l.key == key; });
  }

  void Clear() { listeners_.reset(); }
  size_t Count() const { return listeners_ ? listeners_->size() : 0; }

  // Delivers to the listeners subscribed at the moment of the call, in order.
  void Invoke(Args... args) const {
    std::shared_ptr<const List> snapshot = listeners_;
    if (!snapshot) return;
    for (const Listener& l : *snapshot) l.callback(args...);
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
  struct Listener {
    ListenerToken token;
    Key key;
    Callback callback;
  };
  using List = std::vector<Listener>;

  template <class T, class Method>
  static Key MakeKey(T* obj, Method method) {
    static_assert(sizeof(Method) <= sizeof(Key::method), "member pointer too large");
    Key k;
    k.object = obj;
    std::memcpy(k.method, &method, sizeof(Method));
    k.valid = true;
    return k;
  }

  ListenerToken Insert(Callback cb, Key key) {
    auto next = listeners_ ? std::make_shared<List>(*listeners_) : std::make_shared<List>();
    ListenerToken token = ++lastToken_;
    next->push_back(Listener{token, key, std::move(cb)});
    listeners_ = std::move(next);
    return token;
  }

  template <class Pred>
  void RemoveFirst(Pred pred) {
    if (!listeners_) return;
    for (size_t i = 0; i < listeners_->size(); ++i) {
      if (pred((*listeners_)[i])) {
        auto next = std::make_shared<List>(*listeners_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        listeners_ = std::move(next);
        return;
      }
    }
  }

  std::shared_ptr<const List> listeners_;
  ListenerToken lastToken_ = 0;
};

}  // namespace eng
