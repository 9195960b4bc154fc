// Which UI element a pointer hits: sibling order, canvas order, opacity groups, inactive
// objects, raycast targets, raycasters and masks.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "ui_test_support.h"

namespace {

using eng::Rect;
using eng::Vec2;
using ui_test::UiTest;

// Builds a small stack of overlapping boxes and asks the event system which of them lie under a
// point, topmost first. Tests then change one aspect of the scene, such as sibling order, groups,
// canvases, masks or transforms, and compare the names that come back. No input is queued and no
// frame is stepped: the queries run directly on the current scene, so a change must show at once.
class RaycastTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Reaches up to y = 1000 only, so points above that hit nothing unless a test puts something
    // there.
    back = Box("Back", Rect{0, 0, 1080, 1000});
    panel = eng::NewUiObject("Panel", root());
    // Filling the root makes positions inside the panel equal to root positions, so the rectangles
    // of A and B can be read as canvas coordinates.
    eng::RectOf(panel)->Stretch();
    a = Box("A", Rect{300, 300, 400, 400}, panel->transform());
    // Same rectangle as A, so only the drawing order decides which of the two is hit first.
    b = Box("B", Rect{300, 300, 400, 400}, panel->transform());
    label = Box("Label", Rect{0, 0, 100, 100}, b->transform());  // a child draws over its parent
  }


 public:  // the cases below change the scene through lambdas
  // Name of the topmost hit, or "-" for none; relies on RaycastAll putting the frontmost element
  // first.
  std::string TopAt(Vec2 p) {
    std::vector<eng::RaycastResult> hits;
    events->RaycastAll(p, hits);
    return hits.empty() ? std::string("-") : hits.front().gameObject->name;
  }
  std::string AllAt(Vec2 p) {
    std::vector<eng::RaycastResult> hits;
    events->RaycastAll(p, hits);
    std::string names;
    for (const auto& h : hits) names += (names.empty() ? "" : ",") + h.gameObject->name;
    return names;
  }

  eng::UiImage *back = nullptr, *a = nullptr, *b = nullptr, *label = nullptr;
  eng::GameObject* panel = nullptr;
};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreHitFirst) {
  // Label sits at B's lower-left corner and covers 300..400 on both axes, so this point hits it
  // and (600, 600) does not.
  EXPECT_EQ(AllAt(Vec2(320, 320)), "Label,B,A,Back");
  EXPECT_EQ(AllAt(Vec2(600, 600)), "B,A,Back");
  b->transform()->SetAsFirstSibling();
  // Label moves behind A together with its parent but stays in front of B.
  EXPECT_EQ(AllAt(Vec2(320, 320)), "A,Label,B,Back");
  b->transform()->SetAsLastSibling();
  EXPECT_EQ(TopAt(Vec2(600, 600)), "B");
  EXPECT_EQ(TopAt(Vec2(900, 1500)), "-");
}

