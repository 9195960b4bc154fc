// ColorOverlayFlasher: one colour flash over an object's sprites. Each sprite renderer gets a
// private copy of the flash material with the colour mixed in ("_Overlay" by "_OverlayAmount"),
// fading out over the duration; then the renderers get their own materials back, the copies go
// and the component removes itself.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Material;
class SpriteRenderer;
}  // namespace eng

namespace game {

class ColorOverlayFlasher : public eng::Component {
 public:
  struct FlashData {
    eng::Ref<eng::SpriteRenderer> SpriteRenderer;
    std::shared_ptr<eng::Material> OriginalMaterial;
    std::shared_ptr<eng::Material> FlashMaterial;
  };

  ColorOverlayFlasher() = default;
  // A copy (Instantiate of a live object) made mid-flash finishes the flash on its own sprites,
  // with flash materials of its own, and then gives them the materials the original would.
  ColorOverlayFlasher(const ColorOverlayFlasher& other);

  void Flash(const eng::Color& color, float duration);
  bool isFlashing() const { return isFlashing_; }
  const std::vector<FlashData>& flashData() const { return flashDataList; }

  void Awake() override;
  void Update() override;

 private:
  void SetAmount(float amount);
  void ShowFlash();

  std::vector<FlashData> flashDataList;
  eng::Color flashColor = eng::Color::White();
  float duration = 0.0f;
  float elapsedTime = 0.0f;
  bool isFlashing_ = false;
  // Only in a copy until it wakes: the original's materials to restore, in sprite order.
  std::vector<std::shared_ptr<eng::Material>> copiedOriginals_;
};

}  // namespace game
