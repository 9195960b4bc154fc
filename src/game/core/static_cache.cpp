#include "game/core/static_cache.h"

#include <vector>

#include "engine/core/runtime.h"

namespace game::detail {

namespace {

class StaticCacheResetter final : public eng::EngineSystem {
 public:
  std::vector<void (*)()> resets;
  void OnWorldReset() override {
    for (size_t i = 0; i < resets.size(); ++i) resets[i]();
  }
};

StaticCacheResetter& Resetter() {
  static auto* resetter = [] {
    auto* r = new StaticCacheResetter();  // lives as long as the runtime, which is never destroyed
    eng::Runtime::Get().AddSystem(r);
    return r;
  }();
  return *resetter;
}

}  // namespace

void RegisterStaticCacheReset(void (*reset)()) { Resetter().resets.push_back(reset); }

}  // namespace game::detail
