#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/core/contract.h"
#include "engine/core/internal/live_registry.h"
#include "engine/core/log.h"
#include "engine/core/internal/ref_remap.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"

namespace eng {

Runtime& Runtime::Get() {
  static Runtime* runtime = new Runtime();  // never destroyed: static destructors must not tear the world down
  return *runtime;
}

Runtime::Runtime() : live_(std::make_unique<LiveRegistry>()) {
  CoroutineScheduler::current = &scheduler_;
  activeScene_ = std::make_unique<Scene>(Scene{"Untitled", -1, true, nextSceneHandle_++});
  persistentScene_ = std::make_unique<Scene>(Scene{"DontDestroyOnLoad", -1, true, nextSceneHandle_++});
}

Runtime::~Runtime() = default;

void Runtime::AddSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Runtime::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

// ---- objects ----------------------------------------------------------------------------

GameObject* Runtime::CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  auto owned = std::make_unique<GameObject>(std::move(name), std::move(transform));
  GameObject* go = owned.get();
  go->sequence_ = nextSequence_++;
  go->scene_ = activeScene_.get();
  objects_.push_back(std::move(owned));
  // The transform never takes part in phases; it is awake from the start.
  Transform* t = go->transform_;
  t->gameObject_ = go;
  t->sequence_ = nextSequence_++;
  t->awoken_ = true;
  t->enabledDelivered_ = true;
  t->started_ = true;
  if (parent) t->SetParent(parent, false);
  return go;
}

Component* Runtime::Attach(GameObject* go, std::unique_ptr<Component> owned, GameObject::CloneFn clone) {
  Component* c = owned.get();
  c->gameObject_ = go;
  c->sequence_ = nextSequence_++;
  go->components_.push_back(GameObject::Slot{std::move(owned), clone, false});
  if (go->tornDown_ || go->marked_) {
    c->marked_ = true;
    return c;
  }
  if (Building()) {
    c->inScope_ = true;
    scopes_.back().push_back(c);
  } else if (go->activeInHierarchy_) {
    Wake(c);
  }
  return c;
}

Component* Runtime::CloneComponentInto(GameObject* copy, const GameObject* original, size_t index, RefRemap& remap) {
  const GameObject::Slot& slot = original->components_[index];
  if (slot.detached || !slot.clone) return nullptr;
  std::unique_ptr<Component> made;
  {
    RefRemap::Window window(remap);
    made = slot.clone(*slot.component);
  }
  return Attach(copy, std::move(made), slot.clone);
}

void Runtime::OpenScope() { scopes_.emplace_back(); }

void Runtime::CloseScope() {
  std::vector<Component*> created = std::move(scopes_.back());
  scopes_.pop_back();
  if (Building()) {
    // A template instantiated by an enclosing builder wakes with the rest of that build, so
    // its Awake can find objects the builder creates after it.
    std::vector<Component*>& outer = scopes_.back();
    outer.insert(outer.end(), created.begin(), created.end());
    return;
  }
  for (Component* c : created) c->inScope_ = false;
  for (Component* c : created) {
    if (!c->awoken_ && !c->marked_ && c->gameObject_->activeInHierarchy_) Wake(c);
  }
}

// Lifecycle calls run outside any enclosing build: what they add or instantiate wakes before
// the call that made it returns, even while a scene or template is still being built.
class Runtime::LifecycleCall {
 public:
  explicit LifecycleCall(Runtime& rt) : rt_(rt), saved_(rt.buildBase_) { rt.buildBase_ = rt.scopes_.size(); }
  ~LifecycleCall() { rt_.buildBase_ = saved_; }
  LifecycleCall(const LifecycleCall&) = delete;
  LifecycleCall& operator=(const LifecycleCall&) = delete;

 private:
  Runtime& rt_;
  size_t saved_;
};

void Runtime::Wake(Component* c) {
  LifecycleCall call(*this);
  c->awoken_ = true;
  List(c);
  live_->Join(c);
  c->Awake();
  // A component that destroyed (or hid) its object in Awake stops there.
  if (c->IsMarkedForDestroy() || !c->gameObject_->activeInHierarchy_) return;
  if (c->enabled_) DeliverEnable(c);
}

void Runtime::DeliverEnable(Component* c) {
  LifecycleCall call(*this);
  c->enabledDelivered_ = true;
  c->OnEnable();
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.push_back(c);
  }
}

