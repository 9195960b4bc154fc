// Configuration assets: plain objects holding designer values, shared by the scenes that list
// them in their ScriptableInstance. They outlive scenes; scenes hold them through shared_ptr.
#pragma once

#include <string>

namespace game {

class ScriptableObject {
 public:
  virtual ~ScriptableObject() = default;
  std::string name;
};

// Assets that build lookup caches when a scene's ScriptableInstance sets itself up.
class IRequiresInitScriptable {
 public:
  virtual ~IRequiresInitScriptable() = default;
  virtual void Initialize() = 0;
};

}  // namespace game