TEST_F(RaycastTest, WhatBlocksAndWhatLetsThrough) {
  struct Case {
    const char* what;
    // Receives the test object because the table's lambdas capture nothing; they reach the boxes
    // through it.
    std::function<void(RaycastTest&)> change;
    const char* top;  // at (600, 600)
  };
  const Case cases[] = {
      {"as built", [](RaycastTest&) {}, "B"},
      {"inactive object", [](RaycastTest& t) { t.b->gameObject()->SetActive(false); }, "A"},
      {"inactive parent", [](RaycastTest& t) { t.panel->SetActive(false); }, "Back"},
      {"disabled graphic", [](RaycastTest& t) { t.b->SetEnabled(false); }, "A"},
      {"not a raycast target", [](RaycastTest& t) { t.b->raycastTarget = false; }, "A"},
      {"invisible but a target", [](RaycastTest& t) { t.b->color.a = 0.0f; }, "B"},
      {"group not blocking",
       [](RaycastTest& t) { t.b->gameObject()->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false; }, "A"},
      {"group not blocking over both",
       [](RaycastTest& t) { t.panel->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false; }, "Back"},
      {"group that ignores its parents",
       [](RaycastTest& t) {
         t.panel->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
         // Frees A from the panel's group while B stays under it, so A is hit although B is drawn
         // over it.
         t.a->gameObject()->AddComponent<eng::CanvasGroup>()->ignoreParentGroups = true;
       },
       "A"},
      {"transparent group still blocks", [](RaycastTest& t) { t.panel->AddComponent<eng::CanvasGroup>()->alpha = 0.0f; }, "B"},
      {"non-interactable group still blocks",
       [](RaycastTest& t) { t.panel->AddComponent<eng::CanvasGroup>()->interactable = false; }, "B"},
      {"canvas without raycaster",
       [](RaycastTest& t) { t.canvas->GetComponent<eng::GraphicRaycaster>()->SetEnabled(false); }, "-"},
      {"destroyed this frame", [](RaycastTest& t) { eng::Destroy(t.b->gameObject()); }, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilds the scene for each row so that changes don't add up. SetUp also refreshes the box
    // pointers, which would otherwise refer to objects from before the reset.
    eng::Runtime::Get().Reset();
    SetUp();
    c.change(*this);
    // Asked without a step in between, so an object marked by Destroy has to be skipped before the
    // frame's end removes it.
    EXPECT_EQ(TopAt(Vec2(600, 600)), c.top);
  }
}

TEST_F(RaycastTest, CanvasesSortByOrderAndNestedOnesNeedTheirOwnRaycaster) {
  eng::Canvas* overlay = eng::CreateCanvas("Overlay", 5);
  Box("Popup", Rect{500, 500, 200, 200}, overlay->transform());
  EXPECT_EQ(TopAt(Vec2(600, 600)), "Popup");
  // Below the root canvas now, so B covers the popup at the same point.
  overlay->sortingOrder = -1;
  EXPECT_EQ(TopAt(Vec2(600, 600)), "B");

  // A nested canvas draws and is hit at its sibling place, but only with a raycaster of its own.
  eng::GameObject* nested = eng::NewUiObject("Nested", a->transform());
  eng::RectOf(nested)->Stretch();
  nested->AddComponent<eng::Canvas>();
  Box("Inner", Rect{0, 0, 400, 400}, nested->transform());
  // B would cover this point; with it gone the result depends on A and the canvas nested in it.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(TopAt(Vec2(600, 600)), "A");
  nested->AddComponent<eng::GraphicRaycaster>();
  EXPECT_EQ(TopAt(Vec2(600, 600)), "Inner");
  // Gives up the sibling place and sorts by its own order among the canvases, so Inner falls
  // behind A, its own ancestor.
  nested->GetComponent<eng::Canvas>()->overrideSorting = true;
  nested->GetComponent<eng::Canvas>()->sortingOrder = -2;  // now below the root canvas
  EXPECT_EQ(TopAt(Vec2(600, 600)), "A");
}

TEST_F(RaycastTest, MasksClipHitsAndPointerOverUi) {
  eng::GameObject* viewport = eng::NewUiObject("Viewport", root());
  eng::RectTransform* vr = eng::RectOf(viewport);
  vr->SetAnchors(Vec2(0.0f), Vec2(0.0f));
  vr->SetPivot(Vec2(0.0f));
  vr->SetSizeDelta(Vec2(400.0f, 200.0f));
  vr->SetAnchoredPosition(Vec2(0.0f, 1200.0f));
  viewport->AddComponent<eng::RectMask2D>();
  // The viewport covers y 1200..1400 and the item 1200..1800, so y = 1500 is inside the item's
  // rectangle but cut off by the mask.
  Box("Item", Rect{0, 0, 400, 600}, viewport->transform());  // sticks out above the viewport
  EXPECT_EQ(TopAt(Vec2(100, 1300)), "Item");
  EXPECT_EQ(TopAt(Vec2(100, 1500)), "-");
  EXPECT_TRUE(events->IsPointerOverUI(Vec2(100, 1300)));
  EXPECT_FALSE(events->IsPointerOverUI(Vec2(100, 1500)));
  EXPECT_TRUE(events->IsPointerOverUI(Vec2(10, 10)));  // the back panel
}

TEST_F(RaycastTest, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
  eng::RectTransform* rt = eng::RectOf(b->gameObject());
  b->gameObject()->SetActive(true);
  a->gameObject()->SetActive(false);
  // With A and Back out of the way, a miss on B reads as "-" instead of the name of something
  // behind it.
  back->gameObject()->SetActive(false);
  // B spans 300..700; scaled to half around its bottom-left pivot it spans 300..500.
  rt->localScale = eng::Vec3(0.5f, 0.5f, 1.0f);
  EXPECT_EQ(TopAt(Vec2(450, 450)), "B");
  EXPECT_EQ(TopAt(Vec2(600, 600)), "-");
  // Turned a quarter round its pivot it covers 100..300 to the left.
  rt->SetLocalEulerAngles(eng::Vec3(0.0f, 0.0f, 90.0f));
  // The half scale still applies: the corner 200 to the right of the pivot turns to 200 above it,
  // and the one 200 above turns to 200 left, so B covers x 100..300 and y 300..500. The next
  // point, (400, 400), was inside before the turn.
  EXPECT_EQ(TopAt(Vec2(200, 400)), "B");
  EXPECT_EQ(TopAt(Vec2(400, 400)), "-");
}

}  // namespace
