// Pictures read back from the asset cache are the ones that were painted, mips included, and a
// damaged entry is painted again.
#include "engine/render/cached_sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/application.h"
#include "engine/platform/asset_cache.h"
#include "engine/render/image_painter.h"
#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

struct OpenCache {
  std::string dir = eng::Application::persistentDataPath() + "/cached-sprite-test";
  OpenCache() {
    fs::remove_all(dir);
    eng::AssetCache::Open(dir);
  }
  ~OpenCache() {
    eng::AssetCache::Close();
    fs::remove_all(dir);
  }
};

std::shared_ptr<eng::Sprite> Paint(int& painted) {
  ++painted;
  eng::Image image(6, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) image.SetPixel(x, y, eng::Color(x / 5.0f, y / 2.0f, 0.5f, 1.0f));
  auto sprite = eng::MakeSprite(std::move(image), "Stripes", 50.0f, eng::Vec2(0.25f, 1.0f));
  sprite->border = eng::Vec4(1, 2, 3, 0);
  sprite->texture->wrap = eng::WrapMode::Repeat;
  return sprite;
}

TEST(CachedSprite, TheSecondStartReadsThePaintedPictureBackWithItsMips) {
  OpenCache cache;
  int painted = 0;
  const auto made = eng::CachedSprite("Art/Stripes", 3, [&] { return Paint(painted); });
  const auto read = eng::CachedSprite("Art/Stripes", 3, [&] { return Paint(painted); });
  EXPECT_EQ(painted, 1);
  ASSERT_NE(read, made);
  EXPECT_EQ(read->name, "Stripes");
  EXPECT_EQ(read->texture->name, "Stripes");
  EXPECT_EQ(read->texture->image().rgba, made->texture->image().rgba);
  EXPECT_EQ(read->rect.width, 6.0f);
  EXPECT_EQ(read->pivot, eng::Vec2(0.25f, 1.0f));
  EXPECT_EQ(read->pixelsPerUnit, 50.0f);
  EXPECT_EQ(read->border, eng::Vec4(1, 2, 3, 0));
  EXPECT_EQ(read->texture->wrap, eng::WrapMode::Repeat);
  ASSERT_EQ(read->texture->mips().size(), 2u);  // 3 x 1, then 1 x 1
  EXPECT_EQ(read->texture->mips().back().rgba, eng::BuildMips(made->texture->image()).back().rgba);
  // Another key (the recipe's data changed) paints again.
  eng::CachedSprite("Art/Stripes", 4, [&] { return Paint(painted); });
  EXPECT_EQ(painted, 2);
}

TEST(CachedSprite, ADamagedEntryIsPaintedAgain) {
  OpenCache cache;
  int painted = 0;
  eng::CachedSprite("Art/Stripes", 0, [&] { return Paint(painted); });
  for (const auto& e : fs::directory_iterator(cache.dir))
    if (e.path().extension() == ".asset") fs::resize_file(e.path(), fs::file_size(e.path()) / 2);
  const auto again = eng::CachedSprite("Art/Stripes", 0, [&] { return Paint(painted); });
  EXPECT_EQ(painted, 2);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->texture->width(), 6);
}

TEST(BuildMips, HalvesDownToOnePixelAveragingEachBlock) {
  eng::Image image(5, 2, eng::Color::Clear());
  image.SetPixel(0, 0, eng::Color(1, 1, 1, 1));
  image.SetPixel(4, 1, eng::Color(1, 1, 1, 1));
  const std::vector<eng::Image> mips = eng::BuildMips(image);
  ASSERT_EQ(mips.size(), 2u);
  EXPECT_EQ(mips[0].width, 2);
  EXPECT_EQ(mips[0].height, 1);
  EXPECT_EQ(mips[1].width, 1);
  EXPECT_EQ(mips[1].height, 1);
  EXPECT_EQ(mips[0].rgba[3], 64);  // one white pixel of four
  EXPECT_TRUE(eng::BuildMips(eng::Image()).empty());
}

}  // namespace
