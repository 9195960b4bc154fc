#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tween.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/core/scene_cache.h"
#include "game/core/scriptable_instance.h"
#include "game/data/game_config.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_drawer.h"
#include "game/glyphs/glyph_reader.h"
#include "game/glyphs/tutorial_drawer.h"
#include "common/open_panel.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using game::GlyphDrawer;
using game::GlyphReader;
using game::TutorialDrawer;

using testing_support::OpenPanel;

// A reader (driven by calling its handlers), the trace drawer and the tracing hint.
class GlyphDrawingTest : public testing_support::SaveTest {
 public:
  void SetUp() override {
    SaveTest::SetUp();
    config_ = std::make_shared<game::GameConfig>();
    auto caret = std::make_shared<game::GlyphConfig>();
    caret->Id = "caret";
    caret->Points = {{0, 0}, {50, 80}, {100, 0}};
    config_->ListenedGlyphs.push_back(caret);
    {
      eng::ConstructionScope scope;
      eng::NewGameObject("ScriptableInstance")->AddComponent<game::ScriptableInstance>()->scriptableMap = {config_};
    }
    eng::ConstructionScope scope;
    reader = eng::NewGameObject("Reader")->AddComponent<GlyphReader>();
    eng::GameObject* trace = eng::NewGameObject("Trace");
    line = trace->AddComponent<eng::LineRenderer>();
    line->widthMultiplier = 0.3f;
    line->startColor = eng::Color(1, 1, 1, 0.2f);
    line->endColor = eng::Color(1, 0.9f, 0.6f, 1);
    drawer = trace->AddComponent<GlyphDrawer>();
    drawer->GlyphRenderer = line;
    drawer->Reader = reader;
  }

  void Stroke(int points) {
    reader->ResetTouch();
    for (int i = 0; i < points; ++i) {
      reader->OngoingWorldGlyph.push_back(Vec3(static_cast<float>(i), 0, 0));
      reader->OngoingScreenGlyph.push_back(Vec2(static_cast<float>(i) * 30, 0));
      reader->OnGlyphChanged.Invoke();
    }
  }
  TutorialDrawer* AddHint(int32_t levelIndex) {
    game::SceneCache::Instance().PlayLevelIndex = levelIndex;
    eng::ConstructionScope scope;
    eng::GameObject* space = eng::NewGameObject("HintSpace");
    hand = eng::NewGameObject("Hand", space->transform());
    diagram = eng::NewGameObject("Diagram", space->transform())->AddComponent<eng::LineRenderer>();
    diagram->useWorldSpace = false;
    auto* hint = space->AddComponent<TutorialDrawer>();
    hint->Reader = reader;
    hint->Hand = hand;
    hint->Line = diagram;
    return hint;
  }
  game::GlyphShieldController* Shield() {
    auto* shield = eng::NewGameObject("Shield")->AddComponent<game::GlyphShieldController>();
    shield->glyphConfig = GlyphReader::GetGlyph("caret");
    shield->SetActive(true);
    return shield;
  }

  std::shared_ptr<game::GameConfig> config_;
  GlyphReader* reader = nullptr;
  eng::LineRenderer* line = nullptr;
  GlyphDrawer* drawer = nullptr;
  eng::GameObject* hand = nullptr;
  eng::LineRenderer* diagram = nullptr;
};

TEST_F(GlyphDrawingTest, ARecognisedTraceIsHeldThenFadesAndThins) {
  Step();  // the drawer starts and records the line's look
  Stroke(12);
  ASSERT_EQ(line->positionCount(), 12);
  reader->OnGlyphTriggered.Invoke("caret", 9.0f);
  struct Sample {
    double at;        // seconds after the release
    float width;      // multiple of the designers' width multiplier
    float endAlpha;
  };
  const Sample samples[] = {{0.5, 1.0f, 1.0f}, {0.98, 1.0f, 1.0f}, {1.3, 0.0f, 0.0f}, {2.0, 0.0f, 0.0f}};
  double now = 0.0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    StepSeconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(line->widthMultiplier, 0.3f * s.width, 1e-4f);
    EXPECT_NEAR(line->endColor.a, s.endAlpha, 1e-4f);
    EXPECT_NEAR(line->startColor.a, 0.2f * s.endAlpha, 1e-4f);  // the tail stays dimmer than the head
    EXPECT_EQ(line->positionCount(), 12);  // the points stay; the line is just gone
  }
}

