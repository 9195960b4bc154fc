#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace eng {

namespace {
// World poses are composed level by level (scale, rotate, translate) instead of as 4x4 matrix
// products and inverses: a deep muzzle read per frame per unit costs a few quaternion rotations.
Vec3 ToParentSpace(const Transform* t, const Vec3& p) { return t->localRotation * (t->localScale * p) + t->localPosition; }

// A zero scale flattens its axis; coming back, that axis maps to 0 instead of infinity.
Vec3 FromParentSpace(const Transform* t, const Vec3& p) {
  // Undoes ToParentSpace in reverse order: translation first, then rotation, and scale last.
  Vec3 q = glm::inverse(t->localRotation) * (p - t->localPosition);
  const Vec3& s = t->localScale;
  return Vec3(s.x != 0.0f ? q.x / s.x : 0.0f, s.y != 0.0f ? q.y / s.y : 0.0f, s.z != 0.0f ? q.z / s.z : 0.0f);
}

// From world space into the space of `t` (its children's parent space), root first.
Vec3 FromWorld(const Transform* t, const Vec3& world) {
  // The recursion reaches the root before it converts anything, because a world point has to enter
  // the outermost space first.
  return FromParentSpace(t, t->parent() ? FromWorld(t->parent(), world) : world);
}

// Applies the innermost transform first. With t at (1,0,0) under an unrotated root at (10,0,0)
// with scale 2, the origin becomes (1,0,0) and then (12,0,0).
Vec3 ToWorld(const Transform* t, Vec3 p) {
  for (; t; t = t->parent()) p = ToParentSpace(t, p);
  return p;
}
}  // namespace

Transform::Transform(const Transform& other)
    : Component(other), localPosition(other.localPosition), localRotation(other.localRotation), localScale(other.localScale) {}

Transform::~Transform() = default;

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// A transform counts as its own child here, which is how SetParent also refuses to parent a
// transform to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// The old parent's hook runs after the child has left its list but while parent_ still points to
// it. Local values are not adjusted, so the world pose may jump unless the caller restores it.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_->OnHierarchyChanged();
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    // Objects follow their parent's scene.
    // Depth first without a list of its own: reparenting happens every frame (carried stacks).
    Scene* scene = newParent->gameObject()->scene();
    auto follow = [scene](auto& self, Transform* t) -> void {
      t->gameObject()->scene_ = scene;
      for (Transform* c : t->children_) self(self, c);
    };
    follow(follow, this);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    localScale = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                      parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
  }
  OnParentChanged(worldPositionStays);
  OnHierarchyChanged();
  if (newParent) newParent->OnHierarchyChanged();
  GameObject* go = gameObject();
  bool parentActive = !parent_ || parent_->gameObject()->activeInHierarchy();
  Runtime::Get().OnActiveChanged(go, parentActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal, when the size equals the last valid slot: with three children, the
  // huge index from SetAsLastSibling becomes 2.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  parent_->OnHierarchyChanged();
}

// Takes one name per pass: "a/b" looks for "a" among the children, then "b" below it. The first
// match in sibling order is followed without backtracking, so a second "a" that does hold "b" is
// not tried. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// Scaling the rotation's columns and writing the position into the last one equals translate *
// rotate * scale without the two extra products.
Mat4 Transform::localMatrix() const {
  Mat4 m = glm::mat4_cast(localRotation);
  m[0] *= localScale.x;
  m[1] *= localScale.y;
  m[2] *= localScale.z;
  m[3] = Vec4(localPosition, 1.0f);
  return m;
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 m = localMatrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return parent_ ? ToWorld(parent_, localPosition) : localPosition; }

void Transform::SetPosition(const Vec3& world) { localPosition = parent_ ? FromWorld(parent_, world) : world; }

Quat Transform::rotation() const {
  Quat q = localRotation;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation * q;
  return q;
}

// Removes the parent's world rotation from the left, mirroring the order in rotation().
// Normalising keeps rounding errors from building up over repeated calls.
void Transform::SetRotation(const Quat& world) {
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale;
  return s;
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return ToWorld(this, p); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return FromWorld(this, p); }
// A w of 0 leaves translation out, while rotation and scale still apply; TransformDirection only
// rotates.
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0.0f)); }
Vec3 Transform::InverseTransformVector(const Vec3& v) const { return Vec3(worldToLocalMatrix() * Vec4(v, 0.0f)); }

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  Vec3 dir = worldPoint - position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::Translate(const Vec3& delta, Space space) {
  // A Self delta is rotated but not scaled, so its length is in world units even under a scaled
  // parent.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  Quat r = EulerToQuat(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes; on the left, about the world's.
  if (space == Space::Self) localRotation = glm::normalize(localRotation * r);
  else SetRotation(glm::normalize(r * rotation()));
}

}  // namespace eng
