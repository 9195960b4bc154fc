#include "game/glyphs/glyph_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/haptics.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/core/scene_cache.h"
#include "game/core/scriptable_instance.h"
#include "game/data/game_config.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/recorded_strokes.h"
#include "game/glyphs/stroke_noise.h"
#include "game/glyphs/stroke_recorder.h"
#include "common/open_panel.h"

namespace {

using eng::TouchPhase;
using eng::Vec2;
using game::GlyphReader;

using testing_support::OpenPanel;

// A combat scene reduced to what the reader meets: the glyph definitions, a full-screen drawing
// area with the reader and its three banners, and shields that can be shown and taken away.
class GlyphReaderTest : public testing_support::SaveTest {
 public:  // table rows reach the fixture through lambdas
  void SetUp() override {
    SaveTest::SetUp();
    // Table tests call SetUp again on the same fixture object, so results and the hook are reset
    // here; otherwise a row would inherit the counts of the row before it.
    changed = failed = 0;
    triggered.clear();
    onHit = nullptr;
    eng::Screen::SetSize(1080, 1920);
    eng::Haptics::ClearHistory();
    config_ = std::make_shared<game::GameConfig>();
    AddGlyph("caret", {{0, 0}, {50, 80}, {100, 0}});
    AddGlyph("rectangle", {{0, 90}, {0, 0}, {100, 0}, {100, 90}, {0, 90}});
    AddGlyph("line_h", {{0, 0}, {100, 0}}, 178.0f);
    {
      eng::ConstructionScope scope;
      eng::NewGameObject("ScriptableInstance")->AddComponent<game::ScriptableInstance>()->scriptableMap = {config_};
    }
    eng::Canvas* canvas = eng::CreateCanvas("Canvas");
    eng::CreateEventSystem();
    eng::UiImage* area = eng::CreateImage(canvas->transform(), "DrawArea", eng::Color(1, 1, 1, 0));
    eng::RectOf(area->gameObject())->Stretch();
    {
      eng::ConstructionScope scope;
      reader = area->gameObject()->AddComponent<GlyphReader>();
      // Each grade gets its own object, so a test can tell the grade from which one is active.
      // They start hidden, so an active banner can only be the reader's doing.
      for (auto* banner : {&reader->PerfectContainer, &reader->GoodContainer, &reader->OkContainer}) {
        eng::GameObject* go = eng::NewGameObject("Banner", canvas->transform());
        go->SetActive(false);
        *banner = go;
      }
    }
    reader->OnGlyphChanged.Add([this] { ++changed; });
    reader->OnGlyphTriggered.Add([this](const std::string& id, float score) {
      triggered.push_back(id);
      lastScore = score;
      // The hook runs inside the notification, so a test can change the scene at the very moment
      // of the hit, before the reader goes on to its banner.
      if (onHit) onHit(id);
    });
    reader->OnGlyphFailed.Add([this] { ++failed; });
  }
  void TearDown() override {
    eng::Screen::ResetToDefault();
    SaveTest::TearDown();
  }

  // Appends without looking for an id already present, which the look-up test uses to get two
  // definitions of one id. The configuration is shared with the scene, so a glyph added after
  // SetUp is found as well.
  void AddGlyph(const std::string& id, std::vector<Vec2> points, float maxConfidence = 8.0f) {
    auto glyph = std::make_shared<game::GlyphConfig>();
    glyph->Id = id;
    glyph->Points = std::move(points);
    glyph->MinConfidence = 1.7f;
    glyph->MaxConfidence = maxConfidence;
    config_->ListenedGlyphs.push_back(glyph);
  }

  // The id must already be defined, because GetGlyph gives null for an unknown one. A glyph has to
  // be shown by an active shield before the reader can match it.
  game::GlyphShieldController* Shield(const std::string& id) {
    auto* shield = eng::NewGameObject("Shield " + id)->AddComponent<game::GlyphShieldController>();
    shield->glyphConfig = GlyphReader::GetGlyph(id);
    shield->SetActive(true);
    return shield;
  }

