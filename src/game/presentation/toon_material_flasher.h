// ToonMaterialFlasher: flashes the toon-lit meshes of an object towards white ("_ShnIntense")
// through one shared property block, and ToonMaterialFlasherController, the scene's one step
// for every flash in progress.
//
// Flash(0) shows full intensity at once and fades it to 0 over 0.8 s. A flasher lives for one
// flash unless AutoDestroyWhenFinished is cleared (characters keep theirs); with Loop it
// ping-pongs instead of ending.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "game/core/component_singleton.h"
#include "game/presentation/ordered_registry.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class ToonMaterialFlasher : public eng::Component {
 public:
  static constexpr float kFadeTime = 0.8f;

  ToonMaterialFlasher() = default;
  // A copy (Instantiate of a live object) keeps the designer values and the flash in progress,
  // shown on its own meshes and stepped on its own.
  ToonMaterialFlasher(const ToonMaterialFlasher& other)
      : eng::Component(other),
        AutoDestroyWhenFinished(other.AutoDestroyWhenFinished),
        Loop(other.Loop),
        MaterialPropertyBlock(other.MaterialPropertyBlock),
        lerpValue_(other.lerpValue_),
        isFlashing_(other.isFlashing_),
        direction_(other.direction_) {}

  bool AutoDestroyWhenFinished = true;
  bool Loop = false;

  // Starts a flash `perc` of the way through its fade (0: full intensity).
  void Flash(float perc);
  // Tints every mesh through the shared block ("_Color").
  void SetColor(const eng::Color& color);
  // Ends the flash at once with the intensity at 0.
  void ResetFlash();
  // One step of the fade (the controller calls it with the scaled frame time).
  void UpdateFlash(float deltaTime);

  bool isFlashing() const { return isFlashing_; }
  float lerpValue() const { return lerpValue_; }
  int direction() const { return direction_; }

  void Awake() override;
  void OnDestroy() override;

  RegistrySlot registrySlot;

 private:
  void EnsureRenderers();
  void ApplyBlock();

  std::vector<eng::Ref<eng::MeshRenderer>> MeshRenderers;
  eng::MaterialPropertyBlock MaterialPropertyBlock;
  bool collected_ = false;
  float lerpValue_ = 0.0f;
  bool isFlashing_ = false;
  int direction_ = 1;
};

class ToonMaterialFlasherController : public ComponentSingleton<ToonMaterialFlasherController> {
 public:
  void Add(ToonMaterialFlasher* flasher) { ToonMaterialFlashers.Add(flasher); }
  void Remove(ToonMaterialFlasher* flasher) { ToonMaterialFlashers.Remove(flasher); }
  bool Contains(const ToonMaterialFlasher* flasher) const { return ToonMaterialFlashers.Contains(flasher); }

  void Update() override;

 private:
  OrderedRegistry<ToonMaterialFlasher> ToonMaterialFlashers;
};

}  // namespace game
