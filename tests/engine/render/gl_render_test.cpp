// The GL backend draws what the draw list says, the right way up: a front-facing box where it
// stands, a sprite in the corner it was put in, the flash turning a toon mesh white. Runs on
// SDL's offscreen driver (EGL on Mesa); skipped where no GL context can be made.
#include <gtest/gtest.h>

#include "common/engine_fixture.h"
#include "common/gl_test_support.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/image_painter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"

namespace {

using testing_support::SanitizerWouldDeadlockTheJit;

using eng::Color;
using eng::Vec3;

class GlRender : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (SanitizerWouldDeadlockTheJit()) GTEST_SKIP() << "software GL under a slow-unwinding sanitizer hangs";
    testing_support::UseOffscreenVideoWithoutADisplay();
  }
  // The window opens in the test, so each can pick its shape.
  bool Open(int width = 540, int height = 960) {
    eng::SdlPlatformOptions options;
    options.fixedTimestep = true;
    options.width = width;
    options.height = height;
    platform_ = std::make_unique<eng::SdlPlatform>(options);
    return platform_->Init();
  }
  void TearDown() override {
    eng::Runtime::Get().Reset();
    if (platform_) platform_->Shutdown();
    eng::Screen::ResetToDefault();
    EngineTest::TearDown();
  }
  // The colour at a point given in fractions of the screen (0, 0 bottom left).
  static Color At(const eng::Image& img, float fx, float fy) {
    return img.GetPixel(static_cast<int>(fx * (img.width - 1)), static_cast<int>(fy * (img.height - 1)));
  }
  static void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.03f);
    EXPECT_NEAR(actual.g, expected.g, 0.03f);
    EXPECT_NEAR(actual.b, expected.b, 0.03f);
  }

  std::unique_ptr<eng::SdlPlatform> platform_;
};

TEST_F(GlRender, DrawsMeshesAndSpritesWhereTheCameraSeesThem) {
  if (!Open()) GTEST_SKIP() << "no OpenGL context on this machine";
  eng::GameObject* camGo = eng::NewGameObject("Camera");
  camGo->transform()->SetPosition(Vec3(0, 0, -10));
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = Color(0, 0, 1);

  auto red = std::make_shared<eng::Material>(eng::ShaderKind::Unlit);
  red->SetMainColor(Color(1, 0, 0));
  eng::GameObject* box = eng::CreatePrimitive(eng::PrimitiveType::Box, "Box", nullptr, red);
  box->transform()->localScale = Vec3(2.0f);
  box->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;

  // A green square up and to the right: world (2, 3.5) is screen (0.5 + 2 / (2 * 5 * aspect), 0.85).
  eng::GameObject* spriteGo = eng::NewGameObject("Sprite");
  spriteGo->transform()->localPosition = Vec3(2.0f, 3.5f, 0.0f);
  auto* sr = spriteGo->AddComponent<eng::SpriteRenderer>();
  sr->sprite = eng::MakeSprite(eng::Image(16, 16, Color::White()), "square", 16.0f);
  sr->color = Color(0, 1, 0);

  // A toon sphere at full flash reads white whatever its colour.
  eng::GameObject* ball = eng::CreatePrimitive(eng::PrimitiveType::Sphere, "Ball");
  ball->transform()->localPosition = Vec3(-1.5f, -3.0f, 0.0f);
  ball->GetComponent<eng::MeshRenderer>()->material()->SetMainColor(Color(0.2f, 0.3f, 0.4f));
  eng::MaterialPropertyBlock flash;
  flash.SetFloat("_ShnIntense", 1.0f);
  ball->GetComponent<eng::MeshRenderer>()->SetPropertyBlock(flash);

  // A depth-only mask in front of the box's lower half, drawn first: the box is hidden there.
  eng::GameObject* mask = eng::CreatePrimitive(eng::PrimitiveType::Quad, "Mask");
  mask->transform()->localPosition = Vec3(0.0f, -0.6f, -3.0f);
  mask->transform()->localScale = Vec3(0.8f);
  auto* maskRenderer = mask->GetComponent<eng::MeshRenderer>();
  maskRenderer->material()->colorWrite = false;
  maskRenderer->material()->SetRenderQueue(eng::kRenderQueueGeometry - 10);

  Step();
  eng::Image img;
  ASSERT_TRUE(eng::RenderSystem::Get().Capture(img));
  ASSERT_EQ(img.width, eng::Screen::width);
  ASSERT_EQ(img.height, eng::Screen::height);
  float aspect = static_cast<float>(img.width) / static_cast<float>(img.height);
  ExpectColor(At(img, 0.5f, 0.55f), Color(1, 0, 0));
  ExpectColor(At(img, 0.5f, 0.5f - 0.6f / 10.0f), Color(0, 0, 1));  // masked
  ExpectColor(At(img, 0.02f, 0.02f), Color(0, 0, 1));
  ExpectColor(At(img, 0.5f + 2.0f / (10.0f * aspect), 0.85f), Color(0, 1, 0));
  ExpectColor(At(img, 0.5f + 2.0f / (10.0f * aspect), 0.15f), Color(0, 0, 1));  // not mirrored down
  ExpectColor(At(img, 0.5f - 1.5f / (10.0f * aspect), 0.2f), Color(1, 1, 1));
  EXPECT_GT(eng::RenderSystem::Get().lastStats().drawCalls, 2);
  EXPECT_TRUE(eng::WritePng(img, testing::TempDir() + "/gl_render_test.png"));
}

