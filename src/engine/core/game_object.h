// GameObject: a named node of a scene with a Transform and a list of components.
// Objects are created with NewGameObject (or by instantiating a Prefab) and owned by the runtime;
// keep Ref<GameObject> across frames, never raw pointers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace eng {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
 public:
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  GameObject(std::string name, std::unique_ptr<Transform> transform);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  std::string tag = "Untagged";
  int layer = 0;
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable/OnDisable (and first Awakes) of the whole affected sub-tree before returning.
  void SetActive(bool value);

  // True once Destroy was called on this object or an ancestor (it may still read as live).
  bool IsMarkedForDestroy() const { return marked_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    CloneFn clone = nullptr;
    if constexpr (std::is_copy_constructible_v<T>)
      clone = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<A>(args)...), clone));
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& slot : components_)
      if (auto* t = dynamic_cast<T*>(slot.component.get()); t && !slot.detached) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& slot : components_)
      if (auto* t = dynamic_cast<T*>(slot.component.get()); t && !slot.detached) out.push_back(t);
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const;

  // Children through the transform, usable where Transform is incomplete.
  int childObjectCount() const;
  GameObject* childObject(int index) const;
  GameObject* parentObject() const;

  size_t componentCount() const { return components_.size(); }
  Component* componentAt(size_t i) const { return components_[i].component.get(); }

 private:
  friend class Runtime;
  friend class Transform;
  friend class Component;

  struct Slot {
    std::unique_ptr<Component> component;
    CloneFn clone = nullptr;
    bool detached = false;  // destroyed on its own; storage kept until the end of the frame
  };

  Component* Attach(std::unique_ptr<Component> component, CloneFn clone);

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<Slot> components_;
  uint64_t sequence_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool marked_ = false;
  bool tornDown_ = false;
};

}  // namespace eng

#include "engine/core/component.h"

namespace eng {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0, n = childObjectCount(); i < n; ++i)
    if (T* t = childObject(i)->template GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents(out);
  for (int i = 0, n = childObjectCount(); i < n; ++i) childObject(i)->template GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parentObject())
    if (T* c = g->template GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace eng
