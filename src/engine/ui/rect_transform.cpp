/*
 * Turns anchors, pivot, size delta and anchored position into size_ and localPosition, and answers
 * rect, corner and hit queries from them. Results are cached per object and stamped with the
 * shared layoutEpoch_; bumping it makes every rect stale, and SyncLayout recomputes a stale one,
 * parent first. Setters that change size, anchors or pivot sync, bump the epoch and refresh the
 * subtree. localPosition may also be written directly: appliedLocal_ and appliedRef_ record what
 * was last applied, so such a write can be folded back into anchored_.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"

namespace eng {

uint64_t RectTransform::layoutEpoch_ = 1;
int RectTransform::seenScreenWidth_ = 0;
int RectTransform::seenScreenHeight_ = 0;

RectTransform* RectOf(const Component* c) {
  return c && c->gameObject() ? dynamic_cast<RectTransform*>(c->transform()) : nullptr;
}

// parts_ and the sync state are not copied, so the copy does not point at the components of the
// original.
RectTransform::RectTransform(const RectTransform& o)
    : Transform(o),
      anchorMin_(o.anchorMin_),
      anchorMax_(o.anchorMax_),
      pivot_(o.pivot_),
      sizeDelta_(o.sizeDelta_),
      anchored_(o.anchored_),
      size_(o.size_),
      appliedRef_(o.appliedRef_),
      appliedLocal_(o.appliedLocal_) {}

RectTransform::~RectTransform() = default;

void RectTransform::CheckScreenSize() {
  if (Screen::width != seenScreenWidth_ || Screen::height != seenScreenHeight_) {
    seenScreenWidth_ = Screen::width;
    seenScreenHeight_ = Screen::height;
    ++layoutEpoch_;
  }
}

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

void RectTransform::SyncLayout() const {
  // Before the epoch test, so that a resize is noticed by whichever rect is asked first.
  CheckScreenSize();
  auto* self = const_cast<RectTransform*>(this);  // layout state is a cache of the fields
  if (syncedEpoch_ != layoutEpoch_) {
    self->Recompute();
    return;
  }
  if (driven_) return;
  Vec2 local(localPosition.x, localPosition.y);
  // Someone wrote localPosition since the last sync; the anchored position follows it.
  if (local != appliedLocal_) {
    self->anchored_ = local - appliedRef_;
    self->appliedLocal_ = local;
  }
}

// Brings the parent up to date first, as size and reference point derive from its size and pivot.
void RectTransform::Recompute() {
  RectTransform* p = parentRect();
  if (p) p->SyncLayout();
  Canvas* own = parts_.canvas;
  driven_ = own && own->isActiveAndEnabled() && own->isRootCanvas();
  if (driven_) {
    own->Drive(*this, size_);
    pivot_ = Vec2(0.5f);
    // With a zero reference, anchored_ simply equals localPosition.
    appliedRef_ = Vec2(0.0f);
    appliedLocal_ = Vec2(localPosition.x, localPosition.y);
    anchored_ = appliedLocal_;
  } else {
    Rect pr = p ? Rect{-p->pivot_.x * p->size_.x, -p->pivot_.y * p->size_.y, p->size_.x, p->size_.y} : Rect{};
    // Parent 200 wide with pivot 0.5, anchors 0.25 to 0.75, sizeDelta 20, own pivot 0: the size is
    // 200 * 0.5 + 20 = 120 and the reference is -100 + 200 * 0.25 = -50. An anchored x of 10 then
    // gives localPosition.x = -40.
    size_ = pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    Vec2 ref = pr.min() + pr.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    Vec2 local(localPosition.x, localPosition.y);
    // Re-parented keeping its place: localPosition is already relative to the new parent.
    // Otherwise a direct write since the last sync moved the element against the old layout.
    if (keepPlace_) anchored_ = local - ref;
    else if (local != appliedLocal_) anchored_ = local - appliedRef_;
    appliedRef_ = ref;
    localPosition.x = ref.x + anchored_.x;
    localPosition.y = ref.y + anchored_.y;
    appliedLocal_ = Vec2(localPosition.x, localPosition.y);
  }
  keepPlace_ = false;
  syncedEpoch_ = layoutEpoch_;
}

// Updates localPosition of the descendants at once. A child with a plain Transform ends the walk
// there; rects below it catch up through SyncLayout.
void RectTransform::RefreshSubtree() {
  CheckScreenSize();
  Recompute();
  for (int i = 0; i < childCount(); ++i)
    if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) c->RefreshSubtree();
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
  keepPlace_ = worldPositionStays;
  ++layoutEpoch_;
  RefreshSubtree();
}

Vec2 RectTransform::anchoredPosition() const {
  SyncLayout();
  return anchored_;
}

void RectTransform::SetAnchorMin(Vec2 v) {
  SyncLayout();
  // Anchored position and sizeDelta_ stay, so the size can change: in a parent 200 wide, going
  // from anchors 0..1 to 0.5..1 with sizeDelta 0 takes the width from 200 to 100.
  anchorMin_ = v;
  ++layoutEpoch_;
  RefreshSubtree();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  SyncLayout();
  anchorMax_ = v;
  ++layoutEpoch_;
  RefreshSubtree();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  SyncLayout();
  anchorMin_ = min;
  anchorMax_ = max;
  ++layoutEpoch_;
  RefreshSubtree();
}

void RectTransform::SetPivot(Vec2 v) {
  SyncLayout();
  pivot_ = v;
  ++layoutEpoch_;
  RefreshSubtree();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  SyncLayout();
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  ++layoutEpoch_;
  RefreshSubtree();
}

// Needs no new epoch, since neither this size nor the children's layout depends on the position.
// The sync matters: appliedRef_ must match the current anchors.
void RectTransform::SetAnchoredPosition(Vec2 v) {
  SyncLayout();
  anchored_ = v;
  // The canvas sets this position, so localPosition is left alone.
  if (driven_) return;
  localPosition.x = appliedRef_.x + v.x;
  localPosition.y = appliedRef_.y + v.y;
  appliedLocal_ = Vec2(localPosition.x, localPosition.y);
}

// How far the lower left corner lies from the lower left anchor; offsetMax is the same for the
// upper right.
Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 offset = v - offsetMin();
  Vec2 pos = anchored_;
  sizeDelta_ -= offset;
  ++layoutEpoch_;
  // Moves the position so that the opposite corner stays. Width 100, pivot 0.5, position 0:
  // offsetMin from -50 to -30 gives width 80 and position 10, and offsetMax is still 50.
  SetAnchoredPosition(pos + offset * (Vec2(1.0f) - pivot_));
  RefreshSubtree();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  Vec2 pos = anchored_;
  sizeDelta_ += offset;
  ++layoutEpoch_;
  SetAnchoredPosition(pos + offset * pivot_);
  RefreshSubtree();
}

void RectTransform::Stretch() {
  SyncLayout();
  anchorMin_ = Vec2(0.0f);
  anchorMax_ = Vec2(1.0f);
  sizeDelta_ = Vec2(0.0f);
  anchored_ = Vec2(0.0f);
  // Marks localPosition as applied, or Recompute could take a difference for a direct write and
  // replace the zero just set.
  appliedLocal_ = Vec2(localPosition.x, localPosition.y);
  ++layoutEpoch_;
  RefreshSubtree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  SyncLayout();
  int i = axis == Axis::Horizontal ? 0 : 1;
  RectTransform* p = parentRect();
  float parentSize = p ? p->size_[i] : 0.0f;
  Vec2 d = sizeDelta_;
  // Inverts the size formula of Recompute: for 150 in a parent of 200 with anchors 0.25 to 0.75,
  // the delta is 150 - 100 = 50.
  d[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  SyncLayout();
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  ++layoutEpoch_;
  RefreshSubtree();
  Vec2 pos = anchored_;
  // Places the pivot, inwards from the edge: inset 10, size 100 and pivot 0.5 give 60 from the
  // left or bottom and -60 from the right or top.
  pos[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  SetAnchoredPosition(pos);
}

Rect RectTransform::rect() const {
  SyncLayout();
  return Rect{-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

void RectTransform::GetLocalCorners(Vec3 (&out)[4]) const {
  Rect r = rect();
  out[0] = Vec3(r.xMin(), r.yMin(), 0.0f);
  out[1] = Vec3(r.xMin(), r.yMax(), 0.0f);
  out[2] = Vec3(r.xMax(), r.yMax(), 0.0f);
  out[3] = Vec3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(Vec3 (&out)[4]) const {
  GetLocalCorners(out);
  Mat4 m = localToWorldMatrix();
  for (Vec3& c : out) c = Vec3(m * Vec4(c, 1.0f));
}

// The bounding box of all four corners, so a rotated element gives a box larger than itself.
Rect RectTransform::screenRect() const {
  Vec3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenToLocal(Vec2 screenPoint, Vec2& local) const {
  SyncLayout();
  Mat4 m = localToWorldMatrix();
  // The UI is drawn flat (orthographically along z), so only the x and y columns matter.
  Vec2 o(m[3]), ax(m[0]), ay(m[1]);
  float det = ax.x * ay.y - ax.y * ay.x;
  // The axes are parallel or zero, as with a zero scale, so no inverse exists and `local` stays
  // untouched.
  if (std::fabs(det) < 1e-12f) return false;
  Vec2 d = screenPoint - o;
  // Solves d = local.x * ax + local.y * ay. Scale 2, origin (100, 50) and point (110, 60) give (5,
  // 5).
  local = Vec2((d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  Vec2 local;
  return ScreenToLocal(screenPoint, local) && rect().Contains(local);
}

// The nearest active canvas, starting with this object's own; disabled ones are passed over.
Canvas* RectTransform::canvas() const {
  for (const Transform* t = this; t; t = t->parent()) {
    auto* r = dynamic_cast<const RectTransform*>(t);
    if (r && r->parts_.canvas && r->parts_.canvas->isActiveAndEnabled()) return r->parts_.canvas;
  }
  return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = this; t; t = t->parent()) {
    auto* r = dynamic_cast<const RectTransform*>(t);
    // Goes on to the top, so the outermost active canvas wins.
    if (r && r->parts_.canvas && r->parts_.canvas->isActiveAndEnabled()) found = r->parts_.canvas;
  }
  return found;
}

}  // namespace eng