// In a landscape window a portrait game draws in a centred 9:16 frame: the camera's clear and
// the UI stay inside it, its corner is the UI's corner, and the bars beside it are black.
TEST_F(GlRender, APortraitGameInALandscapeWindowDrawsInACentredFrame) {
  if (!Open(960, 540)) GTEST_SKIP() << "no OpenGL context on this machine";
  eng::Screen::SetMaxAspect(9.0f / 16.0f);
  ASSERT_EQ(eng::Screen::windowWidth, 960);  // the offscreen driver has no high-DPI scaling
  ASSERT_EQ(eng::Screen::width, 304);
  eng::GameObject* camGo = eng::NewGameObject("Camera");
  camGo->transform()->SetPosition(Vec3(0, 0, -10));
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->orthographic = true;
  cam->backgroundColor = Color(0, 0, 1);
  eng::Canvas* canvas = eng::CreateCanvas("Canvas");
  eng::UiImage* corner = eng::CreateImage(canvas->transform(), "Corner", Color(0, 1, 0));
  eng::RectTransform* rt = eng::RectOf(corner->gameObject());
  rt->SetAnchors(eng::Vec2(0.0f), eng::Vec2(0.0f));
  rt->SetPivot(eng::Vec2(0.0f));
  rt->SetSizeDelta(eng::Vec2(200.0f));  // layout units: about 56 pixels here

  Step();
  eng::Image img;
  ASSERT_TRUE(eng::RenderSystem::Get().Capture(img));
  ASSERT_EQ(img.width, 960);
  ASSERT_EQ(img.height, 540);
  const int left = eng::Screen::frameX, right = left + eng::Screen::width;
  ExpectColor(img.GetPixel(left - 20, 270), Color(0, 0, 0));
  ExpectColor(img.GetPixel(right + 20, 270), Color(0, 0, 0));
  ExpectColor(img.GetPixel(5, 5), Color(0, 0, 0));
  ExpectColor(img.GetPixel(480, 270), Color(0, 0, 1));
  ExpectColor(img.GetPixel(right - 3, 536), Color(0, 0, 1));
  ExpectColor(img.GetPixel(left + 5, 5), Color(0, 1, 0));
  ExpectColor(img.GetPixel(left + 70, 5), Color(0, 0, 1));
}

// An overlay camera draws between the UI layers: over a canvas sorted below its split, under one
// sorted at or above it (a shield over the damage numbers, under the HUD).
TEST_F(GlRender, AnOverlayCameraDrawsBetweenTheUiLayersBelowAndAboveItsSplit) {
  if (!Open()) GTEST_SKIP() << "no OpenGL context on this machine";
  constexpr int kOverlayLayer = 14;
  auto makeCamera = [](const char* name, bool overlay) {
    eng::GameObject* go = eng::NewGameObject(name);
    go->transform()->SetPosition(Vec3(0, 0, -10));
    auto* cam = go->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->backgroundColor = Color(0, 0, 1);
    cam->cullingMask = overlay ? eng::LayerMask::Bit(kOverlayLayer) : ~eng::LayerMask::Bit(kOverlayLayer);
    cam->overlaysUi = overlay;
    cam->overlaysUiBelowOrder = 0;
    if (overlay) cam->clearFlags = eng::CameraClearFlags::Depth;
    return cam;
  };
  makeCamera("World", false);
  makeCamera("Overlay", true);
  // A red square in the middle of the view, on the overlay layer.
  eng::GameObject* square = eng::NewGameObject("Square");
  square->layer = kOverlayLayer;
  square->transform()->localScale = Vec3(4.0f);
  auto* sr = square->AddComponent<eng::SpriteRenderer>();
  sr->sprite = eng::MakeSprite(eng::Image(16, 16, Color::White()), "square", 16.0f);
  sr->color = Color(1, 0, 0);
  // Below the split: green over the whole screen. Above it: a small white box in the middle.
  eng::Canvas* low = eng::CreateCanvas("Low");
  low->sortingOrder = -10;
  eng::RectOf(eng::CreateImage(low->transform(), "Cover", Color(0, 1, 0))->gameObject())->Stretch();
  eng::Canvas* high = eng::CreateCanvas("High");
  eng::UiImage* box = eng::CreateImage(high->transform(), "Box", Color::White());
  eng::RectOf(box->gameObject())->SetSizeDelta(eng::Vec2(100.0f));

  Step();
  eng::Image img;
  ASSERT_TRUE(eng::RenderSystem::Get().Capture(img));
  ExpectColor(At(img, 0.5f, 0.5f), Color(1, 1, 1));   // the HUD over the shield
  ExpectColor(At(img, 0.5f, 0.58f), Color(1, 0, 0));  // the shield over the numbers
  ExpectColor(At(img, 0.5f, 0.9f), Color(0, 1, 0));   // the numbers over the world
}

}  // namespace
