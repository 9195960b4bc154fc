// Clips read back from the asset cache are the ones that were synthesised.
#include "engine/audio/cached_clip.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/application.h"
#include "engine/platform/asset_cache.h"

namespace {

struct OpenCache {
  std::string dir = eng::Application::persistentDataPath() + "/cached-clip-test";
  OpenCache() { eng::AssetCache::Open(dir); }
  ~OpenCache() {
    eng::AssetCache::Close();
    std::filesystem::remove_all(dir);
  }
};

TEST(CachedClip, TheSecondStartReadsTheSynthesisedSamplesBack) {
  OpenCache cache;
  int made = 0;
  auto make = [&] {
    ++made;
    return eng::AudioClip::FromFloat("beep", {0.0f, 0.5f, -0.25f, 1.0f}, 2, 22050);
  };
  const auto first = eng::CachedClip("Audio/beep_1", 0, make);
  const auto second = eng::CachedClip("Audio/beep_1", 0, make);
  EXPECT_EQ(made, 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->channels(), 2);
  EXPECT_EQ(second->frequency(), 22050);
  ASSERT_EQ(second->samples(), 2u);
  EXPECT_EQ(second->Sample(1, 1), 1.0f);
  EXPECT_EQ(second->Sample(0, 1), 0.5f);
}

}  // namespace
