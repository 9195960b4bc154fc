#include "game/world/stack_model_pool.h"

#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/data/ordered_map.h"
#include "game/data/prefab_config.h"
#include "game/world/harvestable_produce_controller.h"

namespace game {

namespace {

using FreeList = std::vector<eng::Ref<StackModel>>;

// Free lists by template id. Entries are never erased, so a model can keep a pointer to its key;
// references to models of an unloaded scene read null and are dropped by Take.
std::unordered_map<std::string, FreeList, TextHash, std::equal_to<>>& FreeLists() {
  static std::unordered_map<std::string, FreeList, TextHash, std::equal_to<>> lists;
  return lists;
}

}  // namespace

StackModel* StackModelPool::Make(std::string_view templateId, const std::string* key) {
  std::shared_ptr<const eng::Prefab> prefab = PrefabConfig::GetPrefab(templateId);
  if (!prefab) return nullptr;  // GetPrefab has named the id
  eng::GameObject* go = eng::Instantiate(*prefab);
  if (!go) return nullptr;
  // Gone at the end of the frame; until then the body neither falls nor touches anything.
  if (auto* body = go->GetComponent<eng::Rigidbody>()) {
    body->SetIsKinematic(true);
    body->SetDetectCollisions(false);
    eng::Destroy(body);
  }
  std::vector<eng::Collider*> colliders;
  go->GetComponentsInChildren(colliders, true);
  for (eng::Collider* c : colliders) eng::Destroy(c);
  if (auto* produce = go->GetComponent<HarvestableProduceController>()) eng::Destroy(produce);
  auto* model = go->AddComponent<StackModel>();
  std::vector<eng::Renderer*> renderers;
  go->GetComponentsInChildren(renderers, true);
  model->renderers_.reserve(renderers.size());
  for (eng::Renderer* r : renderers) {
    model->renderers_.emplace_back(r);
    if (auto* mesh = dynamic_cast<eng::MeshRenderer*>(r)) mesh->shadowCastingMode = eng::ShadowCastingMode::Off;
  }
  model->authoredScale_ = go->transform()->localScale;
  model->poolKey_ = key;
  return model;
}

eng::GameObject* StackModelPool::Take(std::string_view templateId, const eng::Vec3& position, const eng::Quat& rotation) {
  auto& lists = FreeLists();
  auto it = lists.find(templateId);
  if (it == lists.end()) it = lists.try_emplace(std::string(templateId)).first;
  StackModel* model = nullptr;
  FreeList& free = it->second;
  while (!model && !free.empty()) {
    StackModel* candidate = free.back().Get();
    free.pop_back();
    if (candidate && !candidate->IsMarkedForDestroy() && candidate->parked_) model = candidate;
  }
  if (model) {
    model->parked_ = false;
    for (const auto& ref : model->renderers_)
      if (eng::Renderer* r = ref.Get()) r->SetEnabled(true);
  } else {
    model = Make(templateId, &it->first);
    if (!model) return nullptr;
  }
  eng::Transform* t = model->transform();
  t->SetPosition(position);
  t->SetRotation(rotation);
  t->localScale = model->authoredScale_;
  return model->gameObject();
}

void StackModelPool::Release(eng::GameObject* go) {
  if (!go) return;
  StackModel* model = go->GetComponent<StackModel>();
  if (!model || !model->poolKey_) {
    eng::Destroy(go);
    return;
  }
  if (model->parked_) return;  // already waiting
  eng::Tween::Cancel(go);
  model->parked_ = true;
  for (const auto& ref : model->renderers_)
    if (eng::Renderer* r = ref.Get()) r->SetEnabled(false);
  eng::Transform* t = go->transform();
  t->SetParent(nullptr, false);
  t->SetPosition(eng::Vec3(0.0f, kParkingDepth, 0.0f));
  FreeLists()[*model->poolKey_].push_back(model);
}

int StackModelPool::FreeCount(std::string_view templateId) {
  auto it = FreeLists().find(templateId);
  if (it == FreeLists().end()) return 0;
  int live = 0;
  for (const auto& ref : it->second) live += ref && ref->IsParked() ? 1 : 0;
  return live;
}

}  // namespace game
