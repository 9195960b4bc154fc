/*
 * Rasterises three white shapes from signed distance functions into 64 x 64 images and wraps them
 * as sprites. Each is built on its first request and kept in a function-local static, so callers
 * share one object and a change to it shows everywhere.
 */
#include "engine/ui/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/font.h"
#include "engine/render/sprite.h"

namespace eng {

namespace {

// Coverage of a shape given by its signed distance (negative inside), sampled at pixel centres.
std::shared_ptr<Sprite> FromDistance(int size, const char* name, const std::function<float(float, float)>& distance) {
  Image image(size, size, Color::Clear());
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Alpha ramps over one pixel at the edge: a distance of -0.5 gives 1, 0 gives 0.5 and 0.5
      // gives 0.
      image.SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, std::clamp(0.5f - d, 0.0f, 1.0f)));
    }
  // In the shared atlas when there is room, so panels batch with text; else on their own.
  FontAtlas& atlas = FontAtlas::Get();
  Rect pixels;
  if (!atlas.AddShape(image, pixels)) return Sprite::FromTexture(std::make_shared<Texture>(std::move(image), name), name);
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->texture = atlas.sharedTexture();
  sprite->rect = pixels;
  return sprite;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  // Projects the point onto the segment and clamps to its ends, which gives strokes round caps.
  // The two ends must differ, or this divides by zero.
  float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  float ex = px - (ax + dx * t), ey = py - (ay + dy * t);
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

std::shared_ptr<Sprite> UiSprites::RoundedRect() {
  static std::shared_ptr<Sprite> sprite = [] {
    constexpr int kSize = 64;
    constexpr float kRadius = 24.0f;
    auto s = FromDistance(kSize, "UiRoundedRect", [](float x, float y) {
      float h = kSize * 0.5f;
      // At (60, 32), qx is 28 - 8 = 20 and qy is -8, so the result is 20 - 24 = -4: four pixels
      // inside the right edge.
      float qx = std::fabs(x - h) - (h - kRadius), qy = std::fabs(y - h) - (h - kRadius);
      float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - kRadius;
    });
    // Four pixels more than the radius, so the curves stay within the corners and an 8 pixel
    // centre is left to stretch.
    s->border = Vec4(28.0f);
    return s;
  }();
  return sprite;
}

std::shared_ptr<Sprite> UiSprites::Circle() {
  static std::shared_ptr<Sprite> sprite = FromDistance(64, "UiCircle", [](float x, float y) {
    // Radius 31 rather than 32 leaves a pixel for the soft edge.
    return std::sqrt((x - 32.0f) * (x - 32.0f) + (y - 32.0f) * (y - 32.0f)) - 31.0f;
  });
  return sprite;
}

std::shared_ptr<Sprite> UiSprites::CheckMark() {
  static std::shared_ptr<Sprite> sprite = FromDistance(64, "UiCheckMark", [](float x, float y) {
    // The smaller distance joins the two strokes at (26, 18); subtracting 5 makes them 10 pixels
    // thick.
    float d = std::min(SegmentDistance(x, y, 12.0f, 34.0f, 26.0f, 18.0f), SegmentDistance(x, y, 26.0f, 18.0f, 52.0f, 48.0f));
    return d - 5.0f;
  });
  return sprite;
}

}  // namespace eng
