// Scenes that open with the camera presenting things (a land grown over stranded workers at load):
// step through the presentations, or start as a player who has seen them.
#pragma once

#include <string>

#include "common/engine_fixture.h"
#include "content/scenes/island_stranded_workers.h"
#include "game/core/database.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/circle_inclusion_highlight_controller.h"

namespace testing_support {

inline void StepThroughPresentations(int maxFrames = 60 * 40) {
  for (int i = 0; i < maxFrames; ++i) {
    const game::CameraHighlightController* highlights = game::CameraHighlightController::Instance();
    if (!highlights || (!highlights->IsAnimating() && highlights->QueuedCount() == 0)) break;
    eng::Runtime::Get().Frame(1.0 / 60.0);
  }
  // The camera glides back to the avatar.
  const double end = eng::Time::time + 2.0;
  while (eng::Time::time < end) eng::Runtime::Get().Frame(1.0 / 60.0);
}

// A player who met the island's stranded workers on an earlier visit: a land grown over them
// presents nothing at load.
inline void MarkStrandedWorkersMet() {
  for (int i = 0; i < content::island::kStrandedCount; ++i) {
    const uint32_t id = content::island::kFirstStrandedId + static_cast<uint32_t>(i);
    game::Database::Instance().SetData(std::string(game::CircleInclusionHighlightController::kIncludedPrefix) +
                                           game::CircleInclusionHighlightController::NameFor(id) + " (UniqueID)",
                                       true, true);
  }
}

}  // namespace testing_support
