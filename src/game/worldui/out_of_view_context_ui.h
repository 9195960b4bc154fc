// OutOfViewContextUI: a panel that, while its object is off screen, shows an arrow at the edge
// of the view pointing towards it. The panel itself hides while the camera presents something.
#pragma once

#include "engine/core/ref.h"
#include "game/worldui/context_ui.h"

namespace eng {
class CanvasGroup;
}

namespace game {

class OutOfViewContextUI : public ContextUI {
 public:
  static constexpr float kIndicatorMagnitude = 0.35f;

  eng::Ref<eng::GameObject> OutOfIndicatorPos;  // the edge indicator
  eng::Ref<eng::GameObject> OutOfIndicatorRot;  // its part that turns towards the object
  eng::Ref<eng::CanvasGroup> FadeOutCanvas;     // may be empty

  void Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) override;
  void UpdateContextUI() override;

  // False without an object; otherwise true unless the camera is presenting something.
  virtual bool ShowContainer() const;
  // Places the indicator on a circle of `magnitude` (in viewport units, with a fixed depth
  // component) around the view centre, in the object's direction, while the object is off screen.
  virtual void UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude);
};

}  // namespace game
