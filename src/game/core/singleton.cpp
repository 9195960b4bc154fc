#include "game/core/singleton.h"

#include <vector>

namespace game {

namespace {
std::vector<void (*)()>& Registered() {
  static auto* list = new std::vector<void (*)()>();
  return *list;
}
}  // namespace

void detail::RegisterSingletonForTesting(void (*destroy)()) { Registered().push_back(destroy); }

void DestroyAllSingletonsForTesting() {
  auto& list = Registered();
  // Destructors may create singletons again; take the list as it stands.
  std::vector<void (*)()> batch;
  batch.swap(list);
  for (auto it = batch.rbegin(); it != batch.rend(); ++it) (*it)();
}

}  // namespace game
