// AutoDestroy: a countdown that removes its object, waiting first for the object's particles to
// die out and, when asked, for the object to leave the screen. Pooled effects deactivate instead
// (returning to their pool) and start again when reactivated. AutoDestroyController steps every
// registered countdown once a frame on unscaled time.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"
#include "game/presentation/ordered_registry.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class AutoDestroy : public eng::Component {
 public:
  AutoDestroy() = default;
  // A copy (Instantiate of a live object) keeps the designer values and counts down on its own,
  // with its own particles, from the start.
  AutoDestroy(const AutoDestroy& other)
      : eng::Component(other),
        checkForParticles(other.checkForParticles),
        autoStart(other.autoStart),
        disableInsteadOfDestroy(other.disableInsteadOfDestroy),
        destroyWhenOffScreen(other.destroyWhenOffScreen),
        startWhenVisible(other.startWhenVisible),
        unparentIfDisabled(other.unparentIfDisabled),
        destroyAfter(other.destroyAfter) {}

  bool checkForParticles = true;
  bool autoStart = true;
  bool disableInsteadOfDestroy = false;
  bool destroyWhenOffScreen = false;
  bool startWhenVisible = false;
  bool unparentIfDisabled = true;
  float destroyAfter = 0.0f;

  // Restarts the countdown.
  void ResetAutoDestroy();
  // Halts it; autoStart begins it again at the next step.
  void Stop();
  float GetTimerPerc() const { return destroyAfter > 0.0f ? currentTimer / destroyAfter : 0.0f; }
  float GetCurrentTimer() const { return currentTimer; }
  void ForceUpdate(float dt);

  // Forgets the particle systems collected at creation, so the end comes without a particle wait
  // (for components added at run time, whose creation step collects before the caller can ask).
  void IgnoreParticles();

  bool isCounting() const { return execute; }
  bool isFinishing() const { return destroy; }
  float maxParticleDurationValue() const { return maxParticleDuration; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  RegistrySlot registrySlot;

 private:
  void CollectParticles();
  void Finish();
  // On screen for the off-screen wait: inside the view with a tenth of margin, in front.
  bool OnScreen() const;

  std::vector<eng::Ref<eng::ParticleSystem>> particleSystems;
  bool execute = false;
  bool destroy = false;
  float maxParticleDuration = -1.0f;
  float currentTimer = 0.0f;
  float particleWait = 0.0f;
};

class AutoDestroyController : public ComponentSingleton<AutoDestroyController> {
 public:
  void Register(AutoDestroy* a) { autoDestroys.Add(a); }
  void Unregister(AutoDestroy* a) { autoDestroys.Remove(a); }
  bool IsRegistered(const AutoDestroy* a) const { return autoDestroys.Contains(a); }

  void Update() override;

 private:
  OrderedRegistry<AutoDestroy> autoDestroys;
};

}  // namespace game
