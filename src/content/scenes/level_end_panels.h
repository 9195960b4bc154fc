// The full-screen panels of a combat level: the skill choice between waves, the wave-cleared and
// level-complete overlays, and the victory and defeat screens with their reward templates
// ("coin_reward", "card_reward"). Laid out for a phone held upright.
#pragma once

#include <cstddef>

namespace eng {
class Transform;
}

namespace game {
struct DataCheckReport;
}

namespace content {

// Designer values the data check holds the configuration against.
namespace level_end {
inline constexpr size_t kSkillCards = 3;
inline constexpr int kStarSlots = 3;
inline constexpr float kOverlayTime = 1.2f;
inline constexpr float kOverlayDelay = 0.0f;
// The victory screen waits for the level-complete overlay; the defeat screen lets the fall show.
inline constexpr float kVictoryDelay = 1.3f;
inline constexpr float kDefeatDelay = 1.0f;
// Once shown, the victory and defeat screens ignore presses this long: the finger still tracing
// or tapping at the battle must not press the button that appeared under it.
inline constexpr float kEndScreenPressGuard = 0.5f;
}  // namespace level_end

// Adds them all under the scene's `canvas`, in front of what it already holds.
void AddLevelEndPanels(eng::Transform* canvas);

// `--check-data`: the overlays close after they open, and the configuration can fill the cards.
void CheckLevelEndPanels(game::DataCheckReport& report);

}  // namespace content
