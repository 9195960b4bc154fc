/*
 * Stores images as 8-bit RGBA and converts to and from float colours at each pixel access. A
 * Texture wraps one image, and its destructor hands the GPU copy back.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/render/gpu_release.h"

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

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return Color(rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f);
}

Texture::Texture(Image image, std::string n) : name(std::move(n)), image_(std::move(image)) {}

Texture::Texture(const Texture& other)
    : name(other.name), filter(other.filter), wrap(other.wrap), image_(other.image_) {}

Texture::~Texture() {
  // A handle means nothing outside its own context, so it is released only while that context is
  // live.
  if (gpuHandle && GpuRelease::texture && GpuRelease::Live(gpuContext)) GpuRelease::texture(gpuHandle);
}

}  // namespace eng
