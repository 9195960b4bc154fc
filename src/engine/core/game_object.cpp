/*
 * Builds a game object around its transform and hands activation and attachment to the runtime;
 * the child and parent queries go through the transform.
 */
#include "engine/core/game_object.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace eng {

GameObject::GameObject(std::string n, std::unique_ptr<Transform> transform) {
  name = std::move(n);
  // Taken before the next line moves the unique_ptr away; the first slot then owns the transform.
  transform_ = transform.get();
  components_.push_back(Slot{std::move(transform), nullptr, false});
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  Transform* parent = transform_->parent();
  // A root counts as having an active parent; otherwise the parent's state in the hierarchy
  // decides.
  bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
  Runtime::Get().OnActiveChanged(this, parentActive);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, CloneFn clone) {
  return Runtime::Get().Attach(this, std::move(component), clone);
}

int GameObject::childObjectCount() const { return transform_->childCount(); }
GameObject* GameObject::childObject(int index) const { return transform_->GetChild(index)->gameObject(); }
GameObject* GameObject::parentObject() const {
  Transform* p = transform_->parent();
  return p ? p->gameObject() : nullptr;
}

}  // namespace eng
