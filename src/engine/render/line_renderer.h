// LineRenderer: a polyline drawn as a ribbon that faces the camera, with a width and a colour
// that run from start to end along its length.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/render/renderer.h"

namespace eng {

class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(RendererKind::Line) { shadowCastingMode = ShadowCastingMode::Off; }

  bool useWorldSpace = true;  // false: points are in the object's own space
  bool loop = false;          // joins the last point to the first
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  int numCapVertices = 0;  // > 0: round ends made of that many extra vertices

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing adds points at the origin; shrinking drops points from the end.
  void SetPositionCount(int count);
  void SetPosition(int index, const Vec3& position);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& positions);
  const std::vector<Vec3>& positions() const { return positions_; }

  Bounds bounds() const override;

 protected:
  void AppendGeometry(DrawList& list, const DrawItem& item) const override;

 private:
  Vec3 WorldPoint(size_t i) const;
  std::vector<Vec3> positions_;
};

}  // namespace eng
