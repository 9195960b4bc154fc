// Layout of anchored rectangles: screen placement at several screen sizes and aspect ratios,
// the two ways of moving an element, re-parenting and copying.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "ui_test_support.h"

namespace {

using eng::Rect;
using eng::RectTransform;
using eng::Vec2;
using ui_test::UiTest;

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  SCOPED_TRACE(what);
  constexpr float kTol = 0.01f;
  EXPECT_NEAR(actual.x, expected.x, kTol);
  EXPECT_NEAR(actual.y, expected.y, kTol);
  EXPECT_NEAR(actual.width, expected.width, kTol);
  EXPECT_NEAR(actual.height, expected.height, kTol);
}

class RectLayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A badge pinned to the top-left corner.
    badge = eng::RectOf(eng::NewUiObject("Badge", root()));
    badge->SetAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
    badge->SetPivot(Vec2(0.0f, 1.0f));
    badge->SetSizeDelta(Vec2(200.0f, 100.0f));
    badge->SetAnchoredPosition(Vec2(40.0f, -60.0f));
    // A bar stretched along the bottom with side margins of 40.
    bar = eng::RectOf(eng::NewUiObject("Bar", root()));
    bar->SetAnchors(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f));
    bar->SetPivot(Vec2(0.5f, 0.0f));
    bar->SetSizeDelta(Vec2(-80.0f, 150.0f));
    bar->SetAnchoredPosition(Vec2(0.0f, 30.0f));
    // A button inside the bar, against its right edge.
    button = eng::RectOf(eng::NewUiObject("Button", bar));
    button->SetAnchors(Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f));
    button->SetPivot(Vec2(1.0f, 0.5f));
    button->SetSizeDelta(Vec2(100.0f, 50.0f));
    button->SetAnchoredPosition(Vec2(-10.0f, 0.0f));
    // A square in the middle of the screen.
    centre = eng::RectOf(eng::NewUiObject("Centre", root()));
    centre->SetSizeDelta(Vec2(300.0f, 300.0f));
  }
  RectTransform *badge = nullptr, *bar = nullptr, *button = nullptr, *centre = nullptr;
};

TEST_F(RectLayoutTest, AnchoredRectsFollowTheScreen) {
  struct Case {
    int width, height;
    float scale;  // expected canvas scale factor (Expand)
  };
  const Case cases[] = {
      {1080, 1920, 1.0f},          // the reference phone
      {540, 960, 0.5f},            // the desktop window, same aspect
      {1080, 2400, 1.0f},          // a tall phone: more layout height
      {1536, 2048, 2048.0f / 1920.0f},  // a tablet: more layout width
      {1920, 1080, 1080.0f / 1920.0f},  // landscape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    eng::Screen::SetSize(c.width, c.height);  // no frame needed: layout follows on demand
    const float k = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    EXPECT_NEAR(canvas->scaleFactor(), k, 1e-5f);
    ExpectRect(eng::RectOf(canvas)->screenRect(), Rect{0, 0, w, h}, "canvas covers the screen");
    ExpectRect(badge->screenRect(), Rect{40 * k, h - 60 * k - 100 * k, 200 * k, 100 * k}, "badge");
    ExpectRect(bar->screenRect(), Rect{40 * k, 30 * k, w - 80 * k, 150 * k}, "bar");
    ExpectRect(button->screenRect(), Rect{w - 40 * k - 10 * k - 100 * k, 30 * k + 75 * k - 25 * k, 100 * k, 50 * k}, "button");
    ExpectRect(centre->screenRect(), Rect{w / 2 - 150 * k, h / 2 - 150 * k, 300 * k, 300 * k}, "centre");
    EXPECT_NEAR(bar->rect().width, w / k - 80.0f, 0.01f);
    // Children keep their anchored positions when the parent's rect changes.
    EXPECT_EQ(button->anchoredPosition(), Vec2(-10.0f, 0.0f));
  }
}

