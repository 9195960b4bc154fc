// What a stroke tells the player in the real combat scene, through real pointer events: a stroke
// that did not count puffs and sounds where the finger lifted (and flashes the shield's glyph it
// was meant as), a tap stays silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_fixture.h"
#include "engine/core/live.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/stroke_miss_cue.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/glyphs/glyph_reader.h"
#include "game/glyphs/tutorial_drawer.h"

namespace {

using level_fixture::LevelPlay;
using level_fixture::Wave;

class StrokeFeedback : public LevelPlay {
 protected:
  // Live effects of the miss cue (the pool keeps them, inactive, once their particles are done).
  static int Puffs() {
    int n = 0;
    for (eng::ParticleSystem* ps : eng::FindObjectsOfType<eng::ParticleSystem>()) {
      const eng::Transform* root = ps->transform()->parent();
      if (root && root->gameObject()->name.starts_with("StrokeMiss")) ++n;
    }
    return n;
  }
  static bool Sounding(const std::string& id) {
    for (eng::AudioSource* source : eng::FindObjectsOfType<eng::AudioSource>(true))
      if (source->isPlaying() && source->clip && source->clip->name.starts_with(id + "_")) return true;
    return false;
  }
  static void Tap() {
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, eng::Vec2(540.0f, 700.0f));
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, eng::Vec2(543.0f, 702.0f));
    Step();
  }
};

TEST_F(StrokeFeedback, ARefusedStrokePuffsAndSoundsAndFlashesTheGlyphItWasMeantAs) {
  PlayCustom({Wave({"melee"}, {2}, {"caret"}, 0.0f)});
  ASSERT_TRUE(StepUntil([] { return !eng::Live<game::GlyphShieldController>().empty(); }));
  DismissDialogs();
  StepSeconds(1.0);
  game::StrokeMissCue* cue = eng::FindObjectOfType<game::StrokeMissCue>();
  ASSERT_NE(cue, nullptr);
  game::GlyphConfig* caret = game::GlyphReader::GetGlyph("caret");
  const float minConfidence = caret->MinConfidence;

  // A tap says nothing.
  Tap();
  EXPECT_EQ(Puffs(), 0);
  EXPECT_FALSE(Sounding(game::StrokeMissCue::kSound));

  // A rectangle, which no shield shows: a puff and a sound, but no glyph flashes.
  Draw(*game::GlyphReader::GetGlyph("rectangle"), game::StrokeProfile::Exact());
  EXPECT_EQ(Puffs(), 1);
  EXPECT_TRUE(Sounding(game::StrokeMissCue::kSound));
  EXPECT_EQ(cue->FlashesShowing(), 0);
  StepSeconds(1.5);
  EXPECT_EQ(Puffs(), 0);

  // A caret traced just too loosely for the caret on the shields: their glyph flashes.
  caret->MinConfidence = 1000.0f;
  cue->Reader->ResemblanceShare = 0.0f;  // any visible best match counts as resembled here
  Draw(*caret, game::StrokeProfile::Exact());
  caret->MinConfidence = minConfidence;
  EXPECT_EQ(Puffs(), 1);
  EXPECT_GE(cue->FlashesShowing(), 1);
  StepSeconds(1.0);
  EXPECT_EQ(cue->FlashesShowing(), 0);
}

// Past the first levels, a glyph's first appearance on a shield in a save is traced once, from
// its start point; after a restart the same glyph is not traced again.
TEST_F(StrokeFeedback, EachGlyphsFirstAppearanceTracesItsHintOnceAcrossARestart) {
  auto handShownWithin = [](double seconds) {
    bool shown = false;
    StepUntil([&] {
      eng::GameObject* hand = eng::FindObjectOfType<game::TutorialDrawer>()->Hand.Get();
      shown |= hand && hand->activeInHierarchy();
      return false;
    }, seconds);
    return shown;
  };
  auto play = [this] {
    PlayCustom({Wave({"melee"}, {3}, {"v"}, 0.0f)});
    ASSERT_TRUE(StepUntil([] { return !eng::Live<game::GlyphShieldController>().empty(); }));
  };
  play();
  EXPECT_TRUE(handShownWithin(6.0));
  EXPECT_TRUE(game::Database::Instance().GetData(game::TutorialDrawer::TaughtKey("v"), false));
  eng::GameObject* hand = eng::FindObjectOfType<game::TutorialDrawer>()->Hand.Get();
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->activeInHierarchy()) << "traced once, then gone";

  game::PlayerData::Save();
  Restart();
  eng::Runtime::Get().Reset();
  testing_support::UseLocalServices();
  play();
  EXPECT_FALSE(handShownWithin(6.0));
}

}  // namespace
