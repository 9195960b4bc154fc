#include "game/world/arrow_direction_controller.h"

#include <algorithm>
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"

namespace game {

void ArrowDirectionController::Awake() {
  if (!LineRenderer) LineRenderer = GetComponent<eng::LineRenderer>();
  for (eng::LineRenderer* line : {LineRenderer.Get(), Outline.Get()})
    if (line) line->SetPositionCount(kPointCount);
}

void ArrowDirectionController::GenerateInterpolatedPoints(const eng::Vec3& start, const eng::Vec3& end,
                                                          std::span<eng::Vec3> points) {
  const size_t count = points.size();
  if (count == 0) return;
  if (count == 1) {
    points[0] = start;
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    const float t = std::clamp(static_cast<float>(i) / static_cast<float>(count - 1), 0.0f, 1.0f);
    points[i] = start + (end - start) * t;
  }
}

void ArrowDirectionController::UpdateArrow(const eng::Vec3& fromPos, const eng::Vec3& toPos) {
  const eng::Vec3 from(fromPos.x, YPos, fromPos.z);
  const eng::Vec3 to(toPos.x, YPos, toPos.z);
  transform()->SetPosition(from);
  std::array<eng::Vec3, kPointCount> points;
  GenerateInterpolatedPoints(from, to, points);
  for (eng::LineRenderer* line : {LineRenderer.Get(), Outline.Get()}) {
    if (!line) continue;
    if (line->positionCount() != kPointCount) line->SetPositionCount(kPointCount);
    for (int i = 0; i < kPointCount; ++i) line->SetPosition(i, points[static_cast<size_t>(i)]);
  }
  if (eng::Transform* head = Head.Get()) {
    head->SetPosition(to);
    const eng::Vec3 d = to - from;  // flat already: both ends at YPos
    if (d.x * d.x + d.z * d.z > 1e-6f) head->SetRotation(eng::LookRotation(d));
  }
}

void ArrowDirectionController::Cleanup() { eng::Destroy(gameObject()); }

}  // namespace game
