// Runtime: the world of objects and the frame loop.
//
// One frame, in this order (Frame()):
//   1. platform notifications (pause, resume, focus, quit: OnApplicationQuit runs here, the
//      world is torn down at step 10) and input state
//   2. pending Starts, in creation order
//   3. fixed steps: FixedUpdate on every component, physics step, trigger/collision callbacks
//   4. UI events
//   5. Update
//   6. routines, then tweens and delayed calls
//   7. LateUpdate
//   8. deferred destructions
//   9. render (between BeforeRender and AfterRender), then end-of-frame routine waits
//  10. a requested scene load (old scene destroyed, scene-unloaded event, new scene built),
//      a quit's teardown, then (in batches, see ReleaseGraveyard) the storage of destroyed objects
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine_scheduler.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace eng {

class RefRemap;
class LiveRegistry;
namespace live_detail {
int Register(void* (*)(Component*));
struct List;
List& ListOf(int);
void EndWalk(List&);
}  // namespace live_detail

// A subsystem the frame loop calls at its fixed places (physics, UI, tweens, render).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PhysicsStep(float /*dt*/) {}
  virtual void ProcessUIEvents() {}
  virtual void AfterRoutines() {}
  // Around the render step (headless runs too): systems may show a pose other than the one the
  // game reads (interpolated bodies) and must put it back in AfterRender.
  virtual void BeforeRender() {}
  virtual void Render() {}
  virtual void AfterRender() {}
  // The world was wiped (tests, quit): drop every per-world state.
  virtual void OnWorldReset() {}
};

enum class AppNotification { Pause, Resume, FocusGained, FocusLost, Quit };

using SceneBuilder = std::function<void(Scene&)>;

class Runtime {
 public:
  static Runtime& Get();

  // Tears the whole world down (no notifications) and starts an empty one; systems stay registered.
  // Refused (error logged) when called during a frame or a scene load.
  void Reset();

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Runs one whole frame; realDeltaSeconds is wall-clock time since the previous frame.
  void Frame(double realDeltaSeconds);
  bool running() const { return running_; }

  // Delivered at the start of the next frame.
  void PostNotification(AppNotification n) { notifications_.push_back(n); }
  void RequestQuit() { quitRequested_ = true; }

  // Scenes.
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  void RequestSceneLoad(int buildIndex);
  bool HasPendingSceneLoad() const { return pendingLoad_ >= 0; }
  // Replaces the active scene now (start-up and tests); the normal path is a deferred request.
  // Refused (error logged) during a frame, a scene load or a construction scope.
  void LoadSceneNow(int buildIndex);
  Event<const Scene&> sceneUnloaded;

  // Objects.
  GameObject* CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
  void Destroy(Object* target);
  void DestroyImmediate(Object* target);
  void MoveToPersistentScene(GameObject* go);
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // The routines of the world (game code starts them through components, or through
  // StartPersistentCoroutine in world.h).
  CoroutineScheduler& scheduler() { return scheduler_; }

  // How far time has run into the next fixed step, from 0 (a step just ran) to 1.
  float FixedStepProgress() const;

  // Counters for tests and benchmarks.
  size_t pendingStartCount() const { return pendingStart_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class ConstructionScope;
  friend GameObject* Instantiate(const GameObject* original, Transform* parent);
  friend int live_detail::Register(void* (*)(Component*));
  friend live_detail::List& live_detail::ListOf(int);
  friend void live_detail::EndWalk(live_detail::List&);

  Runtime();
  ~Runtime();

  // Construction scopes (see ConstructionScope).
  void OpenScope();
  void CloseScope();

  // Lifecycle transitions, made by GameObject, Component and Transform.
  Component* Attach(GameObject* go, std::unique_ptr<Component> c, GameObject::CloneFn clone);
  void OnActiveChanged(GameObject* go, bool parentActive);
  void OnEnabledChanged(Component* c);
  // Copies component `index` of `original` onto `copy`, noting its Refs in `remap`; null when
  // it cannot be copied.
  Component* CloneComponentInto(GameObject* copy, const GameObject* original, size_t index, RefRemap& remap);

  struct Doomed {
    GameObject* object = nullptr;
    Component* component = nullptr;
  };

  void DeliverNotifications();
  void RunPendingStarts();
  void RunFixedSteps();
  void RunPhase(std::vector<Component*>& list, uint8_t bit, void (Component::*call)());
  void ProcessDestroyQueue();
  void TeardownObject(GameObject* go);
  void TeardownComponent(Component* c, bool alone);
  void PerformSceneLoad();
  void ReplaceActiveScene(int buildIndex);
  void DeliverQuit();
  void PerformQuit();
  void TeardownEverything();
  void ReleaseGraveyard(bool everything = false);

  class LifecycleCall;
  // True while a scene's or template's builder is running (not a lifecycle call inside it).
  bool Building() const { return scopes_.size() > buildBase_; }
  void Wake(Component* c);
  void DeliverEnable(Component* c);
  void DeliverDisable(Component* c);
  void PropagateActive(GameObject* go, bool state);
  void MarkTree(GameObject* go);
  void List(Component* c);
  void InsertSorted(std::vector<Component*>& list, Component* c);
  void FlushDeferredInserts();
  void DeliverAppEvent(uint8_t bit, const std::function<void(Component*)>& call);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> update_, fixed_, late_, app_;
  std::vector<Component*> deferredInserts_;
  std::vector<Component*> pendingStart_, startBatch_;
  std::vector<Doomed> destroyQueue_, destroyBatch_;
  std::vector<GameObject*> objectsWithDetached_;
  std::vector<std::vector<Component*>> scopes_;
  size_t buildBase_ = 0;  // scopes_ open below the innermost lifecycle call
  std::vector<EngineSystem*> systems_;
  std::vector<AppNotification> notifications_;
  std::unique_ptr<Scene> activeScene_, persistentScene_;
  std::vector<std::unique_ptr<Scene>> retiredScenes_;
  CoroutineScheduler scheduler_;
  std::unique_ptr<LiveRegistry> live_;  // the lists behind eng::Live<T>()
  uint64_t nextSequence_ = 1;
  uint32_t nextSceneHandle_ = 1;
  double fixedAccumulator_ = 0.0;
  int pendingLoad_ = -1;
  int iteratingPhase_ = 0;
  size_t staleEntries_ = 0;      // phase-list entries unlisted or torn down since the last pass
  size_t deadSinceRelease_ = 0;  // objects and lone components torn down, storage not yet released
  bool quitRequested_ = false;
  bool quitDelivered_ = false;
  bool inFrame_ = false;
  bool sceneLoading_ = false;
  bool running_ = true;
};

// Objects and components created while a scope is open get their Awake/OnEnable, in creation
// order, when it closes. A scope opened by a builder (a template instantiated while a scene or
// another template is being built) hands what it made to the enclosing scope, so the whole build
// wakes together; a scope opened inside a lifecycle call (Awake, OnEnable) or at run time wakes
// its own objects when it closes.
class ConstructionScope {
 public:
  ConstructionScope() { Runtime::Get().OpenScope(); }
  ~ConstructionScope() { Runtime::Get().CloseScope(); }
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace eng
