// Camera conversions: world, viewport and screen points round trip for both projections, depth
// is measured along forward from the camera plane, rays go through the points they are cast at.
#include <gtest/gtest.h>

#include <string>

#include "common/engine_fixture.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace {

using eng::Vec3;

// Puts points through eng::Camera's conversions and compares the results with their inverses, with
// the matrices and with values worked out by hand. The fixture fixes the screen at 1080 by 1920,
// since aspect and pixel results depend on it, and MakeCamera builds a camera in a given pose.
// Three tests walk kPoses and destroy each camera before the next pose. The last test follows how
// the main camera is found as tags, activity and lifetime change.
class CameraTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Screen::SetSize(1080, 1920);
  }
  void TearDown() override {
    eng::Screen::ResetToDefault();
    EngineTest::TearDown();
  }
  eng::Camera* MakeCamera(bool ortho, Vec3 euler, Vec3 position) {
    eng::GameObject* go = eng::NewGameObject("Camera");
    go->transform()->SetEulerAngles(euler);
    go->transform()->SetPosition(position);
    auto* cam = go->AddComponent<eng::Camera>();
    cam->orthographic = ortho;
    cam->orthographicSize = 6.0f;
    cam->fieldOfView = 50.0f;
    return cam;
  }
};

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

struct Pose {
  const char* name;
  bool ortho;
  Vec3 euler, position;
};

// Each projection appears once unrotated, where camera axes match world axes, and once turned
// about two axes, where a swapped axis or sign would show.
const Pose kPoses[] = {
    {"ortho, looking down at an angle", true, {35, 45, 0}, {-10, 14, -10}},
    {"ortho, straight ahead", true, {0, 0, 0}, {0, 0, -10}},
    {"perspective, tilted", false, {20, -30, 0}, {3, 6, -12}},
    {"perspective, straight ahead", false, {0, 0, 0}, {0, 1, -5}},
};

TEST_F(CameraTest, WorldScreenAndViewportPointsRoundTrip) {
  const Vec3 worldPoints[] = {{0, 0, 0}, {1.5f, 2.0f, -0.5f}, {-3, 0.25f, 4}, {2, -1, 1}};
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.name);
    eng::Camera* cam = MakeCamera(pose.ortho, pose.euler, pose.position);
    for (const Vec3& w : worldPoints) {
      Vec3 screen = cam->WorldToScreenPoint(w);
      ExpectNear(cam->ScreenToWorldPoint(screen), w, 1e-3f);
      Vec3 viewport = cam->WorldToViewportPoint(w);
      ExpectNear(cam->ViewportToWorldPoint(viewport), w, 1e-3f);
      ExpectNear(cam->ViewportToScreenPoint(viewport), screen, 1e-2f);
      ExpectNear(cam->ScreenToViewportPoint(screen), viewport, 1e-5f);
      // What the GPU draws (the matrices) lands where the conversions say.
      eng::Vec4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * eng::Vec4(w, 1.0f);
      // Dividing by w gives coordinates from -1 to 1 across the view, and * 0.5 + 0.5 maps them to
      // the viewport's 0 to 1, so 0 becomes 0.5, the centre.
      EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
      EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
    }
    eng::DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraTest, DepthIsTheDistanceAlongForwardFromTheCameraPlane) {
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.name);
    eng::Camera* cam = MakeCamera(pose.ortho, pose.euler, pose.position);
    const eng::Transform* t = cam->transform();
    // The half unit sideways tells depth from straight distance: the point is sqrt(49.25), about
    // 7.018, from the camera, yet its depth must be 7 to within 1e-4.
    Vec3 ahead = t->position() + t->forward() * 7.0f + t->right() * 0.5f;
    EXPECT_NEAR(cam->WorldToScreenPoint(ahead).z, 7.0f, 1e-4f);
    Vec3 behind = t->position() - t->forward() * 2.0f;
    // Points behind the camera keep a signed depth instead of being clamped to 0.
    EXPECT_NEAR(cam->WorldToViewportPoint(behind).z, -2.0f, 1e-4f);
    // Depth 0 is the camera's own plane: the screen centre maps to the camera position.
    ExpectNear(cam->ViewportToWorldPoint(Vec3(0.5f, 0.5f, 0.0f)), t->position(), 1e-4f);
    eng::DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraTest, ViewportCornersAreScreenCornersAndOrthographicSizeIsHalfTheHeight) {
  eng::Camera* cam = MakeCamera(true, {0, 0, 0}, {0, 0, -10});
  ExpectNear(cam->ViewportToScreenPoint(Vec3(0, 0, 3)), Vec3(0, 0, 3), 1e-4f);
  ExpectNear(cam->ViewportToScreenPoint(Vec3(1, 1, 3)), Vec3(1080, 1920, 3), 1e-3f);
  // The top edge of the view is orthographicSize above the camera; the aspect follows the screen.
  ExpectNear(cam->ViewportToWorldPoint(Vec3(0.5f, 1.0f, 10.0f)), Vec3(0, 6, 0), 1e-4f);
  // Half the width is 6 * 1080 / 1920 = 3.375. With the screen turned it becomes 6 * 1920 / 1080,
  // about 10.67, for the same camera, so an aspect fixed at creation would fail.
  ExpectNear(cam->ViewportToWorldPoint(Vec3(1.0f, 0.5f, 10.0f)), Vec3(6.0f * 1080 / 1920, 0, 0), 1e-4f);
  eng::Screen::SetSize(1920, 1080);
  ExpectNear(cam->ViewportToWorldPoint(Vec3(1.0f, 0.5f, 10.0f)), Vec3(6.0f * 1920 / 1080, 0, 0), 1e-4f);
}

