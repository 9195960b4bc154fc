// The phone's rendering path: the same scene drawn through an OpenGL ES 3.0 context and through
// desktop OpenGL 3.3 must give the same picture, to within a few levels per pixel. Every program
// takes part (lit and unlit meshes, sprites and lines, UI images and text), so a shader that only
// desktop GL accepts fails here. Runs on SDL's offscreen driver; skipped where either context
// cannot be made. The ES pass runs second, in a new context, so it also shows that meshes and
// textures uploaded to an earlier context are uploaded again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "common/engine_fixture.h"
#include "common/gl_test_support.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/image_painter.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"

namespace {

using eng::Color;
using eng::Vec3;

void BuildScene() {
  eng::GameObject* camGo = eng::NewGameObject("Camera");
  camGo->transform()->SetPosition(Vec3(0, 1, -10));
  camGo->transform()->LookAt(Vec3(0, 0, 0));
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->fieldOfView = 50.0f;
  cam->backgroundColor = Color(0.12f, 0.18f, 0.25f);

  eng::GameObject* sun = eng::NewGameObject("Sun");
  sun->transform()->SetEulerAngles(Vec3(50, -30, 0));

  auto unlit = std::make_shared<eng::Material>(eng::ShaderKind::Unlit);
  unlit->SetMainColor(Color(0.9f, 0.4f, 0.2f));
  eng::GameObject* box = eng::CreatePrimitive(eng::PrimitiveType::Box, "Box", nullptr, unlit);
  box->transform()->localPosition = Vec3(-2.0f, 0.5f, 0.0f);
  box->transform()->SetEulerAngles(Vec3(20, 35, 0));

  eng::GameObject* ball = eng::CreatePrimitive(eng::PrimitiveType::Sphere, "Ball");
  ball->transform()->localPosition = Vec3(1.5f, 0.0f, 0.0f);
  ball->transform()->localScale = Vec3(2.0f);
  ball->GetComponent<eng::MeshRenderer>()->material()->SetMainColor(Color(0.3f, 0.7f, 0.5f));

  eng::GameObject* spriteGo = eng::NewGameObject("Sprite");
  spriteGo->transform()->localPosition = Vec3(0.0f, 2.5f, 0.0f);
  auto* sr = spriteGo->AddComponent<eng::SpriteRenderer>();
  eng::Image checker(16, 16, Color::White());
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if ((x / 4 + y / 4) % 2) checker.SetPixel(x, y, Color(0.2f, 0.2f, 0.8f));
  sr->sprite = eng::MakeSprite(checker, "checker", 16.0f);

  auto* line = eng::NewGameObject("Line")->AddComponent<eng::LineRenderer>();
  line->SetPositions({Vec3(-3, -2, 0), Vec3(0, -1.5f, 0), Vec3(3, -2.5f, 0)});
  line->startWidth = 0.2f;
  line->endWidth = 0.05f;
  line->startColor = Color(1, 1, 0);
  line->endColor = Color(1, 0, 1);

  eng::Canvas* canvas = eng::CreateCanvas("Canvas");
  eng::UiImage* panel = eng::CreatePanel(canvas->transform(), "Panel");
  eng::RectOf(panel->gameObject())->SetAnchors(eng::Vec2(0.1f, 0.05f), eng::Vec2(0.9f, 0.2f));
  eng::Text* label = eng::CreateText(panel->transform(), "Label", "Wave 3", 64.0f);
  eng::RectOf(label->gameObject())->Stretch();
}

// Draws the scene through one kind of context; false when that context cannot be made. A frame
// that leaves a GL error behind fails the capture, and the test.
bool Render(bool gles, eng::Image& out) {
  eng::Runtime::Get().Reset();
  eng::SdlPlatformOptions options;
  options.fixedTimestep = true;
  options.forceGles = gles;
  eng::SdlPlatform platform(options);
  if (!platform.Init()) return false;
  EXPECT_EQ(platform.usesGles(), gles);
  BuildScene();
  eng::Runtime::Get().Frame(1.0 / 60.0);
  eng::Runtime::Get().Frame(1.0 / 60.0);
  EXPECT_TRUE(eng::RenderSystem::Get().Capture(out)) << (gles ? "OpenGL ES" : "desktop OpenGL") << " reported an error";
  eng::Runtime::Get().Reset();
  platform.Shutdown();
  return true;
}

class GlesRender : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (testing_support::SanitizerWouldDeadlockTheJit()) GTEST_SKIP() << "software GL under a slow-unwinding sanitizer hangs";
    testing_support::UseOffscreenVideoWithoutADisplay();
  }
  void TearDown() override {
    eng::Screen::ResetToDefault();
    EngineTest::TearDown();
  }
};

TEST_F(GlesRender, MatchesTheDesktopPicture) {
  eng::Image desktop, es;
  if (!Render(false, desktop)) GTEST_SKIP() << "no desktop OpenGL context on this machine";
  if (!Render(true, es)) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine";
  if (HasFailure()) return;
  ASSERT_EQ(desktop.width, es.width);
  ASSERT_EQ(desktop.height, es.height);
  EXPECT_TRUE(eng::WritePng(desktop, testing::TempDir() + "/gles_render_desktop.png"));
  EXPECT_TRUE(eng::WritePng(es, testing::TempDir() + "/gles_render_es.png"));

  // The scene really drew: the background is not everywhere.
  int drawn = 0, off = 0;
  double total = 0.0;
  const Color background = desktop.GetPixel(0, desktop.height - 1);
  for (int y = 0; y < desktop.height; ++y) {
    for (int x = 0; x < desktop.width; ++x) {
      Color a = desktop.GetPixel(x, y), b = es.GetPixel(x, y);
      float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) * 255.0f;
      total += d;
      off += d > 4.0f ? 1 : 0;
      drawn += std::fabs(a.r - background.r) + std::fabs(a.g - background.g) > 0.05f ? 1 : 0;
    }
  }
  const int pixels = desktop.width * desktop.height;
  EXPECT_GT(drawn, pixels / 10);
  // Within a few levels everywhere but a sliver of edge pixels, where multisampling may differ.
  EXPECT_LT(off, pixels / 500) << off << " of " << pixels << " pixels differ by more than 4 levels";
  EXPECT_LT(total / pixels, 0.5);
}

}  // namespace
