/*
 * Fills one process-wide map from the entries each config reads, and answers lookups by id from
 * it. Read only replaces the config's own list, so Initialize must run afterwards before
 * GetContextUI can find the new entries.
 */
#include "game/data/context_ui_config.h"

#include <unordered_map>

#include "game/data/config_reader.h"
#include "game/data/ordered_map.h"

namespace game {

namespace {
using Cache = std::unordered_map<std::string, std::shared_ptr<ContextUIMap>, TextHash, std::equal_to<>>;
// Built on first call, so it exists whenever a config first needs it.
Cache& TheCache() {
  static Cache cache;
  return cache;
}
}  // namespace

void ContextUIConfig::Initialize() {
  for (const auto& entry : map)
    if (entry) TheCache()[entry->id] = entry;
}

const ContextUIMap* ContextUIConfig::GetContextUI(std::string_view id) {
  auto it = TheCache().find(id);
  return it == TheCache().end() ? nullptr : it->second.get();
}

void ContextUIConfig::Read(ConfigReader& r) {
  // An absent key leaves the current list untouched, while an empty array clears it.
  if (!r.Has("map")) return;
  map.clear();
  r.ReadObjects("map", [this](ConfigReader& item) {
    auto entry = std::make_shared<ContextUIMap>();
    item.Read("id", entry->id);
    item.ReadTemplate("ContextUi", entry->ContextUi);
    map.push_back(std::move(entry));
  });
}

}  // namespace game
