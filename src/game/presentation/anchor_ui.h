// AnchorUI: keeps one UI rectangle on a point of another, given as a fraction of that one's
// size (AnchorPivot (1, 1) is its top-right corner when its pivot is at the bottom left).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

namespace game {

class AnchorUI : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> AnchorTo;
  eng::Ref<eng::RectTransform> AnchorFor;
  eng::Vec2 AnchorPivot{0.0f};

  // The canvas tagged "Canvas", shared by every AnchorUI and looked up again after a scene change.
  static eng::Canvas* Canvas();

  void Awake() override;
  void LateUpdate() override;

 private:
  inline static eng::Ref<eng::Canvas> canvas_;
};

}  // namespace game
