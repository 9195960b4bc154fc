#include "game/world/produce_pool.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/data/ordered_map.h"
#include "game/data/prefab_config.h"
#include "game/world/harvestable_produce_controller.h"

namespace game {

namespace {

using FreeList = std::vector<eng::Ref<HarvestableProduceController>>;

// Free lists by template id. Entries are never erased, so a produce can keep a pointer to its
// list's key; references to objects of an unloaded scene read null and are dropped by Take.
std::unordered_map<std::string, FreeList, TextHash, std::equal_to<>>& FreeLists() {
  static std::unordered_map<std::string, FreeList, TextHash, std::equal_to<>> lists;
  return lists;
}

}  // namespace

HarvestableProduceController* ProducePool::Take(std::string_view templateId, const eng::Vec3& position) {
  auto& lists = FreeLists();
  auto it = lists.find(templateId);
  if (it != lists.end()) {
    FreeList& free = it->second;
    while (!free.empty()) {
      HarvestableProduceController* produce = free.back().Get();
      free.pop_back();
      if (!produce || produce->IsMarkedForDestroy() || !produce->IsParked()) continue;
      produce->Unpark();
      produce->transform()->SetPosition(position);
      produce->transform()->localRotation = eng::QuatIdentity();
      if (eng::Rigidbody* body = produce->rg.Get()) {
        body->SetPosition(position);
        body->SetRotation(eng::QuatIdentity());
      }
      return produce;
    }
  }
  std::shared_ptr<const eng::Prefab> prefab = PrefabConfig::GetPrefab(templateId);
  if (!prefab) return nullptr;  // GetPrefab has named the id
  eng::GameObject* go = eng::Instantiate(*prefab, position, eng::QuatIdentity());
  auto* produce = go ? go->GetComponent<HarvestableProduceController>() : nullptr;
  if (!produce) {
    eng::Log::Error("Produce template \"" + std::string(templateId) + "\" carries no HarvestableProduceController");
    if (go) eng::Destroy(go);
    return nullptr;
  }
  if (it == lists.end()) it = lists.try_emplace(std::string(templateId)).first;
  produce->poolKey_ = &it->first;
  return produce;
}

void ProducePool::Release(HarvestableProduceController* produce) {
  if (!produce) return;
  eng::GameObject* go = produce->gameObject();
  if (!produce->poolKey_) {
    eng::Destroy(go);
    return;
  }
  if (produce->IsParked()) return;  // already waiting in the pool
  produce->Park();
  FreeLists()[*produce->poolKey_].push_back(produce);
}

int ProducePool::FreeCount(std::string_view templateId) {
  auto it = FreeLists().find(templateId);
  if (it == FreeLists().end()) return 0;
  int live = 0;
  for (const auto& ref : it->second) live += ref && ref->IsParked() ? 1 : 0;
  return live;
}

}  // namespace game
