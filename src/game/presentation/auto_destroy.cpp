#include "game/presentation/auto_destroy.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/presentation/utils.h"
#include "game/presentation/scene_links.h"

namespace game {

namespace {
// Duration plus the longest start lifetime; curves give no usable maximum (-1).
float ParticleSpan(const eng::ParticleSystem& ps) {
  const eng::MinMaxCurve& life = ps.main.startLifetime;
  switch (life.mode) {
    case eng::MinMaxCurve::Mode::Constant: return ps.main.duration + life.constant;
    case eng::MinMaxCurve::Mode::TwoConstants: return ps.main.duration + life.Max();
    case eng::MinMaxCurve::Mode::Curve: return -1.0f;
  }
  return -1.0f;
}
}  // namespace

void AutoDestroy::Awake() {
  if (checkForParticles) CollectParticles();
}

void AutoDestroy::CollectParticles() {
  std::vector<eng::ParticleSystem*> found;
  gameObject()->GetComponentsInChildren(found, true);
  particleSystems.assign(found.begin(), found.end());
  maxParticleDuration = -1.0f;
  // With no particles, or only curve lifetimes, this stays -1, which ForceUpdate takes as no wait.
  for (eng::ParticleSystem* ps : found) maxParticleDuration = std::max(maxParticleDuration, ParticleSpan(*ps));
}

void AutoDestroy::IgnoreParticles() {
  particleSystems.clear();
  maxParticleDuration = -1.0f;
  // Also ends a wait already running.
  particleWait = maxParticleDuration;
}

void AutoDestroy::OnEnable() {
  if (auto* controller = AutoDestroyController::Instance()) controller->Register(this);
}

void AutoDestroy::OnDisable() {
  if (auto* controller = AutoDestroyController::Instance()) controller->Unregister(this);
}

void AutoDestroy::ResetAutoDestroy() {
  execute = true;
  destroy = false;
  currentTimer = destroyAfter;
  particleWait = maxParticleDuration;
}

void AutoDestroy::Stop() {
  execute = false;
  destroy = false;
  currentTimer = destroyAfter;
  particleWait = maxParticleDuration;
}

bool AutoDestroy::OnScreen() const {
  eng::Camera* camera = SceneLinks::WorldCamera();
  // Without a camera the object counts as off screen, so the wait can't hold it forever.
  if (!camera) return false;
  eng::Vec3 p = camera->WorldToViewportPoint(transform()->position());
  return p.x > -0.1f && p.x < 1.1f && p.y > -0.1f && p.y < 1.1f && p.z > 0.0f;
}

void AutoDestroy::ForceUpdate(float dt) {
  if (autoStart && !execute && !destroy) {
    if (!startWhenVisible || Utils::IsVisible(transform()->position())) {
      // A reused effect plays its particles again; one still playing (it has just been spawned
      // and plays on awake) is left alone, since a restart would clear what it has emitted.
      if (disableInsteadOfDestroy)
        for (const auto& ref : particleSystems)
          if (eng::ParticleSystem* ps = ref.Get(); ps && !ps->isPlaying()) ps->Play();
      ResetAutoDestroy();
    }
  }
  if (execute) {
    currentTimer -= dt;
    if (currentTimer < 0.0f) {
      execute = false;
      destroy = true;
      for (const auto& ref : particleSystems)
        if (eng::ParticleSystem* ps = ref.Get()) ps->Stop();
    }
  }
  if (!destroy) return;
  // With destroyAfter 1, a particle span of 2.5 and steps of 0.5, the timer drops below zero on
  // step 3, which already takes the wait to 2.0; step 7 brings it to 0 and finishes.
  if (particleWait > 0.0f) {
    particleWait -= dt;
    if (particleWait > 0.0f) return;
  }
  if (destroyWhenOffScreen) {
    destroyWhenOffScreen = OnScreen();
    if (destroyWhenOffScreen) return;
  }
  Finish();
}

void AutoDestroy::Finish() {
  if (!disableInsteadOfDestroy) {
    eng::Destroy(gameObject());
    execute = destroy = false;
    return;
  }
  Stop();
  if (unparentIfDisabled) transform()->SetParent(nullptr, true);
  // Comes last because OnDisable handlers run from here and may hand the object to a pool, so the
  // countdown must already be reset.
  gameObject()->SetActive(false);
}

void AutoDestroyController::Update() {
  const float dt = eng::Time::unscaledDeltaTime;
  autoDestroys.ForEach([dt](AutoDestroy* a) {
    // Finish clears both flags, so without this test autoStart could begin a new countdown on an
    // object awaiting destruction.
    if (!a->IsMarkedForDestroy() && !a->gameObject()->IsMarkedForDestroy()) a->ForceUpdate(dt);
  });
}

}  // namespace game
