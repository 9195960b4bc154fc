/*
 * Changes an id only in play mode, and draws random candidates for new ids until one is free.
 */
#include "game/core/unique_id.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace game {

eng::Rng UniqueID::random;

void UniqueID::SetSpecificID(uint32_t id) {
  if (!eng::Application::isPlaying) {
    eng::Log::Warning("Only use in play mode!", this);
    return;
  }
  _id = id;
}

uint32_t UniqueID::RandomUInt() {
  uint32_t a = static_cast<uint32_t>(random.Range(0, 1 << 30));
  uint32_t b = static_cast<uint32_t>(random.Range(0, 4));
  // The shift clears the two low bits for b: a = 5 and b = 3 give 20 | 3 = 23.
  return (a << 2) | b;
}

uint32_t UniqueID::GetFreeID() {
  uint32_t id = RandomUInt();
  while (id == 0 || usedIDs.count(id) != 0) id = RandomUInt();
  return id;
}

}  // namespace game
