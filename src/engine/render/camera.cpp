#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"

namespace eng {

namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() {
  auto& r = Registry();
  // Enabling twice keeps one entry in its old place, so the order that main() searches stays put.
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() { std::erase(Registry(), this); }

Camera* Camera::main() {
  for (Camera* c : Registry())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  return Rect{rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.height > 0.0f ? p.width / p.height : 1.0f;
}

float Camera::orthographicHalfHeight() const {
  if (orthographicMinHalfWidth <= 0.0f) return orthographicSize;
  return std::max(orthographicSize, orthographicMinHalfWidth / aspect());
}

Mat4 Camera::cameraToWorldMatrix() const {
  const Transform* t = transform();
  return glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // The inverse of translate * rotate, built by undoing the two in reverse order. The object's
  // scale enters neither matrix.
  return glm::mat4_cast(glm::inverse(t->rotation())) * glm::translate(Mat4(1.0f), -t->position());
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicHalfHeight(), w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vec2 Camera::HalfExtents(float d) const {
  float h = orthographic ? orthographicHalfHeight() : std::tan(0.5f * fieldOfView * kDeg2Rad) * d;
  return Vec2(h * aspect(), h);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  Vec3 c = Vec3(worldToCameraMatrix() * Vec4(world, 1.0f));
  Vec2 ndc;
  if (orthographic) {
    ndc = Vec2(c.x, c.y) / HalfExtents(1.0f);
  } else {
    // Points on the camera plane have no projection; keep their side instead of dividing by 0.
    float d = std::fabs(c.z) > 1e-7f ? c.z : (c.z < 0.0f ? -1e-7f : 1e-7f);
    ndc = Vec2(c.x, c.y) / (HalfExtents(1.0f) * d);
  }
  return Vec3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, c.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
  Vec2 half = HalfExtents(v.z);
  Vec3 c((v.x * 2.0f - 1.0f) * half.x, (v.y * 2.0f - 1.0f) * half.y, v.z);
  return Vec3(cameraToWorldMatrix() * Vec4(c, 1.0f));
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
  Rect p = pixelRect();
  return Vec3(p.x + v.x * p.width, p.y + v.y * p.height, v.z);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
  Rect p = pixelRect();
  return Vec3(p.width > 0.0f ? (s.x - p.x) / p.width : 0.0f, p.height > 0.0f ? (s.y - p.y) / p.height : 0.0f, s.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
  // The incoming z is ignored, since a ray needs just x and y. The perspective direction runs from
  // the camera to the near-plane point, so it needs a nonzero near distance.
  Vec3 origin = ViewportToWorldPoint(Vec3(viewport.x, viewport.y, nearClipPlane));
  if (orthographic) return Ray(origin, transform()->forward());
  return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace eng
