/*
 * Two small textures are built on the CPU, each on the first request, and the same shared pointer
 * is returned from then on.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace eng {

const std::shared_ptr<Texture>& RenderSettings::ShadowTexture() {
  static const std::shared_ptr<Texture> texture = [] {
    const int size = 64;
    Image img(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Samples texel centres mapped to -1..1: x = 0 gives 0.5 / 64 * 2 - 1 = -0.984, which
        // keeps the falloff symmetric.
        float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
        float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
        float r = std::sqrt(dx * dx + dy * dy);
        // Dense core, long soft edge: reads as contact shadow at any size.
        float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        // Smoothstep: at r = 0.5, alpha is 0.5; from r = 1 outwards it is 0, so the corners stay
        // clear.
        img.SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)));
      }
    return std::make_shared<Texture>(std::move(img), "BlobShadow");
  }();
  return texture;
}

const std::shared_ptr<Texture>& RenderSettings::WhiteTexture() {
  static const std::shared_ptr<Texture> texture = [] {
    auto t = std::make_shared<Texture>(Image(2, 2, Color::White()), "White");
    t->filter = FilterMode::Point;
    return t;
  }();
  return texture;
}

}  // namespace eng
