#include "engine/core/world.h"

#include "engine/core/log.h"
#include "engine/core/internal/ref_remap.h"

namespace eng {

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab) {
    Log::Error("Instantiate: empty template '" + prefab.id + "'");
    return nullptr;
  }
  GameObject* go = nullptr;
  {
    // The inner block ends the scope before the return, so at run time the caller receives an
    // object that is already awake.
    ConstructionScope scope;
    go = prefab.build(parent);
    // Covers a builder that ignored the parent it was given; false keeps the local values it set,
    // now relative to that parent.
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
      // Set after parenting, since world values are converted through the parent, and inside the
      // scope, so that Awake sees the final pose.
      go->transform()->SetPosition(position);
      go->transform()->SetRotation(rotation);
    }
  }
  if (!prefab) Log::Error("Instantiate: empty template '" + prefab.id + "'");
  return go;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original || !original->IsAlive()) return nullptr;
  Runtime& rt = Runtime::Get();
  GameObject* copy = nullptr;
  ConstructionScope scope;  // closes last: the copy wakes with its Refs already pointing into it
  RefRemap remap;
  // A lambda cannot name itself, so it receives itself as the first argument in order to recurse.
  auto cloneTree = [&rt, &remap](auto& self, const GameObject* from, Transform* under) -> GameObject* {
    const Transform* ot = from->transform();
    // The children as they are now: a copy placed under the original (or under one of its
    // descendants) must not be walked as one of them.
    std::vector<const GameObject*> children;
    children.reserve(static_cast<size_t>(ot->childCount()));
    for (int i = 0; i < ot->childCount(); ++i) children.push_back(ot->GetChild(i)->gameObject());
    std::unique_ptr<Transform> pose;
    {
      RefRemap::Window window(remap);
      pose = ot->CloneLocal();
    }
    GameObject* made = rt.CreateGameObject(from->name, under, std::move(pose));
    remap.Map(from, made);
    remap.Map(ot, made->transform());
    made->tag = from->tag;
    made->layer = from->layer;
    if (!from->activeSelf()) made->SetActive(false);
    // Starts at 1 because the transform was already copied through CloneLocal.
    for (size_t i = 1; i < from->componentCount(); ++i) {
      Component* c = from->componentAt(i);
      if (!c->IsAlive()) continue;
      Component* cc = rt.CloneComponentInto(made, from, i, remap);
      if (!cc) Log::Warning("Instantiate: component " + c->TypeName() + " cannot be copied", from);
      // A failed copy is mapped too, to null, which is what makes Refs to that component read null
      // in the copy.
      remap.Map(c, cc);
    }
    for (const GameObject* child : children) self(self, child, made->transform());
    return made;
  };
  copy = cloneTree(cloneTree, original, parent);
  // With a parent, the copied local values stand. Without one, an original at local (1,0,0) under
  // an unrotated, unscaled parent at (5,0,0) gives a copy at (6,0,0).
  if (!parent) {
    // A root copy keeps the original's world pose.
    copy->transform()->localPosition = original->transform()->position();
    copy->transform()->localRotation = original->transform()->rotation();
    copy->transform()->localScale = original->transform()->lossyScale();
  }
  // Has to wait for the whole tree, because a Ref may target an object that is copied later than
  // its holder.
  remap.Apply();
  return copy;
}

CoroutineHandle StartPersistentCoroutine(Coroutine routine) { return Runtime::Get().scheduler().Start(nullptr, std::move(routine)); }
void StopPersistentCoroutine(CoroutineHandle handle) { Runtime::Get().scheduler().Stop(handle); }
bool IsCoroutineRunning(CoroutineHandle handle) { return Runtime::Get().scheduler().IsRunning(handle); }

GameObject* FindWithTag(std::string_view tag) {
  for (const auto& go : Runtime::Get().objects())
    if (go->IsAlive() && go->activeInHierarchy() && go->tag == tag) return go.get();
  return nullptr;
}

// Appends to out without clearing it, so a reused vector keeps its earlier entries.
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
