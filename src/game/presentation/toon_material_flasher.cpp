#include "game/presentation/toon_material_flasher.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace game {

// Collects only once, so meshes added later are missed; a copied flasher starts uncollected and
// gathers its own.
void ToonMaterialFlasher::EnsureRenderers() {
  if (collected_) return;
  collected_ = true;
  std::vector<eng::MeshRenderer*> found;
  gameObject()->GetComponentsInChildren(found, true);
  MeshRenderers.assign(found.begin(), found.end());
}

void ToonMaterialFlasher::ApplyBlock() {
  for (const auto& ref : MeshRenderers)
    if (eng::MeshRenderer* r = ref.Get()) r->SetPropertyBlock(MaterialPropertyBlock);
}

void ToonMaterialFlasher::Flash(float perc) {
  lerpValue_ = perc;
  EnsureRenderers();
  if (auto* controller = ToonMaterialFlasherController::Instance()) controller->Add(this);
  isFlashing_ = true;
}

void ToonMaterialFlasher::SetColor(const eng::Color& color) {
  EnsureRenderers();
  MaterialPropertyBlock.SetColor(eng::ShaderProperty::Color, color);
  ApplyBlock();
}

void ToonMaterialFlasher::ResetFlash() {
  EnsureRenderers();
  lerpValue_ = 1.2f;
  isFlashing_ = true;
  direction_ = 1;
  UpdateFlash(0.0f);
}

void ToonMaterialFlasher::UpdateFlash(float deltaTime) {
  if (!isFlashing_) return;
  lerpValue_ += deltaTime / kFadeTime;
  const float base = direction_ == 1 ? 1.0f : 0.0f;
  // Forward gives 1 - progress, backward the progress itself: at 0.25 that is 0.75 or 0.25.
  const float intensity = std::clamp(base - lerpValue_ * static_cast<float>(direction_), 0.0f, 1.0f);
  MaterialPropertyBlock.SetFloat(eng::ShaderProperty::ShnIntense, intensity);
  ApplyBlock();
  // ResetFlash gets past this with 1.2 and a zero step.
  if (lerpValue_ <= deltaTime + 1.1f) return;
  isFlashing_ = false;
  // Destruction is tested before Loop, so looping needs AutoDestroyWhenFinished cleared.
  if (AutoDestroyWhenFinished) {
    if (auto* controller = ToonMaterialFlasherController::Instance()) controller->Remove(this);
    eng::Destroy(this);
  } else if (Loop) {
    lerpValue_ = 0.0f;
    direction_ = -direction_;
    isFlashing_ = true;
  }
}

void ToonMaterialFlasher::Awake() {
  // Only a copy of a flashing object wakes up flashing: it joins the step to finish its flash.
  if (isFlashing_) Flash(lerpValue_);
}

void ToonMaterialFlasher::OnDestroy() {
  if (auto* controller = ToonMaterialFlasherController::Instance()) controller->Remove(this);
}

void ToonMaterialFlasherController::Update() {
  const float dt = eng::Time::deltaTime;
  // A finishing flasher removes itself during this walk, so ForEach must allow that.
  ToonMaterialFlashers.ForEach([dt](ToonMaterialFlasher* f) {
    if (!f->IsMarkedForDestroy()) f->UpdateFlash(dt);
  });
}

}  // namespace game
