/*
 * Runs the base class's set-up first, then initializes, in map order, the assets that implement
 * IRequiresInitScriptable.
 */
#include "game/core/scriptable_instance.h"

namespace game {

void ScriptableInstance::AwakeSingleton() {
  ComponentSingleton::AwakeSingleton();
  for (const auto& asset : scriptableMap)
    if (auto* needsInit = dynamic_cast<IRequiresInitScriptable*>(asset.get())) needsInit->Initialize();
}

}  // namespace game