void Runtime::DeliverDisable(Component* c) {
  c->enabledDelivered_ = false;
  c->OnDisable();
}

void Runtime::OnEnabledChanged(Component* c) {
  if (!c->awoken_ || c->inScope_ || c->IsMarkedForDestroy()) return;
  if (!c->gameObject_->activeInHierarchy_) return;
  if (c->enabled_ && !c->enabledDelivered_) DeliverEnable(c);
  else if (!c->enabled_ && c->enabledDelivered_) DeliverDisable(c);
}

void Runtime::OnActiveChanged(GameObject* go, bool parentActive) {
  PropagateActive(go, parentActive && go->activeSelf_);
}

void Runtime::PropagateActive(GameObject* go, bool state) {
  if (go->activeInHierarchy_ == state || go->tornDown_) return;
  go->activeInHierarchy_ = state;
  // Index loops: handlers may add components or children while we walk.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].component.get();
    if (go->components_[i].detached || c->marked_ || c == go->transform_) continue;
    if (state) {
      if (!c->awoken_) {
        if (!c->inScope_) Wake(c);
      } else if (c->enabled_ && !c->enabledDelivered_) {
        DeliverEnable(c);
      }
    } else {
      if (c->enabledDelivered_) DeliverDisable(c);
      if (c->routineCount_ > 0) scheduler_.StopAllOwnedBy(c);
    }
    if (go->activeInHierarchy_ != state) return;  // a handler flipped us back
  }
  Transform* t = go->transform_;
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    PropagateActive(child, state && child->activeSelf_);
  }
}

// ---- phase lists ------------------------------------------------------------------------

void Runtime::List(Component* c) {
  if (iteratingPhase_ > 0) {
    deferredInserts_.push_back(c);
    return;
  }
  InsertSorted(update_, c);
  InsertSorted(fixed_, c);
  InsertSorted(late_, c);
  InsertSorted(app_, c);
}

void Runtime::InsertSorted(std::vector<Component*>& list, Component* c) {
  if (list.empty() || list.back()->sequence_ < c->sequence_) {
    list.push_back(c);
    return;
  }
  auto it = std::upper_bound(list.begin(), list.end(), c,
                             [](const Component* a, const Component* b) { return a->sequence_ < b->sequence_; });
  list.insert(it, c);
}

void Runtime::FlushDeferredInserts() {
  if (deferredInserts_.empty()) return;
  for (Component* c : deferredInserts_) {
    InsertSorted(update_, c);
    InsertSorted(fixed_, c);
    InsertSorted(late_, c);
    InsertSorted(app_, c);
  }
  deferredInserts_.clear();
}

// Walks the list as it was when the phase began: components woken during it are inserted once
// the outermost phase ends (FlushDeferredInserts), destroyed ones are skipped by their mark and
// leave the list only at a graveyard release, never during a walk.
void Runtime::RunPhase(std::vector<Component*>& list, uint8_t bit, void (Component::*call)()) {
  iteratingPhase_++;
  const size_t n = list.size();
  Component* const* items = list.data();
  for (size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    if ((c->unlisted_ & bit) || !c->started_ || !c->enabledDelivered_ || c->marked_) continue;
    (c->*call)();
    if (c->unlisted_ & bit) ++staleEntries_;
  }
  iteratingPhase_--;
  if (iteratingPhase_ == 0) FlushDeferredInserts();
}

// ---- the frame --------------------------------------------------------------------------

void Runtime::Frame(double realDelta) {
  if (!running_) return;
  ENG_FAIL_IF(inFrame_, "Runtime::Frame called from inside a frame; refused");
  inFrame_ = true;
  Time::frameCount++;
  Time::realtimeSinceStartup += realDelta;
  float dt = static_cast<float>(std::min<double>(realDelta, Time::maximumDeltaTime));
  Time::unscaledDeltaTime = dt;
  Time::deltaTime = dt * Time::timeScale;
  Time::unscaledTime += dt;
  Time::time += Time::deltaTime;
  Time::timeSinceLevelLoad += Time::deltaTime;

  // 1. Platform notifications and input.
  Input::BeginFrame();
  DeliverNotifications();
  // 2. Starts.
  RunPendingStarts();
  // 3. Fixed steps.
  RunFixedSteps();
  // 4. UI events.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ProcessUIEvents();
  // 5. Update.
  RunPhase(update_, Component::kUpdate, &Component::Update);
  // 6. Routines, then tweens and delayed calls.
  scheduler_.Step();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterRoutines();
  // 7. LateUpdate.
  RunPhase(late_, Component::kLate, &Component::LateUpdate);
  // 8. Deferred destructions.
  ProcessDestroyQueue();
  // 9. Render, then end-of-frame waits.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeRender();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterRender();
  scheduler_.StepEndOfFrame();
  ProcessDestroyQueue();
  // 10. Scene load, quit, and release of destroyed storage.
  if (pendingLoad_ >= 0) PerformSceneLoad();
  if (quitRequested_) PerformQuit();
  ReleaseGraveyard();
  inFrame_ = false;
}

