// Building a camera's draw list headless: what is drawn, in which order, in how many batches,
// and with which material values after private copies and property blocks.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/engine_fixture.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/image_painter.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace {

using eng::Vec3;

// Builds small scenes around one orthographic camera and reads the eng::DrawList that
// eng::BuildDrawList fills, so order, batching and vertex data can be checked without a GPU. A
// mesh batch leads to an item and its renderer, while a sprite batch is a run of indices that lead
// to vertices. The camera sits at z = -10 looking along +z, so an object's depth is its z plus 10.
// The list is a snapshot: a change to the scene shows in it only after another build.
class DrawListTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Screen::SetSize(1080, 1920);
    eng::GameObject* go = eng::NewGameObject("Camera");
    go->transform()->SetPosition(Vec3(0, 0, -10));
    camera = go->AddComponent<eng::Camera>();
    camera->orthographic = true;
    // The view is 10 units high and 10 * 1080 / 1920 = 5.625 wide, so an object within about 2.8
    // of the centre in x is inside it.
    camera->orthographicSize = 5.0f;
    sprite = eng::MakeSprite(eng::Image(8, 8, eng::Color::White()), "dot", 8.0f);
  }
  void TearDown() override {
    eng::Screen::ResetToDefault();
    EngineTest::TearDown();
  }

  // Sprites added without s share the fixture's sprite and so its texture, which lets neighbours
  // merge into one batch.
  eng::SpriteRenderer* AddSprite(const char* name, Vec3 pos, std::shared_ptr<eng::Sprite> s = nullptr) {
    eng::GameObject* go = eng::NewGameObject(name);
    go->transform()->localPosition = pos;
    auto* r = go->AddComponent<eng::SpriteRenderer>();
    r->sprite = s ? s : sprite;
    return r;
  }
  eng::MeshRenderer* AddBox(const char* name, Vec3 pos) {
    eng::GameObject* go = eng::CreatePrimitive(eng::PrimitiveType::Box, name);
    go->transform()->localPosition = pos;
    return go->GetComponent<eng::MeshRenderer>();
  }
  // Names of the renderers in draw order (one entry per batch item or per merged run start).
  std::vector<std::string> DrawnOrder() {
    eng::BuildDrawList(*camera, list);
    std::vector<std::string> names;
    for (const eng::DrawBatch& b : list.batches) {
      if (b.kind == eng::BatchKind::Mesh) names.push_back(list.items[b.item].renderer->gameObject()->name);
    }
    return names;
  }

  eng::Camera* camera = nullptr;
  std::shared_ptr<eng::Sprite> sprite;
  eng::DrawList list;
};

TEST_F(DrawListTest, OnlyEnabledRenderersOnActiveObjectsInViewAreDrawn) {
  AddBox("shown", Vec3(0, 0, 0));
  AddBox("disabled", Vec3(1, 0, 0))->SetEnabled(false);
  AddBox("inactive", Vec3(-1, 0, 0))->gameObject()->SetActive(false);
  AddBox("far away", Vec3(500, 0, 0));
  AddBox("behind", Vec3(0, 0, -30));
  auto* layered = AddBox("other layer", Vec3(0, 1, 0));
  layered->gameObject()->layer = 5;
  camera->cullingMask = ~(1u << 5);
  EXPECT_EQ(DrawnOrder(), std::vector<std::string>{"shown"});
  // The two counted are the box at x = 500 and the one behind the camera; the disabled, inactive
  // and masked ones are dropped without being counted.
  EXPECT_EQ(list.culled, 2u);

  // A renderer destroyed this frame stops drawing after the destruction step.
  eng::Destroy(layered->gameObject());
  Step();
  // With the mask open again the layer no longer hides the box, so its absence has to come from
  // the destruction.
  camera->cullingMask = ~0u;
  EXPECT_EQ(DrawnOrder(), std::vector<std::string>{"shown"});
}

