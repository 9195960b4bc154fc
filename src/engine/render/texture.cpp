#include "engine/render/texture.h"

#include <algorithm>

#include "engine/render/internal/gpu_release.h"

namespace eng {

namespace {
// Adding 0.5 rounds to nearest instead of down: 0.5 gives 127.5, then 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) SetPixel(x, y, fill);
}

void Image::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // In a 4-wide image, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  rgba[i] = ToByte(c.r);
  rgba[i + 1] = ToByte(c.g);
  rgba[i + 2] = ToByte(c.b);
  rgba[i + 3] = ToByte(c.a);
}

std::vector<Image> BuildMips(const Image& image) {
  std::vector<Image> chain;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
    return chain;
  chain.reserve(32);
  const Image* from = &image;
  while (from->width > 1 || from->height > 1) {
    Image next;
    next.width = std::max(1, from->width / 2);
    next.height = std::max(1, from->height / 2);
    next.rgba.resize(size_t(next.width) * size_t(next.height) * 4);
    for (int y = 0; y < next.height; ++y) {
      const int y0 = std::min(2 * y, from->height - 1), y1 = std::min(2 * y + 1, from->height - 1);
      for (int x = 0; x < next.width; ++x) {
        const int x0 = std::min(2 * x, from->width - 1), x1 = std::min(2 * x + 1, from->width - 1);
        const uint8_t* a = &from->rgba[(size_t(y0) * size_t(from->width) + size_t(x0)) * 4];
        const uint8_t* b = &from->rgba[(size_t(y0) * size_t(from->width) + size_t(x1)) * 4];
        const uint8_t* c = &from->rgba[(size_t(y1) * size_t(from->width) + size_t(x0)) * 4];
        const uint8_t* d = &from->rgba[(size_t(y1) * size_t(from->width) + size_t(x1)) * 4];
        uint8_t* out = &next.rgba[(size_t(y) * size_t(next.width) + size_t(x)) * 4];
        for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
      }
    }
    chain.push_back(std::move(next));
    from = &chain.back();
  }
  return chain;
}

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return Color(rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f);
}

Texture::Texture(Image image, std::string n) : name(std::move(n)), image_(std::move(image)) {}

Texture::Texture(const Texture& other)
    : name(other.name),
      filter(other.filter),
      wrap(other.wrap),
      mipmapped(other.mipmapped),
      image_(other.image_),
      mips_(other.mips_) {}

Texture::~Texture() {
  // A handle means nothing outside its own context, so it is released only while that context is
  // live.
  if (gpuHandle && GpuRelease::texture && GpuRelease::Live(gpuContext)) GpuRelease::texture(gpuHandle);
}

}  // namespace eng
