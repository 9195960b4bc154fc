// RectTransform: the transform of a UI element, a rectangle placed against its parent's rect.
//
// Layout model: the element's size is parentSize * (anchorMax - anchorMin) + sizeDelta, and its
// pivot sits at anchoredPosition from the anchor reference point (the point between the anchors,
// weighted by the pivot) inside the parent's rect. Local positions, sizes and rects are in
// layout units; under a root Canvas the world position is in screen pixels (origin at the
// bottom left), because the canvas itself sits at the screen centre scaled by its scale factor.
//
// anchoredPosition is the element's placement; localPosition is kept in step with it. Writing
// localPosition directly (tweens do) moves the element and is read back as a new
// anchoredPosition, so both forms stay usable. When the parent's rect changes (a new screen
// size, a resized panel) children keep their anchoredPosition and follow their anchors.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/core/transform.h"

namespace eng {

class Canvas;
class GraphicRaycaster;
class Graphic;
class CanvasGroup;
class RectMask2D;
class Selectable;
class Shadow;
class Outline;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform() = default;
  RectTransform(const RectTransform& other);  // layout values only; not the UI parts below
  ~RectTransform() override;
  std::unique_ptr<Transform> CloneLocal() const override { return std::make_unique<RectTransform>(*this); }

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);

  // Offsets of the lower-left and upper-right corners from their anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // Fills the parent: anchors at its corners, no offsets.
  void Stretch();
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rect in local layout units, relative to the pivot.
  Rect rect() const;
  // Corners in local units / in world space (screen pixels under a root canvas), in the order
  // bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vec3 (&out)[4]) const;
  void GetWorldCorners(Vec3 (&out)[4]) const;
  // Screen-space bounding box of the world corners.
  Rect screenRect() const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;
  // The screen point in this rect's local units (false when the rect has no area on screen).
  bool ScreenToLocal(Vec2 screenPoint, Vec2& local) const;

  // The nearest enabled canvas at or above this element, and the root of its canvas tree.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;

  // Brings this element (and, when stale, its ancestors) in line with the current layout. Every
  // query above does it; the UI pass does it for every element once a frame.
  void SyncLayout() const;
  // Marks every rect stale (screen size and canvas settings changes do it for you).
  static void InvalidateAllLayouts() { ++layoutEpoch_; }
  // Changes whenever some layout input changed (a screen resize included).
  static uint64_t LayoutEpoch() {
    CheckScreenSize();
    return layoutEpoch_;
  }

  // The UI components of this element, registered by them while they are awake.
  // Engine-internal: read by the UI pass so it does not search components every frame.
  struct Parts {
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    Selectable* selectable = nullptr;
    Shadow* shadow = nullptr;
    Outline* outline = nullptr;
  };
  Parts& parts() { return parts_; }
  const Parts& parts() const { return parts_; }

 protected:
  void OnParentChanged(bool worldPositionStays) override;

 private:
  void Recompute();
  void RefreshSubtree();
  RectTransform* parentRect() const;
  static void CheckScreenSize();

  Vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f}, sizeDelta_{100.0f, 100.0f};
  Vec2 anchored_{0.0f};
  // Layout state: the size and anchor reference point last applied, and the localPosition we
  // wrote (a different value means someone moved the element directly).
  Vec2 size_{100.0f, 100.0f};
  Vec2 appliedRef_{0.0f};
  Vec2 appliedLocal_{0.0f};
  uint64_t syncedEpoch_ = 0;
  bool keepPlace_ = false;  // re-parented keeping its place: read anchoredPosition from localPosition
  bool driven_ = false;  // a root canvas: placed and sized by the screen
  Parts parts_;

  static uint64_t layoutEpoch_;
  static int seenScreenWidth_, seenScreenHeight_;
};

// The RectTransform of a component's object, or null for a plain transform.
RectTransform* RectOf(const Component* c);

}  // namespace eng
