/*
 * Publishes the asset's template lists to a process-wide cache and draws from it by id; GetPrefab
 * reads the cache and not the asset, so entries are found only after Initialize has run.
 */
#include "game/data/prefab_config.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/config_reader.h"
#include "game/data/template_cache.h"
#include "game/data/ordered_map.h"

namespace game {

namespace {
TemplateCache& TheCache() {
  static TemplateCache cache;
  return cache;
}
}  // namespace

void PrefabConfig::Initialize() {
  // Assignment replaces the whole list: "melee" with two templates followed by "melee" with one
  // leaves one.
  for (const PrefabMap& entry : prefabs) TheCache()[entry.id] = entry.prefabs;
}

std::shared_ptr<const eng::Prefab> PrefabConfig::GetPrefab(std::string_view id) {
  auto it = TheCache().find(id);
  // Tested before the draw, so PickTemplate is not handed an empty list.
  if (it == TheCache().end() || it->second.empty()) {
    eng::Log::Error("Can't find prefab id or prefab reference : " + std::string(id));
    return nullptr;
  }
  const auto& list = it->second;
  return PickTemplate(list);
}

void PrefabConfig::Read(ConfigReader& r) {
  if (!r.Has("prefabs")) return;
  prefabs.clear();
  r.ReadObjects("prefabs", [this](ConfigReader& item) {
    PrefabMap& entry = prefabs.emplace_back();
    item.Read("id", entry.id);
    item.ReadTemplates("prefabs", entry.prefabs);
  });
}

}  // namespace game
