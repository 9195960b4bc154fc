// A sprite: a rectangle of a texture with a pivot, a scale (pixels per world unit) and
// borders for nine-slice drawing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/render/texture.h"

namespace eng {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                      // pixels inside the texture
  Vec2 pivot{0.5f, 0.5f};         // normalised inside rect
  float pixelsPerUnit = 100.0f;
  Vec4 border{0.0f};              // left, bottom, right, top in pixels (nine-slice)

  // A sprite covering the whole texture.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {},
                                             float pixelsPerUnit = 100.0f);
  Vec2 size() const { return rect.size(); }
};

inline std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string n, float ppu) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(n);
  s->rect = Rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  s->pixelsPerUnit = ppu;
  return s;
}

}  // namespace eng
