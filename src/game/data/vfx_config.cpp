/*
 * Hands out effect instances by id, reusing before creating. Initialize copies the parsed map into
 * the shared template cache, so it has to run after Read for Spawn to make anything from that map.
 * Spawn searches this asset's pool first and turns to the cache only when no inactive instance is
 * left. A pooled instance therefore stays in use even if its id's templates have since been
 * replaced.
 */
#include "game/data/vfx_config.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/data/config_reader.h"
#include "game/data/template_cache.h"

namespace game {

namespace {
TemplateCache& TheCache() {
  static TemplateCache cache;
  return cache;
}
}  // namespace

void VFXConfig::Initialize() {
  for (const VFXMap& entry : map) TheCache()[entry.id] = entry.prefabs;
}

bool VFXConfig::HasEffect(std::string_view id) {
  auto it = TheCache().find(id);
  return it != TheCache().end() && !it->second.empty();
}

eng::GameObject* VFXConfig::Spawn(std::string_view id, const eng::Vec3& position) {
  auto slot = pool.find(id);
  if (slot == pool.end()) slot = pool.try_emplace(std::string(id)).first;
  std::vector<eng::Ref<eng::GameObject>>& instances = slot->second;

  // One shared counter; only the list being spawned from is swept.
  if (++count > kSweepEvery) {
    instances.erase(std::remove_if(instances.begin(), instances.end(), [](const auto& ref) { return !ref; }),
                    instances.end());
    count = 0;
  }

  eng::GameObject* instance = nullptr;
  for (const auto& ref : instances) {
    eng::GameObject* candidate = ref.Get();
    // Dead references stay in the list between sweeps, so a null here is normal and is skipped.
    if (candidate && !candidate->activeSelf()) {
      instance = candidate;
      break;
    }
  }
  if (instance) {
    // Only the position is set on reuse, and before activation; the rotation is not reset here.
    instance->transform()->SetPosition(position);
  } else {
    auto templates = TheCache().find(id);
    if (templates == TheCache().end() || templates->second.empty()) {
      eng::Log::Error("VFXConfig: no effect templates are registered for the id " + std::string(id));
      return nullptr;
    }
    const auto& list = templates->second;
    const eng::Prefab& prefab = *PickTemplate(list);
    instance = eng::Instantiate(prefab, position, eng::QuatIdentity());
    if (!instance) return nullptr;
    instances.emplace_back(instance);
  }
  instance->SetActive(true);
  return instance;
}

void VFXConfig::Read(ConfigReader& r) {
  // Without "map" the present list is kept; with it the list is replaced, not extended.
  if (!r.Has("map")) return;
  map.clear();
  r.ReadObjects("map", [this](ConfigReader& item) {
    VFXMap& entry = map.emplace_back();
    item.Read("id", entry.id);
    item.ReadTemplates("prefabs", entry.prefabs);
  });
}

}  // namespace game
