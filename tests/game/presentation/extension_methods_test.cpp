// Rect helpers: corners placed where asked whatever the pivot, sizes changed around the pivot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/presentation/extension_methods.h"

namespace {

using game::ExtensionMethods;

// Checks layout helpers on one box whose pivot is off centre, and list helpers on plain vectors.
// SetUp builds the box under a large parent before each fixture test; the test moves or resizes it
// through ExtensionMethods and reads the outcome back through Corner, which works from rect() and
// localPosition rather than from the helpers being tested. The list test needs no engine objects
// and runs without the fixture.
class ExtensionMethodsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::GameObject* parent = eng::NewUiObject("Parent");
    eng::RectOf(parent)->SetSizeDelta(eng::Vec2(1000.0f, 1000.0f));
    rect = eng::RectOf(eng::NewUiObject("Box", parent->transform()));
    rect->SetSizeDelta(eng::Vec2(200.0f, 100.0f));
    rect->SetPivot(eng::Vec2(0.25f, 0.75f));
  }
  // A corner (0 or 1 along each axis) in the parent's local units.
  eng::Vec2 Corner(float cx, float cy) const {
    const eng::Rect r = rect->rect();
    // rect() is measured from the pivot, so at 200 by 100 with pivot (0.25, 0.75) it starts at
    // (-50, -75), and the right top corner lies at localPosition + (150, 25).
    return eng::Vec2(rect->localPosition) + eng::Vec2(r.x + cx * r.width, r.y + cy * r.height);
  }
  eng::RectTransform* rect = nullptr;
};

TEST_F(ExtensionMethodsTest, CornersLandWhereAsked) {
  const struct {
    const char* what;
    void (*place)(eng::RectTransform*, eng::Vec2);
    float cx, cy;
  } cases[] = {
      {"left bottom", &ExtensionMethods::SetLeftBottomPosition, 0, 0},
      {"left top", &ExtensionMethods::SetLeftTopPosition, 0, 1},
      {"right bottom", &ExtensionMethods::SetRightBottomPosition, 1, 0},
      {"right top", &ExtensionMethods::SetRightTopPosition, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.place(rect, eng::Vec2(30.0f, -40.0f));
    const eng::Vec2 at = Corner(c.cx, c.cy);
    EXPECT_NEAR(at.x, 30.0f, 1e-3);
    EXPECT_NEAR(at.y, -40.0f, 1e-3);
  }
}

TEST_F(ExtensionMethodsTest, ResizingKeepsThePivotInPlace) {
  ExtensionMethods::SetPositionOfPivot(rect, eng::Vec2(10.0f, 20.0f));
  const eng::Vec2 leftBottom = Corner(0, 0);
  ExtensionMethods::SetSize(rect, eng::Vec2(400.0f, 300.0f));
  EXPECT_NEAR(ExtensionMethods::GetWidth(rect), 400.0f, 1e-3);
  EXPECT_NEAR(ExtensionMethods::GetHeight(rect), 300.0f, 1e-3);
  EXPECT_NEAR(rect->localPosition.x, 10.0f, 1e-3);
  EXPECT_NEAR(rect->localPosition.y, 20.0f, 1e-3);
  // The corner moved out by the pivot's share of the growth.
  EXPECT_NEAR(Corner(0, 0).x, leftBottom.x - 200.0f * 0.25f, 1e-3);
  // Height grows from 100 to 300, and 0.75 of that 200 lies below the pivot, so the bottom edge
  // drops by 150.
  EXPECT_NEAR(Corner(0, 0).y, leftBottom.y - 200.0f * 0.75f, 1e-3);
  ExtensionMethods::SetWidth(rect, 100.0f);
  EXPECT_EQ(ExtensionMethods::GetSize(rect), eng::Vec2(100.0f, 300.0f));
}

TEST(ExtensionMethods, TextLists) {
  const std::vector<std::string> owned = {"fire", "ice", "wind"};
  EXPECT_TRUE(ExtensionMethods::ContainsAtLeastOneSame(owned, {"stone", "ice"}));
  EXPECT_FALSE(ExtensionMethods::ContainsAtLeastOneSame(owned, {"stone"}));
  // The result follows the order of the first list, not of owned; "stone" is dropped.
  EXPECT_EQ(ExtensionMethods::Collect({"wind", "stone", "fire"}, owned), (std::vector<std::string>{"wind", "fire"}));
  std::vector<int> deck = {1, 2, 3, 4, 5, 6, 7, 8};
  ExtensionMethods::Shuffle(deck);
  // The shuffled order is random, so sorting first leaves only the question of whether a value was
  // lost or doubled.
  std::sort(deck.begin(), deck.end());
  EXPECT_EQ(deck, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