TEST_F(GlyphDrawingTest, ANewStrokeDuringTheFadeComesBackAtFullStrength) {
  Step();
  Stroke(5);
  reader->OnGlyphTriggered.Invoke("caret", 9.0f);
  StepSeconds(1.22);  // the ease winds up below 0 first, so the fade shows late in its 0.25 s
  ASSERT_LT(line->endColor.a, 0.99f);
  Stroke(2);
  EXPECT_FLOAT_EQ(line->widthMultiplier, 0.3f);
  EXPECT_FLOAT_EQ(line->endColor.a, 1.0f);
  EXPECT_EQ(line->positionCount(), 2);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(line->endColor.a, 1.0f);  // the fade was cancelled, not just interrupted
}

TEST_F(GlyphDrawingTest, AFailedStrokeOrAWaveStartClearsTheLineAndAPanelStopsItFollowing) {
  Step();
  Stroke(6);
  reader->OnGlyphFailed.Invoke();
  EXPECT_EQ(line->positionCount(), 0);
  Stroke(6);
  reader->OnWaveStart(1);
  EXPECT_EQ(line->positionCount(), 0);

  OpenPanel panel;
  game::SceneCache::Instance().AddActivePanel(&panel);
  Stroke(4);
  EXPECT_EQ(line->positionCount(), 0);
  reader->IgnorePanels = true;
  Stroke(4);
  EXPECT_EQ(line->positionCount(), 4);
  game::SceneCache::Instance().RemoveActivePanel(&panel);
}

