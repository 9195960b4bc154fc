// ComponentSingleton<T>: a component of which a scene holds one, reached through a static
// accessor.
//
//   class LevelController : public ComponentSingleton<LevelController> {
//     void AwakeSingleton() override { ... }   // the component's set-up, in its Awake
//   };
//   if (auto* level = LevelController::Instance()) ...
//
// Instance() is the first awake T in creation order (enabled or not, shown or hidden), read from
// the engine's live registry (eng::FirstLive): it searches nothing, sets nothing up and caches
// nothing, so it reads null once the component is torn down (its scene unloaded) and before it
// woke. A component that needs another one in its own set-up therefore has to be created after
// it (scene builders create the controllers first), or ask in Start.
#pragma once

#include "engine/core/component.h"
#include "engine/core/live.h"

namespace game {

template <class T>
class ComponentSingleton : public eng::Component {
 public:
  ComponentSingleton() = default;
  ComponentSingleton(const ComponentSingleton& other) = default;

  static T* Instance() { return eng::FirstLive<T>(eng::Liveness::Awake); }

  // Subclasses put their set-up in AwakeSingleton.
  void Awake() final { AwakeSingleton(); }

 protected:
  virtual void AwakeSingleton() {}
};

}  // namespace game