TEST_F(CameraTest, ScreenRaysPassThroughThePointUnderTheCursor) {
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.name);
    eng::Camera* cam = MakeCamera(pose.ortho, pose.euler, pose.position);
    Vec3 target(1.0f, 0.5f, 2.0f);
    Vec3 screen = cam->WorldToScreenPoint(target);
    eng::Ray ray = cam->ScreenPointToRay(eng::Vec2(screen.x, screen.y));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The target lies on the ray, in front of its origin.
    Vec3 toTarget = target - ray.origin;
    // With a unit direction the dot product is the distance along the ray to the point nearest the
    // target, so GetPoint(along) equals the target only if the ray really passes through it.
    float along = glm::dot(toTarget, ray.direction);
    EXPECT_GT(along, 0.0f);
    ExpectNear(ray.GetPoint(along), target, 1e-3f);
    // Orthographic rays run parallel to forward whatever pixel they start from; perspective rays
    // fan out, so this check would not hold for them.
    if (pose.ortho) ExpectNear(ray.direction, cam->transform()->forward(), 1e-5f);
    eng::DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  eng::Camera* other = MakeCamera(true, {}, {});
  EXPECT_EQ(eng::Camera::main(), nullptr);
  eng::Camera* tagged = MakeCamera(false, {}, {});
  // The tag is set after the component exists, so main() has to notice a later change of tag.
  tagged->gameObject()->tag = "MainCamera";
  EXPECT_EQ(eng::Camera::main(), tagged);
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(eng::Camera::main(), nullptr);
  tagged->gameObject()->SetActive(true);
  EXPECT_EQ(eng::Camera::main(), tagged);
  eng::Destroy(tagged->gameObject());
  Step();
  EXPECT_EQ(eng::Camera::main(), nullptr);
  EXPECT_EQ(eng::Camera::allCameras().size(), 1u);
  EXPECT_EQ(eng::Camera::allCameras()[0], other);
}

}  // namespace

namespace {

// A portrait game in any window: the frame it draws in, and how much of the world a width-fitted
// orthographic view shows in it.
TEST_F(CameraTest, APortraitFrameKeepsItsShapeAndTallScreensShowMoreAboveAndBelow) {
  struct Case {
    int w, h;
    int frameW, frameX;
    float halfHeight;  // with orthographicSize 13 and a half-width of at least 13 * 9 / 16
  };
  const Case cases[] = {
      {540, 960, 540, 0, 13.0f},              // the phone the game is laid out for
      {1080, 2400, 1080, 0, 16.25f},          // a tall phone: the sides stay, the view grows
      {1536, 2048, 1152, 192, 13.0f},         // a tablet: bars left and right
      {960, 540, 304, 328, 13.0f},            // a landscape desktop window
  };
  eng::Camera* cam = MakeCamera(true, Vec3(0.0f), Vec3(0.0f, 0.0f, -10.0f));
  cam->orthographicSize = 13.0f;
  cam->orthographicMinHalfWidth = 13.0f * 9.0f / 16.0f;
  eng::Screen::SetMaxAspect(9.0f / 16.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    eng::Screen::SetSize(c.w, c.h);
    EXPECT_EQ(eng::Screen::width, c.frameW);
    EXPECT_EQ(eng::Screen::height, c.h);
    EXPECT_EQ(eng::Screen::frameX, c.frameX);
    EXPECT_EQ(eng::Screen::windowWidth, c.w);
    EXPECT_NEAR(cam->orthographicHalfHeight(), c.halfHeight, 1e-3f);
    const Vec3 topRight = cam->ViewportToWorldPoint(Vec3(1.0f, 1.0f, 10.0f));
    EXPECT_GE(topRight.x, 13.0f * 9.0f / 16.0f - 0.02f);
    EXPECT_NEAR(topRight.y, c.halfHeight, 1e-3f);
    // A point and its screen pixel agree, in frame pixels.
    const Vec3 screen = cam->WorldToScreenPoint(Vec3(2.0f, -3.0f, 0.0f));
    ExpectNear(cam->ScreenToWorldPoint(screen), Vec3(2.0f, -3.0f, 0.0f), 1e-3f);
    EXPECT_NEAR(eng::Screen::WindowToFrameX(static_cast<float>(c.frameX)), 0.0f, 1e-6f);
  }
}

}  // namespace