void Runtime::DeliverNotifications() {
  if (notifications_.empty()) return;
  std::vector<AppNotification> batch;
  batch.swap(notifications_);
  for (AppNotification n : batch) {
    switch (n) {
      case AppNotification::Pause:
      case AppNotification::Resume: {
        bool paused = n == AppNotification::Pause;
        Application::paused = paused;
        DeliverAppEvent(Component::kAppPause, [paused](Component* c) { c->OnApplicationPause(paused); });
        Application::onPause.Invoke(paused);
        break;
      }
      case AppNotification::FocusGained:
      case AppNotification::FocusLost: {
        bool focused = n == AppNotification::FocusGained;
        Application::isFocused = focused;
        DeliverAppEvent(Component::kAppFocus, [focused](Component* c) { c->OnApplicationFocus(focused); });
        Application::onFocus.Invoke(focused);
        break;
      }
      case AppNotification::Quit:
        DeliverQuit();
        quitRequested_ = true;  // the world is torn down at the end of this frame
        break;
    }
  }
}

void Runtime::DeliverAppEvent(uint8_t bit, const std::function<void(Component*)>& call) {
  iteratingPhase_++;
  const size_t n = app_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = app_[i];
    if ((c->unlisted_ & bit) || !c->awoken_ || c->marked_ || !c->gameObject_->activeInHierarchy_) continue;
    call(c);
  }
  iteratingPhase_--;
  if (iteratingPhase_ == 0) FlushDeferredInserts();
}

void Runtime::RunPendingStarts() {
  // Starts of objects created by a Start run in the same pass.
  while (!pendingStart_.empty()) {
    startBatch_.clear();
    startBatch_.swap(pendingStart_);
    for (Component* c : startBatch_) {
      c->startQueued_ = false;
      if (c->started_ || c->marked_ || !c->enabledDelivered_) continue;
      c->started_ = true;
      c->Start();
    }
  }
  startBatch_.clear();
}

