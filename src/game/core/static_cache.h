// Static caches that must forget what they hold when the engine world is wiped (Runtime::Reset,
// used by tests), since a wipe also clears every scene-unloaded subscription without raising it.
#pragma once

namespace game::detail {

// Registers `reset` once per call; it runs at every world reset from then on.
void RegisterStaticCacheReset(void (*reset)());

}  // namespace game::detail
