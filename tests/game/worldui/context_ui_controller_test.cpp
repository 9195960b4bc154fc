// Context panels: one per object, pooled per id, following their objects, and easing aside
// when they would cover each other.
#include <gtest/gtest.h>

#include "game/worldui/context_ui_attacher.h"
#include "worldui_fixture.h"

namespace {

using game::ContextUI;
using worldui_test::kPixelsPerUnit;
using worldui_test::WorldUiTest;

class ContextUIControllerTest : public WorldUiTest {
 protected:
  void SetUp() override {
    WorldUiTest::SetUp();
    RegisterPanel<ContextUI>("test_label");
    RegisterPanel<ContextUI>("test_bar");
    RegisterPanel<ContextUI>("test_shy", [](ContextUI& ui) { ui.DontOverlap = true; });
    RegisterPanel<ContextUI>("test_aloof", [](ContextUI& ui) { ui.IgnoreOverlap = true; });
  }
  static size_t Panels() { return eng::FindObjectsOfType<ContextUI>(true).size(); }
};

TEST_F(ContextUIControllerTest, SameIdRefreshesOtherIdReplacesAndPools) {
  eng::GameObject* tree = Thing("Tree", 0.0f);
  eng::GameObject* rock = Thing("Rock", 1.0f);
  ContextUI* label = controller->AddContext(tree, nullptr, "test_label", true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->attached.Get(), tree);
  EXPECT_EQ(label->transform()->parent(), controller->ParentFirstSiblings->transform());

  EXPECT_EQ(controller->AddContext(tree, nullptr, "test_label", true), label);
  EXPECT_EQ(Panels(), 1u);

  ContextUI* bar = controller->AddContext(tree, nullptr, "test_bar", false);
  ASSERT_NE(bar, label);
  EXPECT_EQ(bar->transform()->parent(), controller->ParentLastSiblings->transform());
  EXPECT_EQ(controller->GetContext(tree), bar);
  EXPECT_FALSE(label->gameObject()->activeSelf());
  EXPECT_FALSE(label->IsAttached());
  EXPECT_EQ(controller->PooledCount("test_label"), 1u);

  // The released label serves the next object that asks for one, from the layer it was made in.
  EXPECT_EQ(controller->AddContext(rock, nullptr, "test_label", false), label);
  EXPECT_TRUE(label->gameObject()->activeSelf());
  EXPECT_EQ(label->attached.Get(), rock);
  EXPECT_EQ(label->transform()->parent(), controller->ParentFirstSiblings->transform());
  EXPECT_EQ(controller->PooledCount("test_label"), 0u);
  EXPECT_EQ(Panels(), 2u);

  controller->RemoveContext(rock);
  EXPECT_EQ(controller->GetContext(rock), nullptr);
  EXPECT_EQ(controller->PooledCount("test_label"), 1u);
  EXPECT_EQ(controller->AddContext(tree, nullptr, "no_such_panel", true), nullptr);
}

TEST_F(ContextUIControllerTest, PanelsFollowTheirObjectAndGoWithIt) {
  eng::GameObject* unit = Thing("Unit", 0.0f);
  eng::GameObject* head = Thing("Head", 0.0f, 1.0f);
  head->transform()->SetParent(unit->transform());
  ContextUI* ui = controller->AddContext(unit, head, "test_label", true);
  ui->offset = eng::Vec3(0.0f, 0.5f, 0.0f);
  Step();
  EXPECT_NEAR(ui->transform()->position().x, 540.0f, 0.01f);
  EXPECT_NEAR(ui->transform()->position().y, 960.0f + 1.5f * kPixelsPerUnit, 0.01f);
  unit->transform()->SetPosition(eng::Vec3(-1.0f, 0.0f, 10.0f));
  Step();
  EXPECT_NEAR(ui->transform()->position().x, 540.0f - kPixelsPerUnit, 0.01f);

  eng::Ref<ContextUI> ref = ui;
  eng::Destroy(unit);
  Step(2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(controller->RegisteredCount(), 0u);
}

TEST_F(ContextUIControllerTest, AttacherGetsItsPanelAtStart) {
  eng::GameObject* box = Thing("Box", 0.0f);
  auto* attacher = box->AddComponent<game::ContextUIAttacher>();
  attacher->ContextUIId = "test_label";
  attacher->Offset = eng::Vec3(0.0f, 1.0f, 0.0f);
  eng::GameObject* bare = Thing("Bare", 1.0f);
  bare->AddComponent<game::ContextUIAttacher>();  // no id: no panel
  Step();
  ContextUI* ui = controller->GetContext(box);
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(attacher->contextUI.Get(), ui);
  EXPECT_EQ(ui->offset, eng::Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_NEAR(ui->transform()->position().y, 960.0f + kPixelsPerUnit, 0.01f);
  EXPECT_EQ(controller->GetContext(bare), nullptr);
  attacher->DeattachContextUI();
  EXPECT_EQ(controller->GetContext(box), nullptr);
  EXPECT_EQ(controller->PooledCount("test_label"), 1u);
}

TEST_F(ContextUIControllerTest, CopyOfAnAttachedObjectGetsItsOwnPanel) {
  eng::GameObject* box = Thing("Box", 0.0f);
  auto* attacher = box->AddComponent<game::ContextUIAttacher>();
  attacher->ContextUIId = "test_label";
  attacher->Offset = eng::Vec3(0.0f, 1.0f, 0.0f);
  eng::GameObject* head = Thing("Head", 0.0f, 1.0f);
  head->transform()->SetParent(box->transform());
  attacher->Pivot = head;
  Step();
  ContextUI* original = controller->GetContext(box);
  ASSERT_NE(original, nullptr);
  eng::GameObject* copy = eng::Instantiate(box);
  copy->transform()->SetPosition(eng::Vec3(1.0f, 0.0f, 10.0f));
  Step();
  auto* copied = copy->GetComponent<game::ContextUIAttacher>();
  ContextUI* own = controller->GetContext(copy);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, original);
  EXPECT_EQ(copied->contextUI.Get(), own);
  EXPECT_EQ(own->offset, eng::Vec3(0.0f, 1.0f, 0.0f));
  // The copy's panel follows the copy's own head, the original's stays over the original.
  EXPECT_EQ(copied->GetPivot(), copy->transform()->Find("Head")->gameObject());
  EXPECT_NEAR(own->transform()->position().x, 540.0f + kPixelsPerUnit, 0.01f);
  EXPECT_NEAR(original->transform()->position().x, 540.0f, 0.01f);
  // Taking the copy's panel away leaves the original's in place.
  copied->DeattachContextUI();
  EXPECT_EQ(controller->GetContext(box), original);
  EXPECT_EQ(attacher->contextUI.Get(), original);
}

// u: a shy 200-pixel panel; v: a plain one. Centres 96 px apart, so they overlap by 104 px.
TEST_F(ContextUIControllerTest, OverlappingPanelEasesAsideAndBack) {
  struct Case {
    const char* what;
    float uX, vX;  // world x of the two objects
    const char* vId;
    float target;  // where u's shift settles while they overlap
  };
  const Case cases[] = {
      {"left of the other: moves left", 0.0f, 0.5f, "test_label", 104.0f},
      {"right of the other: moves right", 0.5f, 0.0f, "test_label", -104.0f},
      {"the other ignores overlaps: stays", 0.0f, 0.5f, "test_aloof", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::GameObject* a = Thing("A", c.uX);
    eng::GameObject* b = Thing("B", c.vX);
    ContextUI* u = controller->AddContext(a, nullptr, "test_shy", true);
    ContextUI* v = controller->AddContext(b, nullptr, c.vId, true);
    u->Refresh();  // placed at once, as their attachers do
    v->Refresh();
    Step();
    EXPECT_NEAR(u->overlapOffsetX, c.target * 5.0f / 60.0f, 1e-3);  // eased by 5 x frame time
    StepSeconds(3.0);
    EXPECT_NEAR(u->overlapOffsetX, c.target, 0.01);
    // Drawn left of its projected point by the shift.
    EXPECT_NEAR(u->transform()->position().x, 540.0f + c.uX * kPixelsPerUnit - c.target, 0.01);

    b->transform()->SetPosition(eng::Vec3(4.0f, 4.0f, 10.0f));  // apart: back to 0
    StepSeconds(3.0);
    EXPECT_NEAR(u->overlapOffsetX, 0.0f, 0.01);
    controller->RemoveAllContext();
    eng::Destroy(a);
    eng::Destroy(b);
    Step();
  }
}

TEST_F(ContextUIControllerTest, OverlapGeometry) {
  using Ctrl = game::ContextUIController;
  const eng::Rect a{0, 0, 100, 50}, b{60, 10, 100, 50}, touching{100, 0, 50, 50};
  EXPECT_TRUE(Ctrl::RectOverlap(a, b));
  EXPECT_FALSE(Ctrl::RectOverlap(a, touching));              // edges that meet do not overlap
  EXPECT_TRUE(Ctrl::RectOverlap(eng::Rect{100, 50, -100, -50}, b));  // negative sizes count as positive
  EXPECT_EQ(Ctrl::GetOverlapXOffset(a, b), 40.0f);
  EXPECT_EQ(Ctrl::GetOverlapXOffset(b, a), -40.0f);
}

}  // namespace
