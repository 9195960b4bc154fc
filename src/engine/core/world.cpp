#include "engine/core/world.h"

#include "engine/core/log.h"

namespace eng {

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab) {
    Log::Error("Instantiate: empty template '" + prefab.id + "'");
    return nullptr;
  }
  GameObject* go = nullptr;
  {
    ConstructionScope scope;
    go = prefab.build(parent);
    if (go && parent && go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
  }
  return go;
}

GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
  GameObject* go = nullptr;
  {
    ConstructionScope scope;
    go = prefab.build ? prefab.build(parent) : nullptr;
    if (go) {
      if (parent && go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
      go->transform()->SetPosition(position);
      go->transform()->SetRotation(rotation);
    }
  }
  if (!prefab) Log::Error("Instantiate: empty template '" + prefab.id + "'");
  return go;
}

namespace {
GameObject* CloneTree(const GameObject* original, Transform* parent) {
  const Transform* ot = original->transform();
  // The children as they are now: a copy placed under the original (or under one of its
  // descendants) must not be walked as one of them.
  std::vector<const GameObject*> children;
  children.reserve(static_cast<size_t>(ot->childCount()));
  for (int i = 0; i < ot->childCount(); ++i) children.push_back(ot->GetChild(i)->gameObject());
  GameObject* copy = Runtime::Get().CreateGameObject(original->name, parent, ot->CloneLocal());
  copy->tag = original->tag;
  copy->layer = original->layer;
  Transform* t = copy->transform();
  if (!original->activeSelf()) copy->SetActive(false);
  for (size_t i = 1; i < original->componentCount(); ++i) {
    Component* c = original->componentAt(i);
    if (!c->IsAlive()) continue;
    if (!Runtime::Get().CloneComponentInto(copy, original, i))
      Log::Warning("Instantiate: component " + c->TypeName() + " cannot be copied", original);
  }
  for (const GameObject* child : children) CloneTree(child, t);
  return copy;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original || !original->IsAlive()) return nullptr;
  GameObject* copy = nullptr;
  {
    ConstructionScope scope;
    copy = CloneTree(original, parent);
    if (!parent) {
      // A root copy keeps the original's world pose.
      copy->transform()->localPosition = original->transform()->position();
      copy->transform()->localRotation = original->transform()->rotation();
      copy->transform()->localScale = original->transform()->lossyScale();
    }
  }
  return copy;
}

GameObject* FindWithTag(std::string_view tag) {
  for (const auto& go : Runtime::Get().objects())
    if (go->IsAlive() && go->activeInHierarchy() && go->tag == tag) return go.get();
  return nullptr;
}

void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
  for (const auto& go : Runtime::Get().objects())
    if (go->IsAlive() && go->activeInHierarchy() && go->tag == tag) out.push_back(go.get());
}

GameObject* FindGameObject(std::string_view name) {
  for (const auto& go : Runtime::Get().objects())
    if (go->IsAlive() && go->activeInHierarchy() && go->name == name) return go.get();
  return nullptr;
}

}  // namespace eng