  // The template drawn with a careful finger, one touch sample a frame, about 400 px across.
  std::vector<Vec2> Stroke(const std::string& id, bool reversed = false, uint64_t seed = 3) {
    // The fixed default seed makes repeated calls return the same samples, so scores from
    // separately built scenes can be compared.
    std::vector<Vec2> samples;
    game::StrokeNoise(seed).Draw(GlyphReader::GetGlyph(id)->Points, game::StrokeProfile::Exact(), Vec2(540, 900), 400,
                                 reversed, samples);
    return samples;
  }
  static void Finger(int id, TouchPhase phase, Vec2 p) { eng::Input::QueueTouch(id, phase, p); }
  // Needs at least one sample, since the first and last are read unchecked. With lift false the
  // finger stays down, which lets a test look at the stroke in progress before the release clears
  // it.
  void Draw(const std::vector<Vec2>& samples, int finger = 0, bool lift = true) {
    Finger(finger, TouchPhase::Began, samples.front());
    Step();
    for (size_t i = 1; i < samples.size(); ++i) {
      Finger(finger, TouchPhase::Moved, samples[i]);
      Step();
    }
    if (!lift) return;
    Finger(finger, TouchPhase::Ended, samples.back());
    Step();
  }
  int ActiveBanners() const {
    int n = 0;
    for (auto* banner : {&reader->PerfectContainer, &reader->GoodContainer, &reader->OkContainer})
      n += banner->Get()->activeSelf() ? 1 : 0;
    return n;
  }

  std::shared_ptr<game::GameConfig> config_;
  GlyphReader* reader = nullptr;
  int changed = 0, failed = 0;
  std::vector<std::string> triggered;
  float lastScore = 0.0f;
  std::function<void(const std::string&)> onHit;
};

TEST_F(GlyphReaderTest, AStrokeIsRecordedThinnedAndRecognised) {
  Shield("caret");
  Shield("rectangle");
  const std::vector<Vec2> samples = Stroke("caret");
  Draw(samples, 0, false);
  // 2 % of the 1080-pixel width apart, and every point announced.
  EXPECT_FLOAT_EQ(reader->PointSpacing(), 21.6f);
  // The caret's two legs are about 94 units each; drawn four times as large they make some 755 px,
  // room for at most about 35 points more than 21.6 px apart. Fifteen is therefore a loose floor.
  ASSERT_GE(reader->OngoingScreenGlyph.size(), 15u);
  EXPECT_LT(reader->OngoingScreenGlyph.size(), samples.size());
  for (size_t i = 1; i < reader->OngoingScreenGlyph.size(); ++i)
    EXPECT_GT(glm::distance(reader->OngoingScreenGlyph[i - 1], reader->OngoingScreenGlyph[i]), 21.6f);
  EXPECT_EQ(reader->OngoingWorldGlyph.size(), reader->OngoingScreenGlyph.size());
  // The count includes the first point, so the touch-down announces a change just as later points
  // do.
  EXPECT_EQ(changed, static_cast<int>(reader->OngoingScreenGlyph.size()));

  const int changedBefore = changed;
  Finger(0, TouchPhase::Ended, samples.back());
  Step();
  EXPECT_EQ(triggered, std::vector<std::string>{"caret"});
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(reader->OngoingScreenGlyph.empty());
  EXPECT_EQ(changed, changedBefore);  // cleared without a notification: the trace stays drawn
}

TEST_F(GlyphReaderTest, RecordedStrokesCarryTheirPointsTheGlyphsOnScreenAndWhatWasRead) {
  const std::string path = eng::Application::persistentDataPath() + "/strokes.jsonl";
  std::string error;
  ASSERT_TRUE(game::StrokeRecorder::Start(path, error)) << error;
  Shield("rectangle");
  Shield("caret");
  Draw(Stroke("caret"));
  Draw({{100, 100}, {100, 100}});  // a tap reads nothing and is recorded all the same
  game::StrokeRecorder::Stop();

  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  std::vector<std::string> skipped;
  const std::vector<game::RecordedStroke> strokes = game::ReadRecordedStrokes(text.str(), skipped);
  EXPECT_TRUE(skipped.empty());
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].visible, (std::vector<std::string>{"caret", "rectangle"}));
  EXPECT_EQ(strokes[0].meant, "caret");  // what the reader read
  ASSERT_GE(strokes[0].points.size(), 15u);
  EXPECT_NEAR(strokes[0].points.front().x, Stroke("caret").front().x, 0.01f);
  EXPECT_EQ(strokes[1].meant, "");  // refused with two glyphs on screen: unknown
  EXPECT_EQ(text.str().find("\"read\":null"), text.str().rfind("\"read\":"));
}