TEST(TutorialDrawerReshape, FillsTheHintBoxEachAxisOnItsOwn) {
  struct Case {
    const char* what;
    std::vector<Vec2> points;
    std::vector<Vec3> expected;
  };
  const Case cases[] = {
      {"a wide caret stretched to the tall box", {{0, 0}, {50, 80}, {100, 0}}, {{-5, -19, 0}, {0, -7, 0}, {5, -19, 0}}},
      {"a horizontal swipe on the middle line", {{0, 3}, {100, 3}}, {{-5, -13, 0}, {5, -13, 0}}},
      {"a vertical swipe down the middle", {{7, 100}, {7, 0}}, {{0, -7, 0}, {0, -19, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Vec3> got = TutorialDrawer::Reshape(c.points);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_LT(glm::distance(got[i], c.expected[i]), 1e-4f) << i;
  }
}

TEST_F(GlyphDrawingTest, TheHintTracesTheShieldsGlyphFromItsStartWhileThePlayerIsNotDrawing) {
  TutorialDrawer* hint = AddHint(0);
  Step();
  reader->ResetTouch();  // a wave start: Show(0.5)
  StepSeconds(1.0);
  EXPECT_FALSE(hand->activeSelf());  // no shield yet: it waits and shows nothing
  Shield();
  Step();
  ASSERT_TRUE(hand->activeSelf());
  EXPECT_EQ(diagram->positionCount(), 3);
  // It starts at the glyph's start point and passes the apex and the end, 13 units apart each,
  // at 0.035 s a unit.
  EXPECT_LT(glm::distance(hand->transform()->localPosition, Vec3(-5, -19, 0)), 0.5f);
  float nearestApex = 1e9f;
  double reachedEnd = -1.0;
  const double began = eng::Time::time;
  while (eng::Time::time - began < 1.2 && reachedEnd < 0.0) {
    Step();
    const Vec3 at = hand->transform()->localPosition;
    nearestApex = std::min(nearestApex, glm::distance(at, Vec3(0, -7, 0)));
    if (glm::distance(at, Vec3(5, -19, 0)) < 1e-4f) reachedEnd = eng::Time::time - began;
  }
  EXPECT_LT(nearestApex, 0.5f);
  EXPECT_NEAR(reachedEnd, 26 * 0.035, 0.05);
  // Drawing hides it; the end of the stroke brings it back.
  Stroke(3);
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_FALSE(hint->IsRunning());
  reader->OnGlyphFailed.Invoke();
  StepSeconds(0.6);
  EXPECT_TRUE(hand->activeSelf());
}

TEST_F(GlyphDrawingTest, TheHintNeverRunsTwiceAndStopsPastTheLimit) {
  Db().SetData(TutorialDrawer::TaughtKey("caret"), true, false);  // only the looping hint is left
  TutorialDrawer* hint = AddHint(1);
  Shield();
  Step();
  // Show after Show replaces the routine: one hand, moved by one routine.
  hint->Show(0.0f);
  Step(3);
  hint->Show(0.0f);
  Step();
  const Vec3 start = hand->transform()->localPosition;
  EXPECT_LT(glm::distance(start, Vec3(-5, -19, 0)), 0.5f);  // the new routine starts over
  Step();
  const Vec3 next = hand->transform()->localPosition;
  // One frame of one routine moves the hand one step's worth, not two.
  EXPECT_NEAR(glm::distance(start, next), (1.0f / 60.0f) / (13.0f * 0.035f) * 13.0f, 0.05f);

  hint->OnWaveStart(2);  // still within the limit
  EXPECT_TRUE(hint->IsRunning());
  hint->OnWaveStart(3);  // past it: unsubscribed and hidden
  EXPECT_FALSE(hint->IsRunning());
  EXPECT_FALSE(hand->activeSelf());
  reader->OnGlyphFailed.Invoke();
  StepSeconds(1.0);
  EXPECT_FALSE(hand->activeSelf());
}

TEST_F(GlyphDrawingTest, NoHintAtOrAboveTheLevelLimitForAGlyphAlreadyTaught) {
  Db().SetData(TutorialDrawer::TaughtKey("caret"), true, false);
  AddHint(2);
  Shield();
  Step();
  reader->OnGlyphFailed.Invoke();
  reader->ResetTouch();
  StepSeconds(2.0);
  EXPECT_FALSE(hand->activeSelf());
}

// Past the first levels each glyph is traced once, the first time it shows on a shield: drawing
// hides it and it comes back until a whole trace was seen (or the glyph was drawn and counted),
// and the save store remembers it for every later level.
TEST_F(GlyphDrawingTest, EachGlyphIsTracedOnceWhereverItFirstShows) {
  const Vec3 start(-5, -19, 0), end(5, -19, 0);
  auto traceThrough = [&] {
    // The hand runs from the start point to the end and then goes away.
    bool atEnd = false;
    for (int i = 0; i < 120 && hand->activeSelf(); ++i) {
      Step();
      atEnd |= glm::distance(hand->transform()->localPosition, end) < 1e-4f;
    }
    return atEnd && !hand->activeSelf();
  };
  auto appears = [&] {
    for (int i = 0; i < 60 && !hand->activeSelf(); ++i) Step();
    return hand->activeSelf();
  };
  TutorialDrawer* hint = AddHint(7);
  Shield();
  Step();
  reader->ResetTouch();  // a wave start
  ASSERT_TRUE(appears());
  EXPECT_LT(glm::distance(hand->transform()->localPosition, start), 0.5f);
  StepSeconds(0.3);
  Stroke(3);  // the player starts drawing mid-trace: the hint steps aside, not yet taught
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_FALSE(hint->IsTaught(GlyphReader::GetGlyph("caret")));
  reader->OnGlyphFailed.Invoke();
  ASSERT_TRUE(appears());
  EXPECT_LT(glm::distance(hand->transform()->localPosition, start), 0.5f);  // from the start again
  EXPECT_TRUE(traceThrough());
  EXPECT_TRUE(hint->IsTaught(GlyphReader::GetGlyph("caret")));
  EXPECT_TRUE(Db().GetData(TutorialDrawer::TaughtKey("caret"), false));
  EXPECT_TRUE(Db().IsPersisted(TutorialDrawer::TaughtKey("caret")));
  reader->OnGlyphFailed.Invoke();
  StepSeconds(2.0);
  EXPECT_FALSE(hand->activeSelf());

  // The next level (a new hint over the same save) does not show it again.
  eng::DestroyImmediate(hint->gameObject());
  AddHint(9);
  reader->ResetTouch();
  StepSeconds(2.0);
  EXPECT_FALSE(hand->activeSelf());

  // A glyph drawn and counted before its trace was seen counts as taught too.
  Db().SetData(TutorialDrawer::TaughtKey("caret"), false, false);
  TutorialDrawer* fresh = AddHint(9);
  Step();
  reader->OnGlyphTriggered.Invoke("caret", 5.0f);
  EXPECT_TRUE(fresh->IsTaught(GlyphReader::GetGlyph("caret")));
}

}  // namespace
