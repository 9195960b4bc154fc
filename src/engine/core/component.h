// Component: the unit of behaviour attached to a GameObject.
// Lifecycle (see runtime.h for the frame order): Awake and OnEnable when the component comes to
// life on an active object (deferred to the end of a construction scope, or to the first
// activation); Start once before its first step; Update/FixedUpdate/LateUpdate while enabled on
// an active object; OnDisable and OnDestroy at teardown, only for components that woke.
// Phases a subclass does not override cost little: every component enters all four phase lists
// when it wakes, and the base implementation of a phase marks it so that later walks skip it
// (the entry leaves the list at the next graveyard release).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
class LiveRegistry;
struct Collision;
namespace live_detail {
struct State;
}

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // "<object name> (<TypeName>)".
  std::string ToString() const;
  std::string TypeName() const;

  template <class T>
  T* GetComponent() const;

  // Starts the routine on this component: it runs up to its first suspension before this returns.
  // Refused (null handle, error logged) when the object is inactive, and refused (null handle)
  // once the component or its object is marked for destruction.
  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

  // True once Destroy was called on this component or its object (it may still read as live).
  bool IsMarkedForDestroy() const;
  // Start has run (physics callbacks reach only started components).
  bool hasStarted() const { return started_; }

  // Lifecycle and phase calls. Do not call the base versions of the phases from an override.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void FixedUpdate() { unlisted_ |= kFixed; }
  virtual void Update() { unlisted_ |= kUpdate; }
  virtual void LateUpdate() { unlisted_ |= kLate; }

  // Application notifications, delivered at the start of the frame to awoken components on active objects.
  virtual void OnApplicationPause(bool /*paused*/) { unlisted_ |= kAppPause; }
  virtual void OnApplicationFocus(bool /*focused*/) { unlisted_ |= kAppFocus; }
  virtual void OnApplicationQuit() { unlisted_ |= kAppQuit; }

  // Physics callbacks, sent after each simulation step (see engine/physics/physics.h).
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 private:
  friend class GameObject;
  friend class Runtime;
  friend class CoroutineScheduler;
  friend class LiveRegistry;
  friend struct live_detail::State;

  enum : uint8_t { kUpdate = 1, kFixed = 2, kLate = 4, kAppPause = 8, kAppFocus = 16, kAppQuit = 32 };

  GameObject* gameObject_ = nullptr;
  uint64_t sequence_ = 0;       // creation order
  int routineCount_ = 0;        // live routines owned by this component
  uint8_t unlisted_ = 0;        // phases found not overridden
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledDelivered_ = false;  // OnEnable ran and no OnDisable since
  bool started_ = false;
  bool startQueued_ = false;
  bool marked_ = false;            // Destroy() called
  bool tornDown_ = false;
  bool inScope_ = false;           // created inside a construction scope that is still open
};

}  // namespace eng

#include "engine/core/game_object.h"

namespace eng {
template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
}  // namespace eng
