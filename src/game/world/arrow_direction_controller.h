// ArrowDirectionController: the guiding line on the ground, from the avatar to the next thing a
// new player should walk to. It is a line of ten evenly spaced points at `YPos` above the ground
// plane, whatever the heights of its two ends, with an optional head at the far end turned along
// the line. TutorialObjectIndicatorController creates it, moves it and takes it away.
//
//   arrow->UpdateArrow(avatar->transform()->position(), target->transform()->position());
#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class LineRenderer;
class Transform;
}  // namespace eng

namespace game {

class ArrowDirectionController : public eng::Component {
 public:
  static constexpr int kPointCount = 10;

  // ---- designer values ----
  eng::Ref<eng::LineRenderer> LineRenderer;
  float YPos = 0.25f;
  // A second, wider band drawn under the line along the same points (optional).
  eng::Ref<eng::LineRenderer> Outline;
  // Sits on the last point, facing away from the avatar (optional).
  eng::Ref<eng::Transform> Head;

  // Puts the pointer at (from x, YPos, from z) and the line from there to (to x, YPos, to z).
  void UpdateArrow(const eng::Vec3& fromPos, const eng::Vec3& toPos);
  // points.size() points at the fractions i / (size - 1) from start to end, both ends included
  // (a single point is the start). Writes into the caller's buffer: nothing is allocated.
  static void GenerateInterpolatedPoints(const eng::Vec3& start, const eng::Vec3& end, std::span<eng::Vec3> points);
  // Destroys the pointer's object.
  void Cleanup();

  void Awake() override;
};

}  // namespace game
