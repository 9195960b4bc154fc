// ContextUIConfig: the templates of world-attached panels by id, in a cache shared by every
// ContextUIConfig (later entries of an id replace earlier ones; never emptied).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "game/core/scriptable_object.h"
#include "game/core/static_scriptable.h"

namespace game {

class ConfigReader;

struct ContextUIMap {
  std::string id;
  std::shared_ptr<const eng::Prefab> ContextUi;
};

class ContextUIConfig : public StaticScriptable<ContextUIConfig>, public IRequiresInitScriptable {
 public:
  std::vector<std::shared_ptr<ContextUIMap>> map;

  void Initialize() override;

  // The entry, or null for an unknown id.
  static const ContextUIMap* GetContextUI(std::string_view id);

  // Reads "map": [{ "id": ..., "ContextUi": template id }]. Throws ConfigError.
  void Read(ConfigReader& reader);
};

}  // namespace game
