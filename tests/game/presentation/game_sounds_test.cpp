// The shipped sound set: every id the code plays exists, and every clip synthesises into a sound
// that is short where it should be, has no silence-only or clipped output, and a unique name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/audio/sound_library.h"
#include "engine/platform/resources.h"
#include "game/data/audio_config.h"
#include "game/data/config_reader.h"

namespace {

TEST(GameSounds, EveryClipIsAudibleUnclippedAndUniquelyNamed) {
  std::set<std::string> names;
  for (const content::SoundSet& set : content::AllSoundRecipes()) {
    SCOPED_TRACE(set.id);
    ASSERT_FALSE(set.variations.empty());
    const bool music = set.id.starts_with("music_");
    const bool ambience = set.id.starts_with("ambience_");
    for (const content::ClipRecipe& recipe : set.variations) {
      SCOPED_TRACE(recipe.name);
      EXPECT_TRUE(names.insert(recipe.name).second) << "two clips share a name";
      auto clip = recipe.build();
      ASSERT_NE(clip, nullptr);
      float peak = 0.0f;
      bool finite = true;
      for (size_t i = 0; i < clip->samples(); ++i) {
        const float s = clip->data()[i];
        finite = finite && std::isfinite(s);
        peak = std::max(peak, std::fabs(s));
      }
      EXPECT_TRUE(finite);
      EXPECT_GT(peak, 0.1f);
      EXPECT_LE(peak, 0.8f) << "leave headroom for sounds that overlap";
      if (music) {
        EXPECT_GT(clip->length(), 10.0f);
        // The next section starts up to a frame after this one ends: silence there, not a click.
        float tail = 0.0f;
        for (size_t i = clip->samples() - static_cast<size_t>(clip->frequency() / 200); i < clip->samples(); ++i)
          tail = std::max(tail, std::fabs(clip->data()[i]));
        EXPECT_LT(tail, 1e-3f) << "a music section ends in silence";
      } else if (ambience) {
        // A bed that loops under the scene: long enough not to be heard repeating at once.
        EXPECT_GE(clip->length(), 4.0f);
      } else {
        EXPECT_LT(clip->length(), 1.5f) << "effects are short";
      }
    }
  }
}

TEST(GameSounds, CoversTheIdsTheCodePlays) {
  std::set<std::string> ids;
  for (const content::SoundSet& set : content::AllSoundRecipes()) ids.insert(set.id);
  for (const char* id : {"woosh", "spell", "coin_earn", "page_flip", "wave_win", "pop", "success", "trumpet",
                         "bell_ring_short", "button_click", "button_hover", "music_menu", "music_combat", "dialog_type",
                         "dialog_skip", "dialog_page", "slide_next"})
    EXPECT_TRUE(ids.count(id)) << id;
}

TEST(GameSounds, TheAudioConfigurationListsEveryClipUnderItsId) {
  content::RegisterGameSounds();
  const std::optional<std::string> text = eng::Resources::LoadText("Config/AudioConfig");
  ASSERT_TRUE(text);
  auto config = game::ReadConfigAsset<game::AudioConfig>(*text, "Config/AudioConfig.json");
  std::set<std::string> configured;
  for (const auto& entry : config->AudioClips) configured.insert(entry->id);
  for (const content::SoundSet& set : content::AllSoundRecipes()) {
    SCOPED_TRACE(set.id);
    // erase returns 0 for an id that is not configured and otherwise strikes it off, so what
    // remains after the loop are configured ids that have no recipe.
    EXPECT_TRUE(configured.erase(set.id)) << "a sound no configuration entry plays";
    const auto it = std::find_if(config->AudioClips.begin(), config->AudioClips.end(),
                                 [&](const auto& entry) { return entry->id == set.id; });
    // The missing entry has already been reported by the erase check, so the loop goes on to the
    // next set.
    if (it == config->AudioClips.end()) continue;
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ((*it)->audioClip.size(), set.variations.size());
    for (size_t i = 0; i < set.variations.size(); ++i)
      EXPECT_EQ((*it)->audioClip[i], eng::Resources::Load<eng::AudioClip>(content::SoundResourcePath(set.variations[i].name)));
  }
  // The message is only evaluated when the check fails, so begin() is never dereferenced on an
  // empty set.
  EXPECT_TRUE(configured.empty()) << "configured ids without recipes: " << *configured.begin();
}

}  // namespace
