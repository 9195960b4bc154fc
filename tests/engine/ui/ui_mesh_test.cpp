// The draw list the renderer receives: batches by texture and clip in draw order, opacity
// groups applied, and the geometry of sliced and filled images.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_sprites.h"
#include "ui_test_support.h"

namespace {

using eng::Rect;
using eng::UiMesh;
using eng::Vec2;
using ui_test::UiTest;

// Total screen area of a batch's triangles.
float Area(const UiMesh& m, const eng::UiBatch& b) {
  float area = 0.0f;
  for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 3) {
    Vec2 p0 = m.vertices[m.indices[i]].position, p1 = m.vertices[m.indices[i + 1]].position,
         p2 = m.vertices[m.indices[i + 2]].position;
    area += std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
  }
  return area;
}

class UiMeshTest : public UiTest {
 protected:
  UiMesh mesh;
};

TEST_F(UiMeshTest, BatchesFollowDrawOrderTextureAndClip) {
  auto sprite = eng::UiSprites::RoundedRect();
  Box("A", Rect{0, 0, 100, 100})->sprite = sprite;
  Box("B", Rect{200, 0, 100, 100})->sprite = sprite;  // same texture: same batch
  eng::Text* label = eng::CreateText(root(), "Label", "Hi");
  Box("C", Rect{400, 0, 100, 100});  // plain colour after the text
  eng::GameObject* viewport = eng::NewUiObject("Viewport", root());
  eng::RectOf(viewport)->SetSizeDelta(Vec2(200.0f, 200.0f));  // 440..640 x 860..1060 on screen
  viewport->AddComponent<eng::RectMask2D>();
  eng::RectOf(eng::CreateImage(viewport->transform(), "Clipped", eng::Color::White())->gameObject())->Stretch();

  eng::BuildUiMesh(mesh);
  ASSERT_EQ(mesh.batches.size(), 4u);
  EXPECT_EQ(mesh.batches[0].texture, sprite->texture.get());
  EXPECT_EQ(mesh.batches[0].indexCount, 12u);
  EXPECT_EQ(mesh.batches[1].texture, eng::FontAtlas::Get().texture());
  EXPECT_TRUE(mesh.batches[1].alphaTexture);
  EXPECT_EQ(mesh.batches[1].indexCount, 12u);  // two glyph quads
  EXPECT_EQ(mesh.batches[2].texture, nullptr);
  EXPECT_FALSE(mesh.batches[2].clip);
  EXPECT_TRUE(mesh.batches[3].clip);
  EXPECT_EQ(mesh.batches[3].clipRect, (Rect{440, 860, 200, 200}));
  EXPECT_EQ(mesh.batches[3].firstIndex + mesh.batches[3].indexCount, mesh.indices.size());

  // Hidden and fully transparent elements draw nothing.
  label->gameObject()->SetActive(false);
  viewport->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
  eng::BuildUiMesh(mesh);
  EXPECT_EQ(mesh.batches.size(), 2u);
}

TEST_F(UiMeshTest, OpacityGroupsMultiplyAndShowClamped) {
  eng::GameObject* outer = eng::NewUiObject("Outer", root());
  eng::GameObject* inner = eng::NewUiObject("Inner", outer->transform());
  eng::UiImage* img = Box("Img", Rect{0, 0, 10, 10}, inner->transform());
  img->color = eng::Color(1, 1, 1, 0.8f);
  auto* g1 = outer->AddComponent<eng::CanvasGroup>();
  auto* g2 = inner->AddComponent<eng::CanvasGroup>();
  struct Case {
    float outerAlpha, innerAlpha, expected;
  };
  for (const Case& c : {Case{0.5f, 0.5f, 0.2f}, Case{1.3f, 0.5f, 0.4f}, Case{-1.0f, 1.0f, 0.0f}}) {
    g1->alpha = c.outerAlpha;
    g2->alpha = c.innerAlpha;
    eng::BuildUiMesh(mesh);
    float a = mesh.vertices.empty() ? 0.0f : mesh.vertices[0].color.a;
    EXPECT_NEAR(a, c.expected, 1e-5f);
  }
  EXPECT_FLOAT_EQ(g1->alpha, -1.0f);  // the value set is kept
}

TEST_F(UiMeshTest, FilledImagesCoverTheirFillAmount) {
  eng::UiImage* img = Box("Fill", Rect{100, 100, 400, 200});
  img->type = eng::ImageType::Filled;
  struct Case {
    eng::FillMethod method;
    int origin;
    bool clockwise;
  };
  const Case cases[] = {
      {eng::FillMethod::Horizontal, 0, true}, {eng::FillMethod::Vertical, 1, true},
      {eng::FillMethod::Radial90, 0, true},   {eng::FillMethod::Radial90, 2, false},
      {eng::FillMethod::Radial180, 0, true},  {eng::FillMethod::Radial180, 3, false},
      {eng::FillMethod::Radial360, 2, true},  {eng::FillMethod::Radial360, 1, false},
  };
  for (const Case& c : cases) {
    for (float amount : {0.0f, 0.3f, 0.5f, 1.0f}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin) + " amount " +
                   std::to_string(amount));
      img->fillMethod = c.method;
      img->fillOrigin = c.origin;
      img->fillClockwise = c.clockwise;
      img->fillAmount = amount;
      eng::BuildUiMesh(mesh);
      float area = mesh.batches.empty() ? 0.0f : Area(mesh, mesh.batches[0]);
      // Radial fills sweep angles, not areas, except at the ends and halfway for symmetric
      // sweeps; a linear fill is exact everywhere.
      bool exact = c.method == eng::FillMethod::Horizontal || c.method == eng::FillMethod::Vertical || amount == 0.0f ||
                   amount == 1.0f || (amount == 0.5f && c.method != eng::FillMethod::Radial90);
      if (exact) EXPECT_NEAR(area, 400.0f * 200.0f * amount, 1.0f);
      else EXPECT_GT(area, 0.0f);
      for (const eng::UiVertex& v : mesh.vertices) {  // never outside the rect
        EXPECT_GE(v.position.x, 100.0f - 1e-3f);
        EXPECT_LE(v.position.x, 500.0f + 1e-3f);
        EXPECT_GE(v.position.y, 100.0f - 1e-3f);
        EXPECT_LE(v.position.y, 300.0f + 1e-3f);
      }
    }
  }
}

TEST_F(UiMeshTest, SlicedImagesKeepTheirBorders) {
  eng::UiImage* img = Box("Panel", Rect{0, 0, 400, 200});
  img->sprite = eng::UiSprites::RoundedRect();  // borders of 28 texels
  img->type = eng::ImageType::Sliced;
  eng::BuildUiMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 36u);  // nine quads
  EXPECT_EQ(mesh.vertices[0].position, Vec2(0.0f, 0.0f));
  EXPECT_EQ(mesh.vertices[2].position, Vec2(28.0f, 28.0f));  // the corner keeps its size
  EXPECT_NEAR(mesh.vertices[2].uv.x, 28.0f / 64.0f, 1e-6f);
  img->fillCenter = false;
  eng::BuildUiMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), 32u);
  // A rect smaller than its borders shrinks them together.
  eng::RectOf(img->gameObject())->SetSizeDelta(Vec2(28.0f, 200.0f));
  eng::BuildUiMesh(mesh);
  EXPECT_NEAR(mesh.vertices[2].position.x, 14.0f, 1e-4f);
}

}  // namespace
