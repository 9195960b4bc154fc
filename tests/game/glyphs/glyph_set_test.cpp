// The shipped glyph set against human-like strokes: each glyph is read as itself drawn either way
// round, and no two glyphs that a wave can show together are taken for each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "game/data/config_library.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_report.h"
#include "game/glyphs/human_strokes.h"

namespace {

// Loads the real configuration and level data as the game ships them. The log capture lasts for
// the constructor and so covers both loads. glyphs() returns a reference into the configuration,
// valid only while this object lives.
struct ShippedSet {
  std::unique_ptr<game::ConfigLibrary> config = std::make_unique<game::ConfigLibrary>();
  std::unique_ptr<game::DataLoader> data;
  ShippedSet() {
    eng::LogCapture quiet;
    config->Load({});
    data = std::make_unique<game::DataLoader>("");
  }
  const std::vector<std::shared_ptr<game::GlyphConfig>>& glyphs() const { return config->gameConfig->ListenedGlyphs; }
};

// Loaded on first use and then shared by the tests, which only read it.
const ShippedSet& Shipped() {
  static const ShippedSet set;
  return set;
}

// The fixed seed gives the same strokes on each run, so a measured share can move only when the
// glyphs, the noise or the recognition change.
game::GlyphReportOptions Options(game::StrokeProfile profile, int strokes) {
  game::GlyphReportOptions options;
  options.profile = profile;
  options.strokesPerDirection = strokes;
  options.seed = 20261224;
  return options;
}

TEST(GlyphSet, EveryGlyphIsReadAsItselfDrawnEitherWay) {
  // Guards the loops below, which would pass without checking anything if the set came up empty.
  ASSERT_GE(Shipped().glyphs().size(), 10u);
  for (const auto& glyph : Shipped().glyphs()) EXPECT_TRUE(glyph->Sprite) << glyph->Id << " has no picture";
  struct Case {
    const char* who;
    game::StrokeProfile profile;
    float shapes, swipes;  // least share read as itself, all glyphs visible, and per direction
  };
  const Case cases[] = {
      {"new player", game::StrokeProfile::Novice(), 0.92f, 0.88f},
      {"practised player", game::StrokeProfile::Skilled(), 0.97f, 0.96f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    const game::GlyphReport report = game::MeasureGlyphs(Shipped().glyphs(), Options(c.profile, 100));
    for (const game::GlyphScores& g : report.glyphs) {
      SCOPED_TRACE(g.id);
      const float least = g.swipe ? c.swipes : c.shapes;
      EXPECT_GE(g.correctAllVisible, least);
      EXPECT_GE(g.reversedAccepted, least);
      // acceptedAlone covers both directions with equally many strokes, so twice it minus the
      // reversed share is the forward share: 0.95 overall with 0.93 reversed leaves 0.97 forward.
      EXPECT_GE(2.0f * g.acceptedAlone - g.reversedAccepted, least);  // drawn from the start
    }
  }
}

TEST(GlyphSet, GlyphsThatShareAWaveAreNotTakenForEachOther) {
  // Holds ordered pairs. The two inner loops meet each pair both ways round, so a confusion can be
  // looked up as drawn and read without sorting the names.
  std::set<std::pair<std::string, std::string>> together;
  for (const auto& [index, level] : Shipped().data->LevelData)
    for (const game::WaveData& wave : level.WaveData)
      for (const std::string& a : wave.GlyphIds)
        for (const std::string& b : wave.GlyphIds)
          if (a != b) together.insert({a, b});
  // Without any pair the loop below would skip each confusion and the test would prove nothing.
  ASSERT_FALSE(together.empty());
  const game::GlyphReport report = game::MeasureGlyphs(Shipped().glyphs(), Options(game::StrokeProfile::Novice(), 200));
  for (const game::GlyphConfusion& c : report.confusions) {
    if (!together.count({c.drawn, c.readAs})) continue;
    EXPECT_LE(c.rate, 0.02f) << c.drawn << " drawn, read as " << c.readAs;
  }
}

std::vector<std::vector<std::string>> WaveSets() {
  std::vector<std::vector<std::string>> sets;
  for (const auto& [index, level] : Shipped().data->LevelData)
    for (const game::WaveData& wave : level.WaveData) sets.push_back(wave.GlyphIds);
  return sets;
}

TEST(GlyphSet, PeoplesPigtailsAndChecksAreReadAsThemselvesInEveryWaveTheyAppearIn) {
  // Drawn through the models of people's strokes, not from our templates.
  const game::VisibleSetsReport report =
      game::MeasureVisibleSets(Shipped().glyphs(), WaveSets(), Options(game::StrokeProfile::Novice(), 300));
  for (const char* id : {"pigtail", "check"}) {
    SCOPED_TRACE(id);
    const game::GlyphAcrossSets* glyph = report.Find(id);
    ASSERT_NE(glyph, nullptr);
    EXPECT_GT(glyph->sets, 0);
    EXPECT_GE(glyph->least, 0.97f);
    EXPECT_GE(glyph->mean, 0.98f);
  }
  for (const game::VisibleSetScore& set : report.sets) EXPECT_FALSE(set.worst.empty());
}

TEST(GlyphSet, CheckNeverSharesAWaveWithCaretOrBrace) {
  // People's checks are read as a caret about one time in thirty when either is on screen.
  for (const std::vector<std::string>& ids : WaveSets()) {
    if (std::find(ids.begin(), ids.end(), "check") == ids.end()) continue;
    for (const char* other : {"caret", "brace"})
      EXPECT_EQ(std::find(ids.begin(), ids.end(), other), ids.end()) << "check with " << other;
  }
}

TEST(HumanStrokes, PeoplesPigtailCurlsUpIntoOneTallLoopThatCrossesItselfLow) {
  eng::Rng rng(11);
  std::vector<eng::Vec2> path;
  std::vector<float> aspects;
  for (int n = 0; n < 200; ++n) {
    ASSERT_TRUE(game::IntendedHumanStroke("pigtail", rng, path));
    eng::Vec2 lo = path[0], hi = path[0];
    for (eng::Vec2 p : path) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const float height = hi.y - lo.y;
    aspects.push_back((hi.x - lo.x) / height);
    // Starts at the left and leaves at the right, both low and at about the same height.
    EXPECT_LT(path.front().x - lo.x, 0.02f * (hi.x - lo.x));
    EXPECT_GT(path.back().x - lo.x, 0.98f * (hi.x - lo.x));
    EXPECT_LT(path.front().y - lo.y, 0.2f * height);
    EXPECT_LT(std::abs(path.back().y - path.front().y), 0.2f * height);
    // Turns one whole way round, anticlockwise.
    float turning = 0.0f;
    for (size_t i = 2; i < path.size(); ++i) {
      const eng::Vec2 a = path[i - 1] - path[i - 2], b = path[i] - path[i - 1];
      turning += std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
    }
    EXPECT_NEAR(turning * eng::kRad2Deg, 360.0f, 60.0f);
    // Crosses itself once, in the lowest quarter.
    int crossings = 0;
    for (size_t i = 1; i < path.size(); ++i)
      for (size_t j = i + 2; j < path.size(); ++j) {
        const eng::Vec2 p = path[i - 1], r = path[i] - p, q = path[j - 1], s = path[j] - q;
        const float d = r.x * s.y - r.y * s.x;
        if (std::abs(d) < 1e-6f) continue;
        const float t = ((q.x - p.x) * s.y - (q.y - p.y) * s.x) / d;
        const float u = ((q.x - p.x) * r.y - (q.y - p.y) * r.x) / d;
        if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) continue;
        ++crossings;
        EXPECT_LT((p + r * t).y - lo.y, 0.3f * height);
      }
    EXPECT_EQ(crossings, 1);
  }
  std::sort(aspects.begin(), aspects.end());
  EXPECT_NEAR(aspects[aspects.size() / 2], 1.4f, 0.08f);  // about 1.4 times as wide as tall
}

TEST(GlyphSet, PerfectTracesAreEarnedNotGiven) {
  // A new player's trace is perfect about a quarter of the time on every shape; a practised one
  // more often, but not always.
  const game::GlyphReport novice = game::MeasureGlyphs(Shipped().glyphs(), Options(game::StrokeProfile::Novice(), 100));
  const game::GlyphReport skilled = game::MeasureGlyphs(Shipped().glyphs(), Options(game::StrokeProfile::Skilled(), 100));
  for (size_t i = 0; i < novice.glyphs.size(); ++i) {
    // Both reports are measured from the same glyph list, so an index stands for the same glyph in
    // each.
    const game::GlyphScores& n = novice.glyphs[i];
    const game::GlyphScores& s = skilled.glyphs[i];
    SCOPED_TRACE(n.id);
    // The band has two sides: the lower limit keeps a perfect trace within a new player's reach,
    // the upper keeps it from being automatic. Swipes have a higher band than other shapes.
    EXPECT_GE(n.perfectAlone, n.swipe ? 0.25f : 0.12f);
    EXPECT_LE(n.perfectAlone, n.swipe ? 0.65f : 0.4f);
    EXPECT_GE(s.perfectAlone, n.perfectAlone);
    EXPECT_LE(s.perfectAlone, 0.8f);
  }
}

TEST(GlyphSet, EachPictureIsPaintedOnceForAllConfigurationLoads) {
  ShippedSet again;  // a later scene's load
  ASSERT_EQ(again.glyphs().size(), Shipped().glyphs().size());
  for (size_t i = 0; i < again.glyphs().size(); ++i) {
    const auto& glyph = again.glyphs()[i];
    SCOPED_TRACE(glyph->Id);
    EXPECT_EQ(glyph->Sprite, Shipped().glyphs()[i]->Sprite) << "painted again";
    EXPECT_EQ(eng::Resources::Load<eng::Sprite>("Glyphs/" + glyph->Id), glyph->Sprite);
  }
  // Other points are another picture, painted once too.
  ASSERT_NE(game::GlyphConfig::paintSprite, nullptr);
  // A copy, so the shipped glyph keeps its own id and points while these are altered.
  game::GlyphConfig other = *Shipped().glyphs()[0];
  other.Id = "test_other_shape";
  other.Points.back() += eng::Vec2(0.25f, 0.0f);
  const std::shared_ptr<eng::Sprite> painted = game::GlyphConfig::paintSprite(other);
  EXPECT_NE(painted, Shipped().glyphs()[0]->Sprite);
  EXPECT_EQ(game::GlyphConfig::paintSprite(other), painted);
  // The id now stays the same and only the last point moves, so a new picture here shows that the
  // points, not just the id, decide whether a painted one is reused.
  other.Points.back() += eng::Vec2(0.25f, 0.0f);
  EXPECT_NE(game::GlyphConfig::paintSprite(other), painted);
  // Takes the test's picture out of the shared resources again.
  eng::Resources::Unregister("Glyphs/test_other_shape");
}

TEST(StrokeNoise, TheSameSeedDrawsTheSameStroke) {
  const std::vector<eng::Vec2> caret = {{0, 0}, {50, 80}, {100, 0}};
  std::vector<eng::Vec2> a, b, c;
  // Each call starts a fresh generator, so the seed alone decides the outcome.
  game::StrokeNoise(5).Draw(caret, game::StrokeProfile::Novice(), {500, 500}, 300, false, a);
  game::StrokeNoise(5).Draw(caret, game::StrokeProfile::Novice(), {500, 500}, 300, false, b);
  game::StrokeNoise(6).Draw(caret, game::StrokeProfile::Novice(), {500, 500}, 300, false, c);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // One sample a frame of a finger at a plausible speed, starting and ending near the template's.
  EXPECT_GT(a.size(), 25u);
  EXPECT_LT(a.size(), 90u);
  // The caret's box, 100 by 80, is centred on (500, 500) and scaled by 3 to be 300 wide, so its
  // start (0, 0) lands at (350, 380) and its end at (650, 380).
  EXPECT_LT(glm::distance(a.front(), eng::Vec2(350, 380)), 90.0f);
  // Drawn into the vector that already holds an earlier stroke; the check on its front would fail
  // if the new samples were appended.
  game::StrokeNoise(5).Draw(caret, game::StrokeProfile::Exact(), {500, 500}, 300, true, b);
  EXPECT_LT(glm::distance(b.front(), eng::Vec2(650, 380)), 1.0f);  // reversed: from the end
  EXPECT_LT(glm::distance(b.back(), eng::Vec2(350, 380)), 1.0f);
}

}  // namespace
