// Camera: orthographic or perspective projection of the world, and the conversions between world,
// viewport and screen coordinates that game code uses to place things on screen.
//
// Conventions: the camera looks along its transform's forward (+z); screen points are pixels with
// the origin at the bottom left; viewport points run from (0, 0) at the bottom left to (1, 1) at
// the top right of the camera's rect. The z of a screen or viewport point is the depth along
// forward in world units, 0 being the camera's own plane (not the near plane) and negative
// behind the camera.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ray.h"
#include "engine/core/rect.h"

namespace eng {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  // When above 0, an orthographic view on a screen narrower than orthographicSize allows grows
  // taller so that at least this half-width stays in view (a portrait scene on a tall phone
  // shows more above and below instead of losing its sides).
  float orthographicMinHalfWidth = 0.0f;
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor = Color::Hex(0x314D79);
  float depth = 0.0f;                   // cameras draw in increasing depth
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};    // normalised part of the screen
  uint32_t cullingMask = 0xFFFFFFFFu;   // object layers drawn
  // An overlay camera draws after the UI layers (root canvases, and nested ones that sort on
  // their own) whose sortingOrder is below overlaysUiBelowOrder, and before the rest: world
  // things that must read above world-attached UI, as glyph shields above damage numbers, while
  // staying under the HUD and the panels.
  bool overlaysUi = false;
  int overlaysUiBelowOrder = 0;

  // The first enabled camera whose object is tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras on active objects, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  float aspect() const;
  // The half-height an orthographic view really shows (orthographicSize, or more, see above).
  float orthographicHalfHeight() const;

  Mat4 worldToCameraMatrix() const;  // camera space: x right, y up, z forward
  Mat4 cameraToWorldMatrix() const;
  Mat4 projectionMatrix() const;     // camera space to clip space (OpenGL depth range)

  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  // From the near plane through the point, along forward for orthographic cameras.
  Ray ViewportPointToRay(const Vec3& viewport) const;
  Ray ScreenPointToRay(const Vec3& screen) const;
  Ray ScreenPointToRay(const Vec2& screen) const { return ScreenPointToRay(Vec3(screen, 0.0f)); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the view size at one unit of depth (perspective) or in world units (orthographic).
  Vec2 HalfExtents(float depthAlongForward) const;
};

}  // namespace eng
