#include "game/world/global_inventory.h"

namespace game {

namespace {
GlobalInventory::Provider provider_ = nullptr;
}

GlobalInventory* GlobalInventory::Get() { return provider_ ? provider_() : nullptr; }

void GlobalInventory::SetProvider(Provider provider) { provider_ = provider; }

}  // namespace game
