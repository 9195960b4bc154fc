// VFXConfig: pooled effects by id. The template lists go into a cache shared by every VFXConfig
// (later entries of an id replace earlier ones; never emptied). Each asset keeps its own pool of
// the instances it has made: Spawn reuses the first instance of the id that still exists and is
// inactive (effects deactivate themselves when they finish), and makes a new one otherwise.
// Instances belong to the scene they were made in; after that scene unloads their entries are
// dead and are swept out, one id at a time, every 100 spawns.
//
//   if (VFXConfig* vfx = VFXConfig::Instance()) vfx->Spawn("heal", hero->transform()->position());
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/core/scriptable_object.h"
#include "game/core/static_scriptable.h"
#include "game/data/ordered_map.h"

namespace game {

class ConfigReader;

struct VFXMap {
  std::string id;
  std::vector<std::shared_ptr<const eng::Prefab>> prefabs;
};

class VFXConfig : public StaticScriptable<VFXConfig>, public IRequiresInitScriptable {
 public:
  // Spawns between sweeps of the dead pool entries.
  static constexpr int32_t kSweepEvery = 100;

  std::vector<VFXMap> map;
  std::unordered_map<std::string, std::vector<eng::Ref<eng::GameObject>>, TextHash, std::equal_to<>> pool;
  int32_t count = 0;

  void Initialize() override;

  // An active instance of the effect at the position (a new one has no rotation). Null, with an
  // error logged, when the id has no templates: every id the code names must be registered.
  eng::GameObject* Spawn(std::string_view id, const eng::Vec3& position);

  // Whether the shared cache holds templates for the id.
  static bool HasEffect(std::string_view id);

  // Reads "map": [{ "id": ..., "prefabs": [template ids] }]. Throws ConfigError.
  void Read(ConfigReader& reader);
};

}  // namespace game
