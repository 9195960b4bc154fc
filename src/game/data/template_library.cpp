/*
 * Keeps one table of shared, read-only prefabs keyed by their own ids; registration, look-up,
 * listing and removal all reach it through the same accessor.
 */
#include "game/data/template_library.h"

#include <algorithm>
#include <unordered_map>

#include "game/data/ordered_map.h"

namespace game {

namespace {
using Table = std::unordered_map<std::string, std::shared_ptr<const eng::Prefab>, TextHash, std::equal_to<>>;
// Built on first use: registrations run from static initialisers in any order.
Table& Templates() {
  static Table table;
  return table;
}
}  // namespace

bool TemplateLibrary::Register(eng::Prefab prefab) {
  // Copied out first, because the prefab that holds the id is moved from in the next statement.
  std::string id = prefab.id;
  Templates()[std::move(id)] = std::make_shared<const eng::Prefab>(std::move(prefab));
  return true;
}

std::shared_ptr<const eng::Prefab> TemplateLibrary::Find(std::string_view id) {
  auto it = Templates().find(id);
  return it == Templates().end() ? nullptr : it->second;
}

std::vector<std::string> TemplateLibrary::Ids() {
  std::vector<std::string> ids;
  for (const auto& [id, prefab] : Templates()) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Drops only the table's reference: a prefab still held through a pointer from Find stays alive.
void TemplateLibrary::Unregister(std::string_view id) {
  auto it = Templates().find(id);
  if (it != Templates().end()) Templates().erase(it);
}

}  // namespace game
