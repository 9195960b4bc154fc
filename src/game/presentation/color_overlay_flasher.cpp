/*
 * Awake records each sprite's own material beside a private flash copy, Flash puts the copies on,
 * and Update fades them and finally restores the originals. Awake must run before Flash, which
 * works only on the recorded entries. When a flashing object is copied, the constructor passes the
 * originals along and the copy's Awake picks up the fade where it stood.
 */
#include "game/presentation/color_overlay_flasher.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/game_config.h"
#include "game/presentation/utils.h"

namespace game {

namespace {
// A copy of the designers' flash material; without one, a copy of the sprite's own material
// serves, since every sprite material mixes in the overlay colour.
std::shared_ptr<eng::Material> FlashMaterialFor(const eng::SpriteRenderer& renderer) {
  if (const GameConfig* config = GameConfig::Instance(); config && config->FlashMaterial)
    return eng::Material::Copy(*config->FlashMaterial);
  return eng::Material::Copy(renderer.drawnMaterial());
}
}  // namespace

ColorOverlayFlasher::ColorOverlayFlasher(const ColorOverlayFlasher& other)
    : eng::Component(other),
      flashColor(other.flashColor),
      duration(other.duration),
      elapsedTime(other.elapsedTime),
      isFlashing_(other.isFlashing_) {
  // Only the materials are taken over; the other fields of each entry belong to the source
  // object's sprites.
  for (const FlashData& d : other.flashDataList) copiedOriginals_.push_back(d.OriginalMaterial);
}

void ColorOverlayFlasher::Awake() {
  const std::vector<eng::SpriteRenderer*> renderers = Utils::GetSpriteRenderers(gameObject());
  for (size_t i = 0; i < renderers.size(); ++i) {
    eng::SpriteRenderer* r = renderers[i];
    // A copy's sprites show the original's flash materials; theirs to go back to are the
    // original's, sprite for sprite (a copied tree keeps the order).
    std::shared_ptr<eng::Material> own = i < copiedOriginals_.size() ? copiedOriginals_[i] : r->sharedMaterial();
    flashDataList.push_back(FlashData{r, std::move(own), FlashMaterialFor(*r)});
  }
  copiedOriginals_.clear();
  if (isFlashing_) {
    ShowFlash();
    // Must follow ShowFlash, which sets the amount to 1. A copy made 0.1 seconds into a 0.4 second
    // flash resumes at 0.75.
    SetAmount(1.0f - std::clamp(duration > 0.0f ? elapsedTime / duration : 1.0f, 0.0f, 1.0f));
  }
}

void ColorOverlayFlasher::Flash(const eng::Color& color, float flashDuration) {
  flashColor = color;
  duration = flashDuration;
  // A second call during a flash restarts it at full strength; the originals were recorded in
  // Awake, so they are not replaced by flash materials.
  elapsedTime = 0.0f;
  isFlashing_ = true;
  ShowFlash();
}

void ColorOverlayFlasher::ShowFlash() {
  for (FlashData& d : flashDataList) {
    d.FlashMaterial->SetColor(eng::ShaderProperty::Overlay, flashColor);
    d.FlashMaterial->SetFloat(eng::ShaderProperty::OverlayAmount, 1.0f);
    if (eng::SpriteRenderer* r = d.SpriteRenderer.Get()) r->SetMaterial(d.FlashMaterial);
  }
}

void ColorOverlayFlasher::SetAmount(float amount) {
  for (FlashData& d : flashDataList) d.FlashMaterial->SetFloat(eng::ShaderProperty::OverlayAmount, amount);
}

void ColorOverlayFlasher::Update() {
  if (!isFlashing_) return;
  elapsedTime += eng::Time::deltaTime;
  // A duration of zero or less counts as complete, which avoids the division and ends the flash at
  // the first Update.
  const float ratio = duration > 0.0f ? elapsedTime / duration : 1.0f;
  SetAmount(1.0f - std::clamp(ratio, 0.0f, 1.0f));
  if (elapsedTime < duration) return;
  SetAmount(0.0f);
  for (FlashData& d : flashDataList)
    if (eng::SpriteRenderer* r = d.SpriteRenderer.Get()) r->SetSharedMaterial(d.OriginalMaterial);
  // Releases the flash copies held here. With the list empty a later Flash would show nothing, so
  // each new flash after this one needs a new component.
  flashDataList.clear();
  isFlashing_ = false;
  eng::Destroy(this);
}

}  // namespace game
