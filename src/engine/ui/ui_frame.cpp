/*
 * Flattens the canvas trees into one node array and answers point queries against it. Build sorts
 * the root canvases and walks each depth first, parents before children, passing matrix, opacity,
 * clip and raycast state down by value. Nested canvases with their own sorting are parked during a
 * walk and walked afterwards as separate layers. Layers are index ranges into the node array, so
 * only they are sorted at the end. Queries read the last Build's result and go stale if the UI
 * changes after it.
 */
#include "engine/ui/ui_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

// Rects that don't overlap give zero width or height rather than a negative size: x ranges 0 to 10
// and 20 to 30 give x 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Takes the axis-aligned box around the four transformed corners, so a rotated mask clips to its
// bounding box: a 100 by 100 square turned 45 degrees clips to about 141 by 141.
Rect ScreenBounds(const UiNode& n) {
  Vec2 p[4] = {n.ToScreen(n.local.min()), n.ToScreen(Vec2(n.local.xMin(), n.local.yMax())), n.ToScreen(n.local.max()),
               n.ToScreen(Vec2(n.local.xMax(), n.local.yMin()))};
  Vec2 lo = p[0], hi = p[0];
  for (const Vec2& q : p) {
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Insertion sort: stable, allocation-free, and the lists are a handful long.
template <class T, class Less>
void StableSmallSort(std::vector<T>& v, Less less) {
  for (size_t i = 1; i < v.size(); ++i) {
    T item = v[i];
    size_t j = i;
    while (j > 0 && less(item, v[j - 1])) {
      v[j] = v[j - 1];
      --j;
    }
    v[j] = item;
  }
}

}  // namespace

UiFrame& UiFrame::Get() {
  static UiFrame frame;
  return frame;
}

void UiFrame::Build() {
  nodes_.clear();
  layers_.clear();
  clips_.clear();
  pending_.clear();
  roots_.clear();
  for (Canvas* c : UiSystem::Get().canvases())
    if (c->isActiveAndEnabled() && c->rectTransform() && c->isRootCanvas()) roots_.push_back(c);
  StableSmallSort(roots_, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  for (Canvas* c : roots_) {
    RectTransform* rt = c->rectTransform();
    Inherited root;
    // Starts from the parent's matrix because Walk multiplies in the canvas's own local matrix.
    root.world = rt->parent() ? rt->parent()->localToWorldMatrix() : Mat4(1.0f);
    layers_.push_back(Layer{c, c->sortingOrder, static_cast<int>(nodes_.size()), 0});
    size_t layer = layers_.size() - 1;
    Walk(rt, root, true);
    layers_[layer].end = static_cast<int>(nodes_.size());
  }
  // Nested canvases that sort on their own, found during the walks (which may find more).
  for (size_t i = 0; i < pending_.size(); ++i) {
    // Copied, not referenced: Walk may append to pending_ and reallocate it while this entry's
    // state is in use.
    Pending p = pending_[i];
    Canvas* c = p.rect->parts().canvas;
    layers_.push_back(Layer{c, c->sortingOrder, static_cast<int>(nodes_.size()), 0});
    size_t layer = layers_.size() - 1;
    Walk(p.rect, p.state, true);
    layers_[layer].end = static_cast<int>(nodes_.size());
  }
  StableSmallSort(layers_, [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
}

void UiFrame::Walk(RectTransform* rt, const Inherited& parent, bool isLayerRoot) {
  RectTransform::Parts& parts = rt->parts();
  if (Canvas* c = parts.canvas) {
    if (!c->enabled()) return;  // a disabled canvas hides its tree
    if (!isLayerRoot && c->overrideSorting) {
      // Parked with the parent's state, so opacity, group flags and clipping from above still
      // apply when it is walked later.
      pending_.push_back(Pending{rt, parent});
      return;
    }
  }
  // Layout is synced before localMatrix() and rect() are read, and parents are synced before their
  // children.
  rt->SyncLayout();
  Inherited state = parent;
  state.world = parent.world * rt->localMatrix();
  // Replaces the inherited flag, so a nested canvas without an enabled raycaster takes its subtree
  // out of raycasts.
  if (parts.canvas) state.raycaster = parts.raycaster && parts.raycaster->enabled();
  if (CanvasGroup* g = parts.group; g && g->enabled()) {
    float a = std::clamp(g->alpha, 0.0f, 1.0f);
    // A group at 0.5 inside another at 0.5 gives 0.25, or 0.5 if it ignores its parent groups.
    state.alpha = g->ignoreParentGroups ? a : state.alpha * a;
    state.blocksRaycasts = g->ignoreParentGroups ? g->blocksRaycasts : state.blocksRaycasts && g->blocksRaycasts;
    state.interactable = g->ignoreParentGroups ? g->interactable : state.interactable && g->interactable;
  }

  UiNode n;
  n.rect = rt;
  n.local = rt->rect();
  n.origin = Vec2(state.world[3]);
  n.axisX = Vec2(state.world[0]);
  n.axisY = Vec2(state.world[1]);
  // The square root of the area scale, so uneven axes are averaged: scales of 2 and 8 give 4.
  n.pixelScale = std::sqrt(std::fabs(n.axisX.x * n.axisY.y - n.axisX.y * n.axisY.x));
  n.alpha = state.alpha;
  // Uses the parent's clip: a mask limits its descendants, not its own graphic.
  n.clip = parent.clip;
  n.raycastable = state.raycaster && state.blocksRaycasts;
  n.interactable = state.interactable;
  Graphic* g = parts.graphic;
  n.graphic = g && g->enabled() && !g->IsMarkedForDestroy() ? g : nullptr;
  nodes_.push_back(n);

  if (RectMask2D* m = parts.mask; m && m->enabled()) {
    Rect r = ScreenBounds(n);
    // Each clip is already cut by the masks above it, so one index per node is enough.
    if (state.clip >= 0) r = Intersect(clips_[static_cast<size_t>(state.clip)], r);
    clips_.push_back(r);
    state.clip = static_cast<int>(clips_.size()) - 1;
  }
  for (int i = 0; i < rt->childCount(); ++i) {
    Transform* child = rt->GetChild(i);
    if (!child->gameObject()->activeInHierarchy()) continue;
    if (auto* crt = dynamic_cast<RectTransform*>(child)) Walk(crt, state, false);
  }
}

bool UiFrame::Hits(const UiNode& n, Vec2 p) const {
  if (!n.graphic || !n.graphic->raycastTarget || !n.raycastable) return false;
  if (n.clip >= 0 && !clips_[static_cast<size_t>(n.clip)].Contains(p)) return false;
  float det = n.axisX.x * n.axisY.y - n.axisX.y * n.axisY.x;
  // An element scaled to nothing has no inverse transform and can't be hit.
  if (std::fabs(det) < 1e-12f) return false;
  Vec2 d = p - n.origin;
  // Inverts ToScreen. With origin (10, 10) and both axes of length 2, screen point (30, 14) gives
  // local (10, 2).
  Vec2 local((d.x * n.axisY.y - d.y * n.axisY.x) / det, (n.axisX.x * d.y - n.axisX.y * d.x) / det);
  return n.local.Contains(local);
}

template <class Visit>
void UiFrame::VisitHits(Vec2 p, Visit visit) const {
  int depth = static_cast<int>(nodes_.size());
  for (size_t l = layers_.size(); l-- > 0;) {
    const Layer& layer = layers_[l];
    for (int i = layer.end; i-- > layer.first;) {
      // Counts misses too, so depth is the node's place in the overall draw order, which differs
      // from its index once layers are reordered. With five nodes the top-most has depth 4.
      --depth;
      const UiNode& n = nodes_[static_cast<size_t>(i)];
      if (Hits(n, p) && !visit(RaycastResult{n.rect->gameObject(), n.graphic, depth, layer.sortingOrder, p})) return;
    }
  }
}

bool UiFrame::RaycastTop(Vec2 p, RaycastResult& out) const {
  out = RaycastResult{};
  VisitHits(p, [&out](const RaycastResult& hit) {
    out = hit;
    return false;  // the first is the top-most
  });
  return out.isValid();
}

void UiFrame::RaycastAll(Vec2 p, std::vector<RaycastResult>& out) const {
  VisitHits(p, [&out](const RaycastResult& hit) {
    out.push_back(hit);
    return true;
  });
}

}  // namespace eng
