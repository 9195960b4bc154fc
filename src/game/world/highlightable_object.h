// HighlightableObject: anything the camera can present to the player (buildings, workers,
// creature groups, the mounted avatar). It carries the presentation's settings and the hooks
// the presentation calls; derived components add their own reaction.
//
//   CameraHighlightController::Instance()->Highlight(building->gameObject(), 1.0f);
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace game {

class AudioController;
class GameConfig;
class PrefabConfig;
class VFXConfig;

class HighlightableObject : public eng::Component {
 public:
  // ---- designer values ----
  float CameraZoom = 15.0f;    // orthographic size while presented
  float ZoomDuration = 1.5f;   // hold on the object, divided by the presentation's speed factor
  std::string DialogId;        // played when the camera arrives; empty: none
  bool PunchScaleOnHighlight = true;

  const game::GameConfig* GameConfig = nullptr;
  const game::VFXConfig* VFXConfig = nullptr;
  const game::PrefabConfig* PrefabMap = nullptr;
  game::AudioController* AudioController = nullptr;
  // Run once when the camera arrives, then cleared.
  std::function<void(HighlightableObject*)> HighlightAction;

  void Awake() override;
  void SetHighlightAction(std::function<void(HighlightableObject*)> action) { HighlightAction = std::move(action); }
  virtual void HighLightStart() {}
  virtual void TriggerHighlightAction();
  // A medium haptic pulse when the object is on screen.
  virtual void Highlight();
  virtual void HighlightCompleted() {}
};

}  // namespace game