TEST_F(GlyphReaderTest, PointerEdgeCases) {
  struct Case {
    const char* what;
    std::function<void(GlyphReaderTest&)> play;
    std::vector<std::string> triggered;
    int failed;
  };
  const Case cases[] = {
      {"a tap matches nothing",
       [](GlyphReaderTest& t) {
         // Both events are queued before a single Step, so the touch begins and ends within one
         // frame.
         Finger(0, TouchPhase::Began, Vec2(500, 500));
         Finger(0, TouchPhase::Ended, Vec2(500, 500));
         t.Step();
       },
       {}, 1},
      {"a second finger is ignored and its release fails without ending the stroke",
       [](GlyphReaderTest& t) {
         const std::vector<Vec2> caret = t.Stroke("caret");
         t.Draw(caret, 0, false);
         // This Draw lifts finger 1 at its end, and that release is the one failure expected.
         // Finger 0 is still down and its own release afterwards yields the caret.
         t.Draw({Vec2(100, 1500), Vec2(300, 1500), Vec2(500, 1500)}, 1);
         Finger(0, TouchPhase::Ended, caret.back());
         t.Step();
       },
       {"caret"}, 1},
      {"a release while a panel is open recognises nothing",
       [](GlyphReaderTest& t) {
         // The panel is registered by address, so it is static, and it is removed before the row
         // ends so that it cannot block later rows.
         static OpenPanel panel;
         game::SceneCache::Instance().AddActivePanel(&panel);
         t.Draw(t.Stroke("caret"));
         game::SceneCache::Instance().RemoveActivePanel(&panel);
       },
       {}, 1},
      {"a panel does not block a reader that ignores panels",
       [](GlyphReaderTest& t) {
         static OpenPanel panel;
         game::SceneCache::Instance().AddActivePanel(&panel);
         // The flag needs no resetting: the next row's SetUp creates a new reader.
         t.reader->IgnorePanels = true;
         t.Draw(t.Stroke("caret"));
         game::SceneCache::Instance().RemoveActivePanel(&panel);
       },
       {"caret"}, 0},
      {"a straight glyph drawn backwards is recognised", [](GlyphReaderTest& t) { t.Draw(t.Stroke("line_h", true)); },
       {"line_h"}, 0},
      {"a glyph no shield shows cannot match", [](GlyphReaderTest& t) { t.Draw(t.Stroke("rectangle")); }, {}, 1},
      {"a wave start drops the stroke; its release fails",
       [](GlyphReaderTest& t) {
         const std::vector<Vec2> caret = t.Stroke("caret");
         t.Draw(caret, 0, false);
         t.reader->OnWaveStart(1);
         EXPECT_TRUE(t.reader->OngoingScreenGlyph.empty());
         EXPECT_TRUE(t.reader->OngoingWorldGlyph.empty());
         // The finger jumps about 400 px back to the start, far beyond the point spacing, so
         // thinning cannot be what keeps this sample out.
         Finger(0, TouchPhase::Moved, caret.front());
         t.Step();
         Finger(0, TouchPhase::Ended, caret.front());
         t.Step();
         EXPECT_TRUE(t.reader->OngoingScreenGlyph.empty());  // the dropped finger adds nothing
       },
       {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first pass takes down the scene the test framework set up. Shields come after SetUp
    // because they point at glyphs of the new configuration.
    TearDown();
    SetUp();
    Shield("caret");
    Shield("line_h");
    c.play(*this);
    EXPECT_EQ(triggered, c.triggered);
    EXPECT_EQ(failed, c.failed);
  }
}

TEST_F(GlyphReaderTest, AStrokeCountsFromItsGlyphsMinimumScore) {
  Shield("caret");
  const std::vector<Vec2> caret = Stroke("caret", false, 11);
  Draw(caret);
  ASSERT_EQ(triggered.size(), 1u);
  const float score = lastScore;
  struct Case {
    float minConfidence;
    bool recognised;
  };
  // The first score becomes the threshold. Drawing the same samples again scores the same, so the
  // first row tests equality, which counts, and the second lies one float step above, which does
  // not.
  for (const Case& c : {Case{score, true}, Case{std::nextafter(score, 1e9f), false}}) {
    SCOPED_TRACE(c.minConfidence);
    // The threshold is edited under a living reader, so this also relies on the limit being read
    // when the stroke is judged. The scene is not rebuilt, hence the manual resets below.
    GlyphReader::GetGlyph("caret")->MinConfidence = c.minConfidence;
    triggered.clear();
    failed = 0;
    Draw(caret);
    EXPECT_EQ(triggered.size(), c.recognised ? 1u : 0u);
    EXPECT_EQ(failed, c.recognised ? 0 : 1);
  }
}

// A refused stroke says so (OnStrokeMissed, with where the finger lifted and the shield's glyph it
// closely resembled); taps, slips, counted strokes and strokes a panel held back stay silent.
TEST_F(GlyphReaderTest, ARefusedStrokeIsReportedAsAMissWithTheGlyphItResembled) {
  struct Case {
    const char* what;
    std::function<void(GlyphReaderTest&)> play;
    bool missed;
    const char* resembles;  // null: no glyph on screen resembled it
  };
  const Case cases[] = {
      {"a tap", [](GlyphReaderTest& t) { t.Draw({Vec2(500, 500), Vec2(500, 500)}); }, false, nullptr},
      {"a slip shorter than the minimum", [](GlyphReaderTest& t) { t.Draw({Vec2(500, 500), Vec2(530, 500), Vec2(560, 505)}); },
       false, nullptr},
      {"a counted stroke", [](GlyphReaderTest& t) { t.Draw(t.Stroke("caret")); }, false, nullptr},
      {"a glyph no shield shows", [](GlyphReaderTest& t) { t.Draw(t.Stroke("rectangle")); }, true, nullptr},
      {"a trace of the caret just too loose to count",
       [](GlyphReaderTest& t) {
         const std::vector<Vec2> caret = t.Stroke("caret");
         t.Draw(caret);
         ASSERT_EQ(t.triggered.size(), 1u);
         GlyphReader::GetGlyph("caret")->MinConfidence = t.lastScore * 1.5f;
         t.Draw(caret);
       },
       true, "caret"},
      {"a stroke held back by a panel",
       [](GlyphReaderTest& t) {
         static OpenPanel panel;
         game::SceneCache::Instance().AddActivePanel(&panel);
         t.Draw(t.Stroke("rectangle"));
         game::SceneCache::Instance().RemoveActivePanel(&panel);
       },
       false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Shield("caret");
    std::vector<GlyphReader::StrokeMiss> misses;
    std::vector<Vec2> lifts;
    reader->OnStrokeMissed.Add([&](const GlyphReader::StrokeMiss& m) { misses.push_back(m); });
    reader->OnGlyphFailed.Add([&] { lifts.push_back(eng::Input::GetTouch(0).position); });
    c.play(*this);
    ASSERT_EQ(misses.size(), c.missed ? 1u : 0u);
    if (!c.missed) continue;
    EXPECT_EQ(misses[0].screenPoint, lifts.back());
    if (c.resembles) {
      ASSERT_NE(misses[0].resembles, nullptr);
      EXPECT_EQ(misses[0].resembles->Id, c.resembles);
    } else {
      EXPECT_EQ(misses[0].resembles, nullptr);
    }
  }
}

TEST_F(GlyphReaderTest, TheBannerShowsTheGradeWhileTheGlyphIsStillOnScreen) {
  struct Case {
    const char* what;
    float perfectOverScore;  // the caret's perfect threshold as a multiple of the stroke's score
    bool vibration;
    bool shieldBreaks;       // the hit takes the last caret shield away
    int banner;              // 0 perfect, 1 good, 2 plain, -1 none
    std::vector<eng::HapticPulse> pulses;
  };
  // The multiples place the score against the perfect threshold: 1.0 meets it exactly, 1.9 leaves
  // the score at about 0.53 of it, just over half, and 2.2 at about 0.45, just under.
  const Case cases[] = {
      {"perfect at the threshold", 1.0f, true, false, 0, {eng::HapticPulse::Heavy}},
      {"good from half of it", 1.9f, true, false, 1, {eng::HapticPulse::Medium}},
      {"plain below that", 2.2f, true, false, 2, {eng::HapticPulse::Medium}},
      {"vibration off", 1.0f, false, false, 0, {}},
      {"the last shield is gone", 1.0f, true, true, -1, {}},
  };
  const std::vector<Vec2> caret = Stroke("caret");
  Shield("caret");
  Draw(caret);
  ASSERT_EQ(triggered.size(), 1u);
  // Measured once with the default thresholds; each row then derives its perfect threshold from
  // it. The check on lastScore below confirms that moving the threshold leaves the score itself
  // alone.
  const float score = lastScore;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    game::GlyphShieldController* shield = Shield("caret");
    GlyphReader::GetGlyph("caret")->MaxConfidence = score * c.perfectOverScore;
    game::Database::Instance().SetData("vibration", c.vibration, true);
    // Set after SetUp, which clears the hook. This is the scene's only caret shield, so the hit
    // leaves none, and neither banner nor pulse may follow.
    if (c.shieldBreaks) onHit = [shield](const std::string&) { shield->SetActive(false); };
    Draw(caret);
    ASSERT_EQ(triggered.size(), 1u);
    EXPECT_FLOAT_EQ(lastScore, score);
    eng::GameObject* banners[] = {reader->PerfectContainer.Get(), reader->GoodContainer.Get(), reader->OkContainer.Get()};
    // A banner of -1 equals no index, so that row demands that all three are hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(banners[i]->activeSelf(), i == c.banner) << i;
    EXPECT_EQ(eng::Haptics::history(), c.pulses);
    if (c.banner >= 0) {
      StepSeconds(0.9);
      EXPECT_EQ(ActiveBanners(), 0);  // popped, held, shrunk away and hidden
    }
  }
}

TEST_F(GlyphReaderTest, SpacingIsTwoPercentOfTheAreaOnScreen) {
  eng::Screen::SetSize(540, 960);  // half the canvas's reference width: it scales by 0.5
  Shield("caret");
  // The second sample is only 5 px from the first and is dropped, leaving one point at x = 100.
  Draw({Vec2(100, 100), Vec2(105, 100)}, 0, false);
  EXPECT_FLOAT_EQ(reader->PointSpacing(), 10.8f);
  // Distance counts from the last kept point, not the last sample: 111 is 11 px from 100 but only
  // 6 px from the dropped 105, so measuring from the latter would lose it.
  Finger(0, TouchPhase::Moved, Vec2(111, 100));
  Step();
  EXPECT_EQ(reader->OngoingScreenGlyph.size(), 2u);  // 11 px: further than 10.8
}

TEST_F(GlyphReaderTest, WithoutALevelControllerTheReaderWarnsAndStillReads) {
  // The fixture's scene has no level controller; set-up has already run: build another reader.
  eng::LogCapture log;
  // The log capture is already open here, because the warning is given while the new reader is
  // being set up.
  auto* other = eng::NewGameObject("Reader")->AddComponent<GlyphReader>();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no LevelController"));
  eng::Destroy(other->gameObject());
  Step();
}

TEST_F(GlyphReaderTest, GlyphLookUpsTakeTheFirstDefinition) {
  // Same id but other points, so comparing with the first entry's address shows that order in the
  // list decides.
  AddGlyph("caret", {{0, 0}, {1, 1}, {2, 0}});
  EXPECT_EQ(GlyphReader::GetGlyph("caret"), config_->ListenedGlyphs[0].get());
  EXPECT_EQ(GlyphReader::GetAllGlyphs("caret").size(), 2u);
  EXPECT_EQ(GlyphReader::GetGlyph("nothing"), nullptr);
  EXPECT_TRUE(GlyphReader::GetAllGlyphs("nothing").empty());
}

}  // namespace
