// The physics debug view (`--physics-debug`): collider outlines drawn over the world, coloured by
// kind: static, dynamic, asleep, kinematic, trigger.
#pragma once

#include "engine/render/renderer.h"

namespace eng {

class PhysicsDebugView : public Renderer {
 public:
  PhysicsDebugView() : Renderer(RendererKind::Line) { shadowCastingMode = ShadowCastingMode::Off; }
  PhysicsDebugView(const PhysicsDebugView&) = default;

  float lineWidthPixels = 2.0f;

  Bounds bounds() const override;

 protected:
  void AppendGeometry(DrawList& list, const DrawItem& item) const override;
};

}  // namespace eng
