#include "game/presentation/texture_scrolling.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_image.h"

namespace game {

namespace {
// In [0, 1); 0 for anything not finite, so one bad value cannot leave an offset at NaN for good.
float Fraction(float v) { return std::isfinite(v) ? v - std::floor(v) : 0.0f; }

// Into [0, 1] by whole turns, in one step: a loop of -1 never ends where v - 1 == v (above
// 2^24). Only the fraction shows.
float Wrap01(float v) { return v > 1.0f || v < 0.0f || !std::isfinite(v) ? Fraction(v) : v; }

// A speed that is not finite (a bad table value or a runaway multiplier) moves nothing.
float FiniteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

// A copy of a live object already points at its own renderer (Instantiate redirects the Refs
// into the copied tree).
void ScrollMaterial::Awake() {
  if (!rend) rend = GetComponent<eng::Renderer>();
}

void ScrollMaterial::Update() {
  if (eng::Renderer* r = rend.Get())
    r->material()->SetMainTextureOffset(eng::Vec2(Fraction(static_cast<float>(eng::Time::time) * scrollSpeed), 0.0f));
}

void ScrollSpriteMaterial::Awake() {
  if (ScrollOnAwake) Scroll(true);
}

void ScrollSpriteMaterial::Scroll(bool endless) {
  indefinetly = endless;
  if (scrollVector.x > 0.5f) scrollVector.x -= 1.0f;
  if (scrollVector.y > 0.5f) scrollVector.y -= 1.0f;
  scroll = true;
}

void ScrollSpriteMaterial::Update() {
  if (!scroll) return;
  scrollVector += scrollSpeed * eng::Time::deltaTime;
  for (int axis = 0; axis < 2; ++axis) {
    if (scrollVector[axis] <= 1.0f) continue;
    scrollVector[axis] -= 1.0f;
    if (!indefinetly) scroll = false;
  }
  Write();
}

void ScrollSpriteMaterial::Write() {
  if (auto* r = GetComponent<eng::Renderer>())
    r->material()->SetVector(eng::ShaderProperty::ScrollAmount, eng::Vec4(scrollVector.x, scrollVector.y, 0.0f, 0.0f));
}

void TextureOffset::Awake() {
  if (!targetRenderer) targetRenderer = GetComponent<eng::Renderer>();
}

void TextureOffset::Update() {
  const eng::Vec2 step = OffsetSpeed * eng::Time::deltaTime * offsetSpeedMult;
  currentOffset += eng::Vec2(FiniteOrZero(step.x), FiniteOrZero(step.y));
  currentOffset = eng::Vec2(Wrap01(currentOffset.x), Wrap01(currentOffset.y));
  if (eng::Renderer* r = targetRenderer.Get()) r->material()->SetMainTextureOffset(currentOffset);
}

void OffsetTileSprite::Start() {
  auto* image = GetComponent<eng::UiImage>();
  if (!image) {
    eng::Log::Error("This script should be attached to a UI Image component.", this);
    return;
  }
  image->material = eng::Material::Copy(image->material ? *image->material : *eng::Material::DefaultSprite());
  material = image->material;
}

void OffsetTileSprite::Update() {
  if (!material) return;
  eng::Vec2 offset = material->mainTextureOffset() - scrollSpeed * eng::Time::deltaTime;
  material->SetMainTextureOffset(eng::Vec2(Fraction(offset.x), Fraction(offset.y)));
}

}  // namespace game
