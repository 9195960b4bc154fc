// The chapter strip as the player sees it, in the real scenes at a phone's 540 x 960: on the
// victory screen it stays inside the card through its whole slide, and at rest it is centred,
// there and in the menu, whether no level is won yet, some are, or play is past the last level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/save_fixture.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "game/core/scene_cache.h"
#include "game/menus/chapter_counter.h"
#include "game/menus/victory_screen_panel.h"

namespace {

using game::ChapterCounter;
using game::SceneCache;

struct Span {
  float left = 1.0e30f, right = -1.0e30f;
  bool empty() const { return left >= right; }
  float centre() const { return (left + right) * 0.5f; }
};

class ChapterStrip : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    eng::Screen::SetSize(540, 960);
  }
  void TearDown() override {
    SaveTest::TearDown();
    eng::Screen::ResetToDefault();
  }

  // What shows of an element on screen, horizontally: its rect cut by every mask above it.
  static Span Visible(const eng::GameObject* go) {
    const eng::Rect r = eng::RectOf(go->transform())->screenRect();
    Span span{r.xMin(), r.xMax()};
    for (eng::Transform* t = go->transform()->parent(); t; t = t->parent())
      if (auto* mask = t->gameObject()->GetComponent<eng::RectMask2D>(); mask && mask->enabled()) {
        const eng::Rect m = eng::RectOf(t)->screenRect();
        span.left = std::max(span.left, m.xMin());
        span.right = std::min(span.right, m.xMax());
      }
    return span;
  }
  // The shown marks and nodes of the strip, together.
  static Span Shown(const ChapterCounter& counter) {
    Span all;
    auto add = [&](const eng::GameObject* go) {
      if (!go || !go->activeInHierarchy()) return;
      const Span s = Visible(go);
      if (s.empty()) return;
      all.left = std::min(all.left, s.left);
      all.right = std::max(all.right, s.right);
    };
    for (const auto& note : counter.CompleteNotes) add(note.Get());
    for (const auto& node : counter.Nodes)
      if (node) add(node->gameObject());
    return all;
  }
};

TEST_F(ChapterStrip, OnTheVictoryCardItStaysInsideThroughItsSlideAndRestsCentred) {
  for (int32_t played : {0, 8, 200}) {  // the first level, a middle one, far past the last
    SCOPED_TRACE(played);
    SceneCache::Instance().SetPlayLevelIndex(played);
    SceneCache::Instance().SetCurrentLevelIndex(played);
    eng::Runtime::Get().LoadSceneNow(content::kLevelIndex);
    Step();
    game::VictoryScreenPanel* panel = game::VictoryScreenPanel::Instance();
    ASSERT_NE(panel, nullptr);
    ChapterCounter* counter = panel->ChapterCounter.Get();
    ASSERT_NE(counter, nullptr);
    // The card the strip sits on.
    const eng::Rect card = eng::RectOf(counter->transform()->parent())->screenRect();
    panel->Display();
    for (int frame = 0; frame < 240; ++frame) {
      Step();
      if (!counter->gameObject()->activeInHierarchy()) continue;
      const Span shown = Shown(*counter);
      ASSERT_FALSE(shown.empty());
      ASSERT_GE(shown.left, card.xMin() - 0.5f) << "frame " << frame;
      ASSERT_LE(shown.right, card.xMax() + 0.5f) << "frame " << frame;
    }
    EXPECT_NEAR(Shown(*counter).centre(), card.center().x, 1.0f);
  }
}

TEST_F(ChapterStrip, InTheMenuItRestsCentredOnTheScreen) {
  for (int32_t current : {0, 14, 200}) {
    SCOPED_TRACE(current);
    SceneCache::Instance().SetCurrentLevelIndex(current);
    eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
    StepSeconds(0.5);
    auto* counter = eng::FindObjectOfType<ChapterCounter>(false);
    ASSERT_NE(counter, nullptr);
    const Span shown = Shown(*counter);
    EXPECT_GE(shown.left, 0.0f);
    EXPECT_LE(shown.right, 540.0f);
    EXPECT_NEAR(shown.centre(), 270.0f, 1.0f);
  }
}

}  // namespace
