// Transform: position, rotation (quaternion) and scale relative to a parent, with ordered children.
// Local values are plain fields; world values are computed through the parent chain.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class Space { Self, World };

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other);  // copies the local pose, not the hierarchy
  ~Transform() override;

  // A new transform of the same kind with this one's local values but no hierarchy. Copying a
  // live object goes through it, so derived transforms (UI rects) keep their kind and values.
  virtual std::unique_ptr<Transform> CloneLocal() const { return std::make_unique<Transform>(*this); }

  Vec3 localPosition{0.0f};
  Quat localRotation = QuatIdentity();
  Vec3 localScale{1.0f};

  Transform* parent() const { return parent_; }
  Transform* root() const;
  // Re-parents (nullptr: to the scene root). With worldPositionStays the world pose is kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  bool IsChildOf(const Transform* ancestor) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;

  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(const Vec3& deg) { SetRotation(EulerToQuat(deg)); }
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation); }
  void SetLocalEulerAngles(const Vec3& deg) { localRotation = EulerToQuat(deg); }
  Vec3 lossyScale() const;

  Mat4 localMatrix() const;
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;

  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  Vec3 TransformVector(const Vec3& v) const;
  Vec3 InverseTransformVector(const Vec3& v) const;

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  // Turns forward towards the point; a point at our own position leaves the rotation unchanged.
  void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));
  void LookAt(const Transform* target, const Vec3& worldUp = Vec3(0, 1, 0)) { LookAt(target->position(), worldUp); }
  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);

 protected:
  // Hook for derived transforms (layout) when the hierarchy changes.
  virtual void OnHierarchyChanged() {}
  // Hook for derived transforms when this transform got a new parent, with the SetParent flag
  // (UI rects keep their layout values, or their place on screen, accordingly).
  virtual void OnParentChanged(bool /*worldPositionStays*/) {}

 private:
  friend class Runtime;
  friend class GameObject;
  void DetachFromParent();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace eng
