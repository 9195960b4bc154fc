#include "game/world/highlightable_object.h"

#include "engine/core/transform.h"
#include "engine/platform/haptics.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/data/vfx_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/utils.h"

namespace game {

void HighlightableObject::Awake() {
  GameConfig = GameConfig::Instance();
  VFXConfig = VFXConfig::Instance();
  PrefabMap = PrefabConfig::Instance();
  AudioController = AudioController::Instance();
}

void HighlightableObject::TriggerHighlightAction() {
  if (!HighlightAction) return;
  // Cleared before it runs: the action may queue the object again.
  auto action = std::move(HighlightAction);
  HighlightAction = nullptr;
  action(this);
}

void HighlightableObject::Highlight() {
  if (Utils::IsVisible(transform()->position())) eng::Haptics::Pulse(eng::HapticPulse::Medium);
}

}  // namespace game
