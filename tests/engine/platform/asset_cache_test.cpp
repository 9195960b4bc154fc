// The asset cache: what it stores comes back only whole, with its own key, from this build.
#include "engine/platform/asset_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/application.h"

namespace {

namespace fs = std::filesystem;

struct CacheDir {
  std::string dir = eng::Application::persistentDataPath() + "/asset-cache-test";
  CacheDir() {
    fs::remove_all(dir);
    EXPECT_TRUE(eng::AssetCache::Open(dir));
  }
  ~CacheDir() {
    eng::AssetCache::Close();
    fs::remove_all(dir);
  }
  std::string EntryFile() const {
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".asset") return e.path().string();
    return {};
  }
};

const std::vector<uint8_t> kPayload = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

TEST(AssetCache, GivesBackWhatWasSavedUnderItsNameAndKeyOnly) {
  ASSERT_FALSE(eng::AssetCache::BuildId().empty()) << "the test binary was linked without a build id";
  CacheDir cache;
  std::vector<uint8_t> got;
  EXPECT_FALSE(eng::AssetCache::Load("Audio/hit_1", 7, got));
  eng::AssetCache::Save("Audio/hit_1", 7, kPayload);
  ASSERT_TRUE(eng::AssetCache::Load("Audio/hit_1", 7, got));
  EXPECT_EQ(got, kPayload);
  EXPECT_FALSE(eng::AssetCache::Load("Audio/hit_1", 8, got));  // the recipe's data changed
  EXPECT_FALSE(eng::AssetCache::Load("Audio/hit_2", 7, got));
  EXPECT_TRUE(got.empty());
  eng::AssetCache::Close();
  EXPECT_FALSE(eng::AssetCache::Load("Audio/hit_1", 7, got));  // closed: nothing is read
}

TEST(AssetCache, ADamagedOrCutEntryIsNotFound) {
  struct Case {
    const char* damage;
    void (*apply)(const std::string& file);
  };
  const Case cases[] = {
      {"a flipped byte", [](const std::string& f) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(-3, std::ios::end);
         io.put('\x7f');
       }},
      {"cut short", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) - 4); }},
      {"cut to its header", [](const std::string& f) { fs::resize_file(f, 20); }},
      {"emptied", [](const std::string& f) { fs::resize_file(f, 0); }},
      {"other bytes", [](const std::string& f) { std::ofstream(f, std::ios::trunc) << "not an entry at all"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    CacheDir cache;
    eng::AssetCache::Save("Art/Moon", 0, kPayload);
    c.apply(cache.EntryFile());
    std::vector<uint8_t> got;
    EXPECT_FALSE(eng::AssetCache::Load("Art/Moon", 0, got));
    eng::AssetCache::Save("Art/Moon", 0, kPayload);  // made again, stored again
    EXPECT_TRUE(eng::AssetCache::Load("Art/Moon", 0, got));
  }
}

TEST(AssetCache, AnotherBuildsEntriesAndOldLeftoversAreDroppedWhenOpened) {
  const std::string dir = eng::Application::persistentDataPath() + "/asset-cache-other";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir + "/build-id") << "0123456789abcdef\n";
  std::ofstream(dir + "/Art_Moon.asset") << "an older build's moon";
  std::ofstream(dir + "/notes.txt") << "not ours";
  std::ofstream(dir + "/Art_Sun.asset.123.tmp") << "a save cut short by a kill";
  std::ofstream(dir + "/Art_Star.asset.456.tmp") << "a save under way in another program";
  fs::last_write_time(dir + "/Art_Sun.asset.123.tmp", fs::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_TRUE(eng::AssetCache::Open(dir));
  EXPECT_FALSE(fs::exists(dir + "/Art_Moon.asset"));
  EXPECT_FALSE(fs::exists(dir + "/Art_Sun.asset.123.tmp"));
  EXPECT_TRUE(fs::exists(dir + "/Art_Star.asset.456.tmp"));
  EXPECT_TRUE(fs::exists(dir + "/notes.txt"));
  std::string stamp;
  std::getline(std::ifstream(dir + "/build-id"), stamp);
  EXPECT_EQ(stamp, eng::AssetCache::BuildId());
  eng::AssetCache::Close();
  fs::remove_all(dir);
}

}  // namespace