TEST_F(DrawListTest, OpaqueFrontToBackThenBlendedByLayerOrderAndDistance) {
  // The names run from back to front: Background draws first and VFX last, whatever their
  // distance.
  eng::SortingLayer::SetOrder({"Background", "Default", "VFX"});
  AddBox("far box", Vec3(0, 0, 5));
  AddBox("near box", Vec3(0, 0, -2));
  auto* vfx = AddSprite("vfx", Vec3(0, 0, 8));
  vfx->SetSortingLayerName("VFX");
  auto* back = AddSprite("background", Vec3(0, 0, -5));
  back->SetSortingLayerName("Background");
  AddSprite("far sprite", Vec3(0, 0, 6));
  AddSprite("near sprite", Vec3(0, 0, 1));
  auto* ordered = AddSprite("order 3", Vec3(0, 0, 9));
  ordered->sortingOrder = 3;
  auto* glass = AddBox("glass", Vec3(0, 0, 3));
  // material() hands this renderer its own copy, so the other boxes stay opaque.
  glass->material()->blend = eng::BlendMode::Alpha;  // a blended mesh sorts with the sprites

  eng::BuildDrawList(*camera, list);
  std::vector<std::string> order;
  for (const eng::DrawBatch& b : list.batches) {
    if (b.shadow) {
      order.push_back("(shadows)");
    } else if (b.kind == eng::BatchKind::Mesh) {
      order.push_back(list.items[b.item].renderer->gameObject()->name);
    } else {
      // Each sprite is one quad: find which by its first vertex.
      for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 6) {
        // A quad is six indices, hence the step of 6. The sprites are unrotated, so the corners of
        // one share its z, and no two sprites here have the same z, which makes z enough to name
        // the owner.
        Vec3 p = list.vertices[list.indices[i]].position;
        for (const eng::DrawItem& it : list.items)
          if (it.renderer->kind() == eng::RendererKind::Sprite && std::abs(it.renderer->transform()->position().z - p.z) < 1e-4f)
            order.push_back(it.renderer->gameObject()->name);
      }
    }
  }
  // The opaque boxes, at depths 8 and 15, go nearest first. Blended items go by layer, so the
  // background leads though it is only 5 away. Within Default, order 0 runs far to near at 16, 13
  // and 11, then order 3 follows despite its depth of 19. The VFX sprite at 18 comes last.
  const std::vector<std::string> expected = {"near box", "far box", "(shadows)", "background", "far sprite", "glass",
                                             "near sprite", "order 3", "vfx"};
  EXPECT_EQ(order, expected);
}

TEST_F(DrawListTest, NeighbouringSpritesWithOneTextureShareABatch) {
  auto other = eng::MakeSprite(eng::Image(4, 4, eng::Color::White()), "other", 4.0f);
  for (int i = 0; i < 50; ++i) AddSprite("a", Vec3(0, 0, 1.0f + i * 0.01f));
  eng::BuildDrawList(*camera, list);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].indexCount, 50u * 6u);

  // A sprite of another texture between them splits the run; a higher order moves it out again.
  auto* between = AddSprite("b", Vec3(0, 0, 1.255f), other);
  eng::BuildDrawList(*camera, list);
  // At z 1.255 it falls between 1.25 and 1.26, so drawing far to near gives 24 sprites, then b,
  // then the other 26.
  EXPECT_EQ(list.batches.size(), 3u);
  between->sortingOrder = 1;
  eng::BuildDrawList(*camera, list);
  // With order 1 it draws after all 50, which join up again into one run.
  EXPECT_EQ(list.batches.size(), 2u);
}

TEST_F(DrawListTest, ReadingAMaterialGivesTheRendererAPrivateCopy) {
  auto shared = std::make_shared<eng::Material>(eng::ShaderKind::Toon, "Shared");
  shared->SetMainColor(eng::Color(0, 0, 1));
  auto* a = AddBox("a", Vec3(0, 0, 0));
  auto* b = AddBox("b", Vec3(1, 0, 0));
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  a->material()->SetMainColor(eng::Color(1, 0, 0));
  EXPECT_NE(a->sharedMaterial(), shared);
  EXPECT_EQ(a->material(), a->material());  // copied once, not on every read
  EXPECT_EQ(shared->color(), eng::Color(0, 0, 1));
  EXPECT_EQ(b->drawnMaterial().color(), eng::Color(0, 0, 1));

  // A copy of the object shares the copied material until it reads its own.
  eng::GameObject* clone = eng::Instantiate(a->gameObject());
  auto* c = clone->GetComponent<eng::MeshRenderer>();
  // sharedMaterial() reads without copying; calling material() on the clone here would already
  // split the two.
  EXPECT_EQ(c->sharedMaterial(), a->sharedMaterial());
  c->material()->SetMainColor(eng::Color(0, 1, 0));
  EXPECT_EQ(a->drawnMaterial().color(), eng::Color(1, 0, 0));
}

