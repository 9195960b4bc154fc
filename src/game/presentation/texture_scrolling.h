// Moving textures: water, conveyor belts, banners and tiled backgrounds.
//   ScrollMaterial       - a renderer's main texture slides along x with the game time.
//   ScrollSpriteMaterial - a sprite's "_ScrollAmount" runs once (or for ever) from 0 to 1.
//   TextureOffset        - a renderer's main texture drifts at a speed that can be scaled.
//   OffsetTileSprite     - a UI image's own material drifts (a tiled background).
// Each writes to its renderer's own material (copied from the shared one on first use).
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Material;
class Renderer;
}  // namespace eng

namespace game {

class ScrollMaterial : public eng::Component {
 public:
  float scrollSpeed = 0.5f;
  eng::Ref<eng::Renderer> rend;  // this object's renderer unless set

  void Awake() override;
  void Update() override;
};

class ScrollSpriteMaterial : public eng::Component {
 public:
  bool ScrollOnAwake = false;
  eng::Vec2 scrollSpeed{1.0f, 0.0f};
  eng::Vec2 scrollVector{0.0f};
  bool scroll = false;
  bool indefinetly = false;

  // Starts a scroll; components past one half first step back by a whole turn so the run
  // starts near 0. An endless scroll never stops.
  void Scroll(bool endless);

  void Awake() override;
  void Update() override;

 private:
  void Write();
};

class TextureOffset : public eng::Component {
 public:
  eng::Vec2 OffsetSpeed{0.1f, 0.0f};
  eng::Ref<eng::Renderer> targetRenderer;  // this object's renderer unless set
  float offsetSpeedMult = 1.0f;
  eng::Vec2 currentOffset{0.0f};

  void SetSpeedMult(float mult) { offsetSpeedMult = mult; }

  void Awake() override;
  void Update() override;
};

class OffsetTileSprite : public eng::Component {
 public:
  eng::Vec2 scrollSpeed{0.1f, 0.0f};
  // The image's private material, made at the first frame; its offset stays within [0, 1) since
  // only the fraction shows. The image's texture should repeat.
  std::shared_ptr<eng::Material> material;

  void Start() override;
  void Update() override;
};

}  // namespace game
