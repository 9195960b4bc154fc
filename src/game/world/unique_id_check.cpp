#include "game/world/unique_id_check.h"

#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/unique_id.h"

namespace game {

std::string ScenePath(const eng::GameObject& object) {
  std::string path = object.name;
  for (const eng::Transform* t = object.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

void CheckUniqueIDs(DataCheckReport& report, const std::string& scene, const std::vector<const UniqueID*>& ids) {
  std::unordered_map<uint32_t, const UniqueID*> first;
  for (const UniqueID* uid : ids) {
    if (!uid) continue;
    const std::string where = scene + ": " + ScenePath(*uid->gameObject());
    if (uid->ID() == 0) {
      report.problems.push_back(where + " has a UniqueID of 0 (its saved state would have no key of its own)");
      continue;
    }
    const auto [it, fresh] = first.emplace(uid->ID(), uid);
    if (!fresh)
      report.problems.push_back(where + " and " + ScenePath(*it->second->gameObject()) + " share the UniqueID " +
                                std::to_string(uid->ID()) + " (they would read and overwrite each other's save)");
  }
  report.checked.push_back(scene + ": " + std::to_string(first.size()) + " objects with a UniqueID");
}

}  // namespace game