TEST(CanvasScale, MatchModes) {
  struct Case {
    eng::ScreenMatchMode mode;
    float match;
    Vec2 screen;
    float expected;
  };
  const Vec2 ref(1080.0f, 1920.0f);
  const Case cases[] = {
      {eng::ScreenMatchMode::Expand, 0.0f, {2160, 1920}, 1.0f},
      {eng::ScreenMatchMode::Shrink, 0.0f, {2160, 1920}, 2.0f},
      {eng::ScreenMatchMode::MatchWidthOrHeight, 0.0f, {2160, 1920}, 2.0f},
      {eng::ScreenMatchMode::MatchWidthOrHeight, 1.0f, {2160, 1920}, 1.0f},
      {eng::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2160, 1920}, std::sqrt(2.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_NEAR(eng::Canvas::ScaleFactorFor(c.screen, ref, c.mode, c.match), c.expected, 1e-5f);
  }
}

TEST_F(RectLayoutTest, WorldPositionIsScreenPixelsAndLocalMovesAreLayoutUnits) {
  eng::Screen::SetSize(540, 960);  // k = 0.5
  Step();                           // the frame places every element again
  Vec2 before = Vec2(centre->position());
  EXPECT_NEAR(before.x, 270.0f, 1e-3f);
  EXPECT_NEAR(before.y, 480.0f, 1e-3f);
  // Moving the local position by 200 units moves the element 100 pixels and reads back as
  // anchored position.
  centre->localPosition.x += 200.0f;
  EXPECT_NEAR(centre->position().x, 370.0f, 1e-3f);
  EXPECT_NEAR(centre->anchoredPosition().x, 200.0f, 1e-3f);
  // Setting the world position places it on screen.
  centre->SetPosition(eng::Vec3(100.0f, 150.0f, 0.0f));
  EXPECT_NEAR(centre->screenRect().center().x, 100.0f, 1e-3f);
  EXPECT_NEAR(centre->screenRect().center().y, 150.0f, 1e-3f);
  // A local tween lands where anchoredPosition says, and survives a screen change.
  eng::Tween::MoveLocal(centre->gameObject(), eng::Vec3(-100.0f, 50.0f, 0.0f), 0.2f);
  StepSeconds(0.5);
  EXPECT_NEAR(centre->anchoredPosition().x, -100.0f, 1e-3f);
  EXPECT_NEAR(centre->anchoredPosition().y, 50.0f, 1e-3f);
  eng::Screen::SetSize(1080, 1920);
  EXPECT_NEAR(centre->screenRect().center().x, 540.0f - 100.0f, 1e-3f);
}

TEST_F(RectLayoutTest, OffsetsAndEdgeInsets) {
  // Margins of 40 at the sides and 30 at the bottom, as offsets from the anchors.
  EXPECT_EQ(bar->offsetMin(), Vec2(40.0f, 30.0f));
  EXPECT_EQ(bar->offsetMax(), Vec2(-40.0f, 180.0f));
  bar->SetOffsetMax(Vec2(-100.0f, 200.0f));
  ExpectRect(bar->screenRect(), Rect{40, 30, 1080 - 140, 170}, "after moving the upper-right corner");
  centre->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20.0f, 400.0f);
  ExpectRect(centre->screenRect(), Rect{390, 1920 - 420, 300, 400}, "hung from the top edge");
  centre->Stretch();
  ExpectRect(centre->screenRect(), Rect{0, 0, 1080, 1920}, "stretched over the parent");
}

TEST_F(RectLayoutTest, ReparentingKeepsOrResetsThePlace) {
  button->SetParent(centre, false);  // keep the layout values under the new parent
  EXPECT_EQ(button->anchoredPosition(), Vec2(-10.0f, 0.0f));
  ExpectRect(button->screenRect(), Rect{540 + 150 - 10 - 100, 960 - 25, 100, 50}, "placed by its anchors in the new parent");
  Rect onScreen = button->screenRect();
  button->SetParent(root(), true);  // keep the place on screen
  ExpectRect(button->screenRect(), onScreen, "kept where it was");
  eng::Screen::SetSize(540, 960);
  EXPECT_NEAR(button->screenRect().width, 50.0f, 1e-3f);
}

TEST_F(RectLayoutTest, CopyOfALiveElementIsARectWithTheSameLayout) {
  eng::GameObject* copy = eng::Instantiate(bar->gameObject(), root());
  RectTransform* rt = eng::RectOf(copy);
  ASSERT_NE(rt, nullptr);
  ExpectRect(rt->screenRect(), bar->screenRect(), "bar copy");
  ASSERT_EQ(rt->childCount(), 1);
  auto* childCopy = dynamic_cast<RectTransform*>(rt->GetChild(0));
  ASSERT_NE(childCopy, nullptr);
  ExpectRect(childCopy->screenRect(), button->screenRect(), "button copy");
  // The copy lays out on its own.
  bar->SetSizeDelta(Vec2(-200.0f, 150.0f));
  EXPECT_NEAR(rt->rect().width, 1080.0f - 80.0f, 1e-3f);
}

TEST_F(UiTest, UiBuiltInAConstructionScopeLaysOutOnceAwake) {
  eng::RectTransform* corner = nullptr;
  eng::RectTransform* hidden = nullptr;
  {
    eng::ConstructionScope scope;  // as a scene builder or a template runs
    eng::Canvas* c = eng::CreateCanvas("Built");
    corner = eng::RectOf(eng::NewUiObject("Corner", c->transform()));
    corner->SetAnchors(Vec2(1.0f), Vec2(1.0f));
    corner->SetPivot(Vec2(1.0f));
    corner->SetSizeDelta(Vec2(100.0f, 100.0f));
    eng::GameObject* panel = eng::NewUiObject("Panel", c->transform());
    eng::RectOf(panel)->Stretch();
    panel->SetActive(false);
    hidden = eng::RectOf(eng::NewUiObject("Hidden", panel->transform()));
    hidden->Stretch();
  }
  eng::Screen::SetSize(540, 960);
  Step();
  ExpectRect(corner->screenRect(), Rect{490, 910, 50, 50}, "pinned to the top-right corner");
  hidden->parent()->gameObject()->SetActive(true);
  ExpectRect(hidden->screenRect(), Rect{0, 0, 540, 960}, "woken under an inactive parent");
}

}  // namespace