TEST_F(DrawListTest, APropertyBlockReplacesEveryEarlierOverride) {
  auto* r = AddBox("pile", Vec3(0, 0, 0));
  // Rebuilds the list on each call, so later overrides are seen. The box is the scene's one
  // renderer, hence item 0, and at() throws if it was not drawn.
  auto params = [&] {
    eng::BuildDrawList(*camera, list);
    return list.items.at(0).params;
  };
  eng::MaterialPropertyBlock tint;
  tint.SetColor("_Color", eng::Color(0.5f, 0.4f, 0.3f));
  r->SetPropertyBlock(tint);
  EXPECT_EQ(params().color, eng::Color(0.5f, 0.4f, 0.3f));

  // A flash block without "_Color" drops the tint: blocks do not merge.
  eng::MaterialPropertyBlock flash;
  flash.SetFloat("_ShnIntense", 0.75f);
  r->SetPropertyBlock(flash);
  EXPECT_FLOAT_EQ(params().shnIntense, 0.75f);
  EXPECT_EQ(params().color, eng::Color::White());

  // The block is copied in: editing it later changes nothing until it is applied again.
  flash.SetFloat("_ShnIntense", 0.1f);
  // params() rebuilds the list, so a block held by reference would show 0.1 here.
  EXPECT_FLOAT_EQ(params().shnIntense, 0.75f);
  eng::MaterialPropertyBlock read;
  r->GetPropertyBlock(read);
  EXPECT_FLOAT_EQ(read.GetFloat("_ShnIntense"), 0.75f);
  r->SetPropertyBlock(eng::MaterialPropertyBlock{});
  EXPECT_FLOAT_EQ(params().shnIntense, 0.0f);
}

TEST_F(DrawListTest, OverlayAndScrollReachTheSpriteVertices) {
  auto* r = AddSprite("flashed", Vec3(0, 0, 0));
  r->color = eng::Color(1, 1, 1, 0.5f);
  r->material()->SetColor("_Overlay", eng::Color(1, 0, 0));
  r->material()->SetFloat("_OverlayAmount", 0.25f);
  r->material()->SetVector("_ScrollAmount", eng::Vec4(0.5f, 0, 0, 0));
  eng::BuildDrawList(*camera, list);
  ASSERT_EQ(list.vertices.size(), 4u);
  // The overlay amount travels in the alpha of the overlay colour, so one vertex attribute carries
  // both.
  EXPECT_EQ(list.vertices[0].overlay, eng::Color(1, 0, 0, 0.25f));
  EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.vertices[0].uv.x, 0.5f);
  // The scroll is added to each corner's u: 0 becomes 0.5 on one side and 1 becomes 1.5 on the
  // other, without wrapping back below 1.
  EXPECT_FLOAT_EQ(list.vertices[1].uv.x, 1.5f);
}

TEST_F(DrawListTest, ShadowCastersDropOneBlobEachOnTheGround) {
  eng::RenderSettings::ResetToDefaults();
  // Tilted down, the camera sees the ground; looking level from y = 0 it would have that plane
  // edge-on.
  camera->transform()->SetEulerAngles(Vec3(40, 0, 0));
  camera->transform()->SetPosition(Vec3(0, 10, -10));
  AddBox("on the ground", Vec3(0, 0.5f, 0));
  AddBox("floating", Vec3(2, 2.0f, 0));
  AddBox("no shadow", Vec3(-2, 0.5f, 0))->shadowCastingMode = eng::ShadowCastingMode::Off;
  AddBox("too high", Vec3(0, 50.0f, 0));
  eng::BuildDrawList(*camera, list);
  auto shadows = std::find_if(list.batches.begin(), list.batches.end(), [](const eng::DrawBatch& b) { return b.shadow; });
  ASSERT_NE(shadows, list.batches.end());
  // Two of the four boxes cast a blob: one has casting switched off and one is 50 units up. At six
  // indices a blob that makes 12, all in one batch.
  ASSERT_EQ(shadows->indexCount, 2u * 6u);
  // The blobs lie on the ground plane; the higher caster's is fainter.
  const auto& v = list.vertices;
  float groundAlpha = v[list.indices[shadows->firstIndex]].color.a;
  // The second quad, six indices on, is taken to be the floating box's, which was added second.
  float floatingAlpha = v[list.indices[shadows->firstIndex + 6]].color.a;
  EXPECT_NEAR(v[list.indices[shadows->firstIndex]].position.y, 0.0f, 0.05f);
  EXPECT_GT(groundAlpha, floatingAlpha);
}

