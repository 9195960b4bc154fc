// ComponentSingleton<T>: a component that lives and dies with its scene, reached through a
// static accessor whose cache is dropped at every scene unload.
//
//   class LevelController : public ComponentSingleton<LevelController> {
//     void AwakeSingleton() override { ... }   // the component's set-up, run at most once
//   };
//   if (auto* level = LevelController::Instance()) ...
//
// Instance() searches every loaded scene (inactive objects included) until it finds a component.
// A lookup made during another component's Awake finds a component that has not woken yet and
// runs its set-up at once; its own Awake then adds nothing. Of two components of one type, the
// later set-up replaces the cached one. HasInstance() never searches, so teardown code can ask
// without creating or finding anything.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "game/core/static_cache.h"

namespace game {

template <class T>
class ComponentSingleton : public eng::Component {
 public:
  ComponentSingleton() = default;
  // A copy (Instantiate of a live object) is a new component that has not run its set-up.
  ComponentSingleton(const ComponentSingleton& other) : eng::Component(other) {}

  static T* Instance() {
    if (!instanceSet_) {
      T* found = eng::FindObjectOfType<T>(true);
      instance_ = found;
      if (found) {
        instanceSet_ = true;
        SubscribeUnload();
        static_cast<ComponentSingleton*>(found)->Initialise();
      }
    }
    return instance_.Get();
  }

  static bool HasInstance() { return instanceSet_; }

  // Every such component sets itself up at creation; subclasses put their set-up in AwakeSingleton.
  void Awake() final { Initialise(); }

 protected:
  virtual void AwakeSingleton() {}
  bool initialised = false;

 private:
  void Initialise() {
    if (initialised) return;
    instance_ = static_cast<T*>(this);
    instanceSet_ = true;
    initialised = true;
    SubscribeUnload();
    AwakeSingleton();
  }

  // One handler per type rather than one per component: it behaves the same and needs no
  // destroyed component to stay callable through the unload event.
  static void SubscribeUnload() {
    if (subscribed_) return;
    subscribed_ = true;
    unloadToken_ = eng::Runtime::Get().sceneUnloaded.Add([](const eng::Scene&) { CleanupInstanceCache(); });
    if (!resetRegistered_) {
      resetRegistered_ = true;
      detail::RegisterStaticCacheReset(&ForgetAfterWorldReset);
    }
  }

  static void CleanupInstanceCache() {
    eng::Runtime::Get().sceneUnloaded.Remove(unloadToken_);
    subscribed_ = false;
    instance_.Reset();
    instanceSet_ = false;
  }

  static void ForgetAfterWorldReset() {
    subscribed_ = false;
    instance_.Reset();
    instanceSet_ = false;
  }

  inline static eng::Ref<T> instance_;
  inline static bool instanceSet_ = false;
  inline static bool subscribed_ = false;
  inline static bool resetRegistered_ = false;
  inline static eng::ListenerToken unloadToken_ = 0;
};

}  // namespace game