void Runtime::RunFixedSteps() {
  fixedAccumulator_ += Time::deltaTime;
  const double step = Time::fixedDeltaTime;
  // A small tolerance so that accumulated float time does not lose a step to rounding.
  while (step > 0.0 && fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    Time::inFixedStep = true;
    float frameDelta = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    Time::fixedTime += step;
    RunPhase(fixed_, Component::kFixed, &Component::FixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(Time::fixedDeltaTime);
    Time::deltaTime = frameDelta;
    Time::inFixedStep = false;
  }
}

float Runtime::FixedStepProgress() const {
  const double step = Time::fixedDeltaTime;
  if (!(step > 0.0)) return 1.0f;
  return static_cast<float>(std::clamp(fixedAccumulator_ / step, 0.0, 1.0));
}

// ---- destruction ------------------------------------------------------------------------

void Runtime::MarkTree(GameObject* go) {
  go->marked_ = true;
  for (auto& slot : go->components_) slot.component->marked_ = true;
  Transform* t = go->transform_;
  for (int i = 0; i < t->childCount(); ++i) MarkTree(t->GetChild(i)->gameObject());
}

void Runtime::Destroy(Object* target) {
  if (!target || !target->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (go->marked_) return;
    MarkTree(go);
    destroyQueue_.push_back(Doomed{go, nullptr});
    return;
  }
  auto* c = dynamic_cast<Component*>(target);
  if (!c || c->marked_) return;
  if (c == c->gameObject_->transform_) {
    Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject", c);
    return;
  }
  c->marked_ = true;
  destroyQueue_.push_back(Doomed{nullptr, c});
}

void Runtime::DestroyImmediate(Object* target) {
  if (!target || !target->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    MarkTree(go);
    TeardownObject(go);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (c == c->gameObject_->transform_) return;
    c->marked_ = true;
    TeardownComponent(c, true);
  }
}

void Runtime::ProcessDestroyQueue() {
  while (!destroyQueue_.empty()) {
    destroyBatch_.clear();
    destroyBatch_.swap(destroyQueue_);
    for (const Doomed& d : destroyBatch_) {
      if (d.object) TeardownObject(d.object);
      else if (!d.component->tornDown_) TeardownComponent(d.component, true);
    }
  }
  destroyBatch_.clear();
}

void Runtime::TeardownComponent(Component* c, bool alone) {
  if (c->tornDown_) return;
  c->tornDown_ = true;
  c->marked_ = true;
  if (c->awoken_) {
    if (c->enabledDelivered_) DeliverDisable(c);
    c->OnDestroy();
  }
  if (c->routineCount_ > 0) scheduler_.StopAllOwnedBy(c);
  c->InvalidateRefs();
  ++staleEntries_;
  if (alone) {
    ++deadSinceRelease_;
    GameObject* go = c->gameObject_;
    for (auto& slot : go->components_)
      if (slot.component.get() == c) slot.detached = true;
    objectsWithDetached_.push_back(go);
  }
}

void Runtime::TeardownObject(GameObject* go) {
  if (go->tornDown_) return;
  go->tornDown_ = true;
  go->marked_ = true;
  Transform* t = go->transform_;
  // Children first; they stay in our child list (we are going too), so indices hold.
  for (int i = 0; i < t->childCount(); ++i) TeardownObject(t->GetChild(i)->gameObject());
  // OnDisable of every component, then OnDestroy of every component.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].component.get();
    if (c->tornDown_ || go->components_[i].detached) continue;
    c->marked_ = true;
    if (c->awoken_ && c->enabledDelivered_ && c != t) DeliverDisable(c);
  }
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].component.get();
    if (c->tornDown_ || go->components_[i].detached) continue;
    c->tornDown_ = true;
    if (c->awoken_ && c != t) c->OnDestroy();
    if (c->routineCount_ > 0) scheduler_.StopAllOwnedBy(c);
    c->InvalidateRefs();
  }
  go->InvalidateRefs();
  staleEntries_ += go->components_.size();
  ++deadSinceRelease_;
  Transform* parent = t->parent_;
  if (parent && !parent->gameObject()->tornDown_) t->DetachFromParent();
}

// Destroyed objects keep their storage (Refs to them already read null) until enough of the
// world is dead to be worth a pass over every phase list and the object list: a frame with one
// death then costs nothing here. Scene changes, quit and reset release everything.
void Runtime::ReleaseGraveyard(bool everything) {
  const size_t listed = update_.size() + fixed_.size() + late_.size() + app_.size();
  const bool releaseDead = everything || !retiredScenes_.empty() || deadSinceRelease_ * 16 >= objects_.size();
  if (releaseDead || staleEntries_ * 16 > listed) {
    staleEntries_ = 0;
    auto drop = [](std::vector<Component*>& list, uint8_t bits) {
      std::erase_if(list, [bits](Component* c) { return c->tornDown_ || (c->unlisted_ & bits) == bits; });
    };
    drop(update_, Component::kUpdate);
    drop(fixed_, Component::kFixed);
    drop(late_, Component::kLate);
    drop(app_, Component::kAppPause | Component::kAppFocus | Component::kAppQuit);
    std::erase_if(pendingStart_, [](Component* c) { return c->tornDown_; });
  }
  if (!releaseDead) return;
  live_->Compact();  // before the storage its entries point at goes
  for (GameObject* go : objectsWithDetached_) {
    if (go->tornDown_) continue;  // released with its object below
    std::erase_if(go->components_, [](const GameObject::Slot& s) { return s.detached; });
  }
  objectsWithDetached_.clear();
  if (deadSinceRelease_ > 0) {
    deadSinceRelease_ = 0;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->tornDown_; });
  }
  retiredScenes_.clear();
}

// ---- scenes -----------------------------------------------------------------------------

void Runtime::RequestSceneLoad(int buildIndex) { pendingLoad_ = buildIndex; }

void Runtime::PerformSceneLoad() {
  int index = pendingLoad_;
  pendingLoad_ = -1;
  ReplaceActiveScene(index);
}

