// Creating, finding and destroying objects: the calls game code uses.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace eng {

// A template: a builder run inside its own construction scope by Instantiate.
struct Prefab {
  std::string id;
  std::function<GameObject*(Transform* parent)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

template <class TransformT = Transform>
GameObject* NewGameObject(std::string name = "GameObject", Transform* parent = nullptr) {
  return Runtime::Get().CreateGameObject(std::move(name), parent, std::make_unique<TransformT>());
}

// Marks the object or component; it is torn down at the frame's destruction step.
inline void Destroy(Object* target) { Runtime::Get().Destroy(target); }
template <class T>
void Destroy(const Ref<T>& target) {
  if (T* t = target.Get()) Runtime::Get().Destroy(t);
}
inline void DestroyImmediate(Object* target) { Runtime::Get().DestroyImmediate(target); }
inline void DontDestroyOnLoad(GameObject* go) { Runtime::Get().MoveToPersistentScene(go); }

// Runs the template's builder in a scope that closes (waking the copy) before returning.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
// Copies a live object's whole sub-tree with its current field values; the copy has no parent
// unless one is given. It wakes (Awake/OnEnable) before this returns, or, when a scene's or
// template's builder calls this, with the rest of that build.
//
// References inside the copied tree point into the copy: every Ref<T> the copy holds (a field,
// or inside a vector, array, optional, nested struct or captured function of a component) that
// targets the original object, one of its descendants or a component of any of them is
// redirected to that object's or component's copy before any Awake of the copy runs. Refs to
// anything outside the sub-tree, null Refs and Refs to destroyed objects stay as they were; a
// Ref to a component that could not be copied reads null in the copy. The rule covers the Refs
// the copy constructors write: a component whose copy constructor leaves a Ref out (to find
// its own in Awake) keeps doing so. Instantiating a template (Prefab) runs its builder and
// remaps nothing.
GameObject* Instantiate(const GameObject* original, Transform* parent);
inline GameObject* Instantiate(const GameObject* original) { return Instantiate(original, nullptr); }

// A routine owned by no component: scene changes and object deaths do not end it; it runs until
// it finishes or is stopped. For waits that must outlive whoever started them.
CoroutineHandle StartPersistentCoroutine(Coroutine routine);
void StopPersistentCoroutine(CoroutineHandle handle);
// True while the routine runs (whoever owns it).
bool IsCoroutineRunning(CoroutineHandle handle);

GameObject* FindWithTag(std::string_view tag);
void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);
GameObject* FindGameObject(std::string_view name);

// Searches every loaded scene (the persistent one included) in creation order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (const auto& go : Runtime::Get().objects()) {
    if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
    if (T* t = go->template GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (const auto& go : Runtime::Get().objects()) {
    if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
    go->template GetComponents<T>(out);
  }
  return out;
}

}  // namespace eng
