// The id -> templates caches of the configuration assets, and the uniform pick among an id's
// templates that they share.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/data/ordered_map.h"

namespace game {

using TemplateList = std::vector<std::shared_ptr<const eng::Prefab>>;
using TemplateCache = std::unordered_map<std::string, TemplateList, TextHash, std::equal_to<>>;

// A template drawn uniformly from a non-empty list.
inline const std::shared_ptr<const eng::Prefab>& PickTemplate(const TemplateList& list) {
  return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace game
