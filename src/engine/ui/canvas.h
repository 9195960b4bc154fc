// Canvas: the root of a screen-space UI tree, and GraphicRaycaster, which makes a canvas's
// graphics visible to pointer raycasts.
//
// A root canvas covers the whole screen. Its scale factor k turns layout units into screen
// pixels (layout units x k = pixels), computed from a reference resolution of 1080 x 1920:
//   Expand (the default): k = min(width / 1080, height / 1920). The whole reference area always
//     fits on screen and the layout only ever gains room along one axis, so a screen laid out
//     for a 9:16 phone never clips on a tall phone, a tablet or a desktop window.
//   Shrink: k = max(...), the reference area covers the screen (one axis overflows).
//   MatchWidthOrHeight: blends the two axes in log space by matchWidthOrHeight (0 = width).
// A canvas under another canvas is nested: it lays out like any element and draws at its
// sibling position, unless overrideSorting gives it its own place in the sortingOrder.
// Graphics belong to their nearest canvas and are raycast only if that canvas has an enabled
// GraphicRaycaster.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class RectTransform;

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.0f;
  // Sorting between root canvases and overriding nested ones: higher draws on top.
  int sortingOrder = 0;
  bool overrideSorting = false;
  // Stored for content that sets it; drawing does not snap to pixels.
  bool pixelPerfect = false;

  // Screen pixels per layout unit for this canvas tree.
  float scaleFactor() const;
  static float ScaleFactorFor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match);

  // No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  RectTransform* rectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Places a root canvas's rect over the screen (called by its RectTransform's layout).
  void Drive(RectTransform& rect, Vec2& size) const;
};

class GraphicRaycaster : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace eng