TEST_F(DrawListTest, LinesFollowTheirPointsWithWidthAndColourAlongTheLength) {
  eng::GameObject* go = eng::NewGameObject("line");
  auto* line = go->AddComponent<eng::LineRenderer>();
  line->SetPositions({Vec3(-2, 0, 0), Vec3(0, 0, 0), Vec3(2, 0, 0)});
  line->startWidth = 0.2f;
  line->endWidth = 0.6f;
  line->widthMultiplier = 2.0f;
  line->startColor = eng::Color(1, 0, 0);
  line->endColor = eng::Color(0, 0, 1);
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->GetPosition(2), Vec3(2, 0, 0));
  eng::BuildDrawList(*camera, list);
  ASSERT_EQ(list.vertices.size(), 6u);  // two per point, no caps
  // Point p owns vertices 2p and 2p + 1, one on either side of the line, so the distance between
  // them is the width there.
  auto width = [&](int point) { return glm::length(list.vertices[point * 2].position - list.vertices[point * 2 + 1].position); };
  EXPECT_NEAR(width(0), 0.4f, 1e-4f);
  // The middle point is halfway along, so its width is (0.2 + 0.6) / 2 * 2 = 0.8; the ends are 0.2
  // * 2 and 0.6 * 2.
  EXPECT_NEAR(width(1), 0.8f, 1e-4f);
  EXPECT_NEAR(width(2), 1.2f, 1e-4f);
  EXPECT_EQ(list.vertices[0].color, eng::Color(1, 0, 0));
  EXPECT_EQ(list.vertices[5].color, eng::Color(0, 0, 1));
  // Shrinking keeps the first points.
  line->SetPositionCount(2);
  EXPECT_EQ(line->GetPosition(1), Vec3(0, 0, 0));
}

TEST_F(DrawListTest, WorldTextDrawsOneQuadPerGlyphAroundItsAnchor) {
  if (!eng::Font::Get(eng::FontStyle::Bold).loaded()) GTEST_SKIP() << "DejaVu Sans is not installed";
  auto* label = eng::NewGameObject("label")->AddComponent<eng::TextRenderer>();
  label->text = "Hi there";
  label->fontSize = 0.8f;
  label->fontStyle = eng::FontStyle::Bold;
  label->color = eng::Color(1, 0.5f, 0);
  auto extent = [&](Vec3& lo, Vec3& hi) {
    eng::BuildDrawList(*camera, list);
    lo = Vec3(1e9f), hi = Vec3(-1e9f);
    for (const auto& v : list.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
  };
  Vec3 lo, hi;
  extent(lo, hi);
  EXPECT_EQ(list.vertices.size(), 7u * 4u);  // the space draws nothing
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, eng::FontAtlas::Get().texture());
  EXPECT_EQ(list.vertices[0].color, eng::Color(1, 0.5f, 0));
  EXPECT_NEAR(lo.x + hi.x, 0.0f, 0.1f);  // centred on the object
  EXPECT_GT(hi.x - lo.x, 2.0f * 0.8f);    // eight characters are wider than two ems

  label->anchor = eng::TextAnchor::UpperLeft;
  extent(lo, hi);
  // The object stands at the origin and the text now runs right and down from it, so its left and
  // top edges sit near 0. Glyph quads get 0.05 of slack, while bounds() is held to 1e-4.
  EXPECT_GE(lo.x, -0.05f);
  EXPECT_LE(hi.y, 0.05f);
  eng::Bounds b = label->bounds();
  EXPECT_NEAR(b.min().x, 0.0f, 1e-4f);
  EXPECT_NEAR(b.max().y, 0.0f, 1e-4f);
}

}  // namespace