// Outside a frame only: inside one, the phase list, routine or tween being walked would be torn
// down under the walk. Game code asks for a load with SceneManager::LoadScene instead.
void Runtime::LoadSceneNow(int buildIndex) {
  ENG_FAIL_IF(inFrame_ || sceneLoading_ || !scopes_.empty(),
              "Runtime::LoadSceneNow(" + std::to_string(buildIndex) +
                  ") called during a frame or a scene build; refused (use SceneManager::LoadScene)");
  ReplaceActiveScene(buildIndex);
}

void Runtime::ReplaceActiveScene(int buildIndex) {
  const SceneManager::Entry* entry = SceneManager::Find(buildIndex);
  if (!entry) {
    Log::Error("No scene with build index " + std::to_string(buildIndex));
    return;
  }
  sceneLoading_ = true;
  // (1) tear the old scene down, with isLoaded already false.
  Scene* old = activeScene_.get();
  old->isLoaded = false;
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    if (go->scene_ == old && !go->tornDown_ && !go->transform_->parent_) {
      MarkTree(go);
      TeardownObject(go);
    }
  }
  ProcessDestroyQueue();
  // (2) the unload event; destroyed components' storage is still valid here. The new scene is
  // already the active one, so whatever a handler creates belongs to it, not to the old one.
  retiredScenes_.push_back(std::move(activeScene_));
  activeScene_ = std::make_unique<Scene>(Scene{entry->name, entry->buildIndex, true, nextSceneHandle_++});
  Time::timeSinceLevelLoad = 0.0;
  Scene unloaded = *old;
  sceneUnloaded.Invoke(unloaded);
  ReleaseGraveyard();
  // (3) build the new scene; its Awakes run when the scope closes, its Starts next frame.
  SceneBuilder build = entry->build;  // the registry may change while building
  {
    ConstructionScope scope;
    build(*activeScene_);
  }
  sceneLoading_ = false;
}

void Runtime::MoveToPersistentScene(GameObject* go) {
  if (!go) return;
  Transform* root = go->transform_->root();
  std::function<void(Transform*)> move = [&](Transform* t) {
    t->gameObject()->scene_ = persistentScene_.get();
    for (Transform* c : t->children_) move(c);
  };
  move(root);
}

// ---- quit and reset ---------------------------------------------------------------------

void Runtime::DeliverQuit() {
  if (quitDelivered_) return;
  quitDelivered_ = true;
  DeliverAppEvent(Component::kAppQuit, [](Component* c) { c->OnApplicationQuit(); });
  Application::onQuit.Invoke();
}

void Runtime::PerformQuit() {
  quitRequested_ = false;
  DeliverQuit();
  TeardownEverything();
  running_ = false;
}

void Runtime::TeardownEverything() {
  activeScene_->isLoaded = false;
  persistentScene_->isLoaded = false;
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    if (!go->tornDown_ && !go->transform_->parent_) {
      MarkTree(go);
      TeardownObject(go);
    }
  }
  ProcessDestroyQueue();
  ReleaseGraveyard(true);
}

void Runtime::Reset() {
  ENG_FAIL_IF(inFrame_ || sceneLoading_, "Runtime::Reset called during a frame or a scene load; refused");
  while (!scopes_.empty()) CloseScope();
  TeardownEverything();
  scheduler_.StopAll();
  objects_.clear();
  update_.clear();
  fixed_.clear();
  late_.clear();
  app_.clear();
  deferredInserts_.clear();
  pendingStart_.clear();
  destroyQueue_.clear();
  notifications_.clear();
  objectsWithDetached_.clear();
  live_->Clear();
  staleEntries_ = 0;
  deadSinceRelease_ = 0;
  sceneUnloaded.Clear();
  for (EngineSystem* s : systems_) s->OnWorldReset();
  activeScene_ = std::make_unique<Scene>(Scene{"Untitled", -1, true, nextSceneHandle_++});
  persistentScene_ = std::make_unique<Scene>(Scene{"DontDestroyOnLoad", -1, true, nextSceneHandle_++});
  fixedAccumulator_ = 0.0;
  pendingLoad_ = -1;
  quitRequested_ = false;
  quitDelivered_ = false;
  buildBase_ = 0;
  running_ = true;
  Time::Reset();
  Application::ResetState();
  Input::Reset();
}

}  // namespace eng
