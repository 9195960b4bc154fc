// The draw list the renderer receives: batches by texture and clip in draw order, opacity
// groups applied, and the geometry of sliced and filled images.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/shadow.h"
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
  auto icon = eng::Sprite::FromTexture(std::make_shared<eng::Texture>(eng::Image(8, 8, eng::Color::White())), "icon");
  Box("A", Rect{0, 0, 100, 100})->sprite = icon;
  Box("B", Rect{200, 0, 100, 100})->sprite = icon;  // same texture: same batch
  // Text, the UI's own shapes and plain colour all come from the UI atlas: one batch.
  eng::Text* label = eng::CreateText(root(), "Label", "Hi");
  eng::CreatePanel(root(), "Panel");
  Box("C", Rect{400, 0, 100, 100});
  eng::GameObject* viewport = eng::NewUiObject("Viewport", root());
  eng::RectOf(viewport)->SetSizeDelta(Vec2(200.0f, 200.0f));  // 440..640 x 860..1060 on screen
  viewport->AddComponent<eng::RectMask2D>();
  eng::RectOf(eng::CreateImage(viewport->transform(), "Clipped", eng::Color::White())->gameObject())->Stretch();

  eng::BuildUiMesh(mesh);
  const eng::Texture* atlas = eng::FontAtlas::Get().texture();
  ASSERT_EQ(mesh.batches.size(), 3u);
  EXPECT_EQ(mesh.batches[0].texture, icon->texture.get());
  EXPECT_EQ(mesh.batches[0].indexCount, 12u);
  EXPECT_EQ(mesh.batches[1].texture, atlas);
  EXPECT_EQ(mesh.batches[1].indexCount, 12u + 9u * 6u + 6u);  // two glyphs, a nine-slice panel, a quad
  EXPECT_FALSE(mesh.batches[1].clip);
  EXPECT_EQ(mesh.batches[2].texture, atlas);
  EXPECT_TRUE(mesh.batches[2].clip);
  EXPECT_EQ(mesh.batches[2].clipRect, (Rect{440, 860, 200, 200}));
  EXPECT_EQ(mesh.batches[2].firstIndex + mesh.batches[2].indexCount, mesh.indices.size());
  // Plain colour samples opaque white.
  const eng::UiVertex& plain = mesh.vertices[mesh.indices[mesh.batches[2].firstIndex]];
  const eng::Image& img = atlas->image();
  EXPECT_EQ(img.GetPixel(static_cast<int>(plain.uv.x * img.width), static_cast<int>(plain.uv.y * img.height)), eng::Color::White());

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

TEST_F(UiMeshTest, ShadowAndOutlineDrawTintedCopiesBehindTheGraphic) {
  eng::UiImage* img = Box("Img", Rect{100, 100, 40, 20});
  img->color = eng::Color(1.0f, 1.0f, 1.0f, 0.5f);
  auto* shadow = img->gameObject()->AddComponent<eng::Shadow>();
  shadow->effectColor = eng::Color(0.0f, 0.0f, 1.0f, 0.8f);
  shadow->effectDistance = Vec2(5.0f, -5.0f);
  auto* outline = img->gameObject()->AddComponent<eng::Outline>();
  outline->effectColor = eng::Color(1.0f, 0.0f, 0.0f, 1.0f);
  outline->effectDistance = Vec2(2.0f, 3.0f);
  eng::BuildUiMesh(mesh);

  // Back to front: the shadow, four outline copies moved diagonally each way, the graphic.
  ASSERT_EQ(mesh.vertices.size(), 6u * 4u);
  ASSERT_EQ(mesh.indices.size(), 6u * 6u);
  struct Copy {
    Vec2 corner;
    eng::Color color;
  };
  const Copy copies[] = {
      {{105, 95}, {0, 0, 1, 0.4f}}, {{102, 103}, {1, 0, 0, 0.5f}}, {{102, 97}, {1, 0, 0, 0.5f}},
      {{98, 103}, {1, 0, 0, 0.5f}}, {{98, 97}, {1, 0, 0, 0.5f}},  {{100, 100}, {1, 1, 1, 0.5f}},
  };
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // The first index of each quad is its lower-left corner.
    const eng::UiVertex& v = mesh.vertices[mesh.indices[i * 6]];
    EXPECT_NEAR(v.position.x, copies[i].corner.x, 1e-4f);
    EXPECT_NEAR(v.position.y, copies[i].corner.y, 1e-4f);
    EXPECT_NEAR(v.color.r, copies[i].color.r, 1e-5f);
    EXPECT_NEAR(v.color.b, copies[i].color.b, 1e-5f);
    EXPECT_NEAR(v.color.a, copies[i].color.a, 1e-5f);  // the graphic's alpha multiplied in
  }

  // Switched off or removed, a copy is not drawn.
  outline->SetEnabled(false);
  eng::BuildUiMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), 2u * 4u);
  eng::DestroyImmediate(shadow);
  eng::BuildUiMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), 4u);
}

TEST_F(UiMeshTest, SlicedImagesKeepTheirBorders) {
  eng::UiImage* img = Box("Panel", Rect{0, 0, 400, 200});
  img->sprite = eng::UiSprites::RoundedRect();  // borders of 28 texels
  img->type = eng::ImageType::Sliced;
  eng::BuildUiMesh(mesh);
  // A 4 x 4 grid of vertices: rows of x at 0, 28, 372, 400; the corners keep their size.
  ASSERT_EQ(mesh.vertices.size(), 16u);
  EXPECT_EQ(mesh.indices.size(), 9u * 6u);
  EXPECT_EQ(mesh.vertices[0].position, Vec2(0.0f, 0.0f));
  EXPECT_EQ(mesh.vertices[5].position, Vec2(28.0f, 28.0f));
  EXPECT_EQ(mesh.vertices[10].position, Vec2(372.0f, 172.0f));
  const eng::Sprite& s = *img->sprite;
  EXPECT_NEAR(mesh.vertices[5].uv.x, (s.rect.x + 28.0f) / static_cast<float>(s.texture->width()), 1e-6f);
  img->fillCenter = false;
  eng::BuildUiMesh(mesh);
  EXPECT_EQ(mesh.indices.size(), 8u * 6u);
  // A rect smaller than its borders shrinks them together.
  eng::RectOf(img->gameObject())->SetSizeDelta(Vec2(28.0f, 200.0f));
  eng::BuildUiMesh(mesh);
  EXPECT_NEAR(mesh.vertices[5].position.x, 14.0f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(UiMeshTest, APrivateMaterialOffsetsTheImagesTexture) {
  auto tile = eng::Sprite::FromTexture(std::make_shared<eng::Texture>(eng::Image(16, 16, eng::Color::White())), "tile");
  tile->texture->wrap = eng::WrapMode::Repeat;
  eng::UiImage* a = Box("A", Rect{0, 0, 100, 100});
  eng::UiImage* b = Box("B", Rect{200, 0, 100, 100});
  a->sprite = b->sprite = tile;
  auto shared = std::make_shared<eng::Material>(eng::ShaderKind::Sprite);
  a->material = b->material = shared;
  a->material = eng::Material::Copy(*shared);  // A's own copy; B keeps the shared one
  a->material->SetMainTextureOffset(Vec2(0.25f, 0.5f));
  eng::BuildUiMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.vertices[0].uv, Vec2(0.25f, 0.5f));
  EXPECT_EQ(mesh.vertices[2].uv, Vec2(1.25f, 1.5f));
  EXPECT_EQ(mesh.vertices[4].uv, Vec2(0.0f, 0.0f));
}

}  // namespace
