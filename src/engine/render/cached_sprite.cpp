#include "engine/render/cached_sprite.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/asset_cache.h"
#include "engine/platform/resources.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

// Stored as it is: four-byte fields only, so there is no padding.
struct Frame {
  float rect[4];
  float pivot[2];
  float pixelsPerUnit;
  float border[4];
  int32_t filter, wrap, width, height;
};
static_assert(sizeof(Frame) == 15 * 4);

bool ReadImage(BlobReader& in, int width, int height, Image& image) {
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (in.remaining() < bytes) return false;
  image.width = width;
  image.height = height;
  image.rgba.resize(bytes);
  return in.GetBytes(image.rgba.data(), bytes);
}

std::shared_ptr<Sprite> Read(std::span<const uint8_t> payload) {
  BlobReader in(payload);
  Frame f{};
  std::string spriteName, textureName;
  if (!in.GetString(spriteName) || !in.GetString(textureName) || !in.Get(f)) return nullptr;
  if (f.width <= 0 || f.height <= 0 || f.width > 16384 || f.height > 16384) return nullptr;
  Image image;
  if (!ReadImage(in, f.width, f.height, image)) return nullptr;
  // Then its mip chain, which must be the one its size has.
  uint32_t levels = 0;
  if (!in.Get(levels) || levels > 32) return nullptr;
  std::vector<Image> mips(levels);
  int w = f.width, h = f.height;
  for (Image& mip : mips) {
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    if (!ReadImage(in, w, h, mip)) return nullptr;
  }
  if (in.remaining() != 0 || (levels > 0 && (w != 1 || h != 1))) return nullptr;
  auto texture = std::make_shared<Texture>(std::move(image), std::move(textureName));
  texture->SetMips(std::move(mips));
  texture->filter = f.filter == static_cast<int32_t>(FilterMode::Point) ? FilterMode::Point : FilterMode::Bilinear;
  texture->wrap = f.wrap == static_cast<int32_t>(WrapMode::Repeat) ? WrapMode::Repeat : WrapMode::Clamp;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(spriteName);
  sprite->texture = std::move(texture);
  sprite->rect = Rect{f.rect[0], f.rect[1], f.rect[2], f.rect[3]};
  sprite->pivot = Vec2(f.pivot[0], f.pivot[1]);
  sprite->pixelsPerUnit = f.pixelsPerUnit;
  sprite->border = Vec4(f.border[0], f.border[1], f.border[2], f.border[3]);
  return sprite;
}

}  // namespace

std::shared_ptr<Sprite> CachedSprite(const std::string& name, uint64_t key,
                                     const std::function<std::shared_ptr<Sprite>()>& make) {
  if (!AssetCache::IsOpen()) return make();
  std::vector<uint8_t> payload;
  if (AssetCache::Load(name, key, payload))
    if (std::shared_ptr<Sprite> sprite = Read(payload)) return sprite;
  std::shared_ptr<Sprite> sprite = make();
  if (!sprite || !sprite->texture) return sprite;
  const Image& image = sprite->texture->image();
  if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) return sprite;
  BlobWriter out;
  out.bytes.reserve(128 + image.rgba.size());
  out.PutString(sprite->name);
  out.PutString(sprite->texture->name);
  Frame f{};
  const Rect& r = sprite->rect;
  const float frame[] = {r.x, r.y, r.width, r.height, sprite->pivot.x, sprite->pivot.y, sprite->pixelsPerUnit,
                         sprite->border.x, sprite->border.y, sprite->border.z, sprite->border.w};
  std::memcpy(&f, frame, sizeof frame);
  f.filter = static_cast<int32_t>(sprite->texture->filter);
  f.wrap = static_cast<int32_t>(sprite->texture->wrap);
  f.width = image.width;
  f.height = image.height;
  out.Put(f);
  out.PutBytes(image.rgba.data(), image.rgba.size());
  // Smooth pictures carry their mip chain, so the GPU need not make one at every start.
  if (sprite->texture->filter == FilterMode::Bilinear && sprite->texture->mips().empty())
    sprite->texture->SetMips(BuildMips(image));
  out.Put(static_cast<uint32_t>(sprite->texture->mips().size()));
  for (const Image& mip : sprite->texture->mips()) out.PutBytes(mip.rgba.data(), mip.rgba.size());
  AssetCache::Save(name, key, out.bytes);
  return sprite;
}

void RegisterCachedSprite(const std::string& path, std::function<std::shared_ptr<Sprite>()> paint) {
  Resources::RegisterGenerator<Sprite>(path, [path, paint = std::move(paint)] { return CachedSprite(path, 0, paint); });
}

}  // namespace eng
