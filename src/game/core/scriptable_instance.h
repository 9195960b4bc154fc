// ScriptableInstance: the one component per scene that hands out the scene's configuration
// assets. The designers fill scriptableMap; its order is the search order.
#pragma once

#include <memory>
#include <vector>

#include "game/core/component_singleton.h"
#include "game/core/scriptable_object.h"

namespace game {

class ScriptableInstance : public ComponentSingleton<ScriptableInstance> {
 public:
  std::vector<std::shared_ptr<ScriptableObject>> scriptableMap;

  // The first asset of the map that is a T (a subclass counts); null when there is none.
  template <class T>
  std::shared_ptr<T> GetScriptable() const {
    for (const auto& asset : scriptableMap)
      if (auto typed = std::dynamic_pointer_cast<T>(asset)) return typed;
    return nullptr;
  }

 protected:
  void AwakeSingleton() override;
};

}  // namespace game
