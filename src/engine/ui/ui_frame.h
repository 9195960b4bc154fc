// The UI pass: one walk over every enabled canvas tree that syncs the layout and flattens the
// visible elements, in draw order, with what raycasts and drawing need (screen placement,
// opacity, clipping, whether pointers can hit them). Raycasts walk it backwards (top-most
// first); the mesh builder walks it forwards. Its buffers are reused from frame to frame.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/ui/pointer_events.h"

namespace eng {

class Canvas;
class Graphic;
class RectTransform;

struct UiNode {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;  // enabled graphic of the element, if any
  // Screen placement: a local point (x, y) is at origin + axisX * x + axisY * y.
  Vec2 origin{0.0f}, axisX{1.0f, 0.0f}, axisY{0.0f, 1.0f};
  Rect local;                 // the element's rect in local units
  float alpha = 1.0f;         // product of the opacity groups above, each clamped to [0, 1]
  float pixelScale = 1.0f;    // screen pixels per local unit
  int clip = -1;              // index into clips(), -1 when not clipped
  bool raycastable = false;   // its canvas has a raycaster and no group above stops raycasts
  bool interactable = true;   // no opacity group above (or on it) forbids interaction
  Vec2 ToScreen(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
};

class UiFrame {
 public:
  struct Layer {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int first = 0, end = 0;  // node range
  };

  static UiFrame& Get();

  // Re-walks every canvas (cheap; call it whenever the UI may have changed).
  void Build();

  const std::vector<UiNode>& nodes() const { return nodes_; }
  const std::vector<Layer>& layers() const { return layers_; }  // in draw order
  const std::vector<Rect>& clips() const { return clips_; }

  // The top-most raycast target at a screen point.
  bool RaycastTop(Vec2 screenPoint, RaycastResult& out) const;
  // Every target at the point, top-most first (appended to `out`).
  void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const;

 private:
  struct Inherited {
    Mat4 world;
    float alpha = 1.0f;
    int clip = -1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool raycaster = false;
  };
  struct Pending {
    RectTransform* rect;
    Inherited state;
  };

  void Walk(RectTransform* rt, const Inherited& parent, bool isLayerRoot);
  bool Hits(const UiNode& n, Vec2 p) const;
  // Calls visit(hit) top-most first until it returns false.
  template <class Visit>
  void VisitHits(Vec2 p, Visit visit) const;

  std::vector<UiNode> nodes_;
  std::vector<Layer> layers_;
  std::vector<Rect> clips_;
  std::vector<Pending> pending_;
  std::vector<Canvas*> roots_;
};

}  // namespace eng
