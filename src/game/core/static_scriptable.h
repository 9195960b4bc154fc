// StaticScriptable<T>: static access to the configuration asset of type T that the current
// scene's ScriptableInstance lists. Assets derive from it:
//
//   class GameConfig : public StaticScriptable<GameConfig> { public: float StartAdFreeGameplayTime = 300; };
//   if (const GameConfig* config = GameConfig::Instance()) ...
//
// The cache lives from the first successful lookup until the next scene unload, so the next
// scene's ScriptableInstance serves the next lookup. Null when the scene has no
// ScriptableInstance or its map holds no T.
#pragma once

#include <memory>

#include "engine/core/runtime.h"
#include "game/core/scriptable_instance.h"
#include "game/core/scriptable_object.h"
#include "game/core/static_cache.h"

namespace game {

template <class T>
class StaticScriptable : public ScriptableObject {
 public:
  static T* Instance() {
    if (!instance_) {
      if (ScriptableInstance* holder = ScriptableInstance::Instance()) {
        instance_ = holder->GetScriptable<T>();
        Subscribe();
      }
    }
    return instance_.get();
  }

 private:
  static void Subscribe() {
    // One subscription however many lookups miss before the unload.
    if (subscribed_) return;
    subscribed_ = true;
    token_ = eng::Runtime::Get().sceneUnloaded.Add([](const eng::Scene&) { CleanupInstanceCache(); });
    if (!resetRegistered_) {
      resetRegistered_ = true;
      detail::RegisterStaticCacheReset(&ForgetAfterWorldReset);
    }
  }
  static void CleanupInstanceCache() {
    eng::Runtime::Get().sceneUnloaded.Remove(token_);
    subscribed_ = false;
    instance_.reset();
  }
  static void ForgetAfterWorldReset() {
    subscribed_ = false;
    instance_.reset();
  }

  inline static std::shared_ptr<T> instance_;
  inline static bool subscribed_ = false;
  inline static bool resetRegistered_ = false;
  inline static eng::ListenerToken token_ = 0;
};

}  // namespace game
