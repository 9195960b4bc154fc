#include "game/combat/boss_unit_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/object_shake.h"

namespace game {

namespace {

void Play(const std::string& id) {
  if (id.empty()) return;
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(id, true);
}

}  // namespace

BossUnitController::OnEntrance BossUnitController::onEntrance;

void BossUnitController::Start() {
  ArmoredUnitController::Start();
  // Its own clock waits for the entrance: a tick mid-stride would fight the entrance's tweens.
  if (entering_) currentTickTime += EntranceTime();
}

void BossUnitController::SpawnAnimation(bool right) {
  eng::Transform* t = transform();
  TargetPosition = t->position();
  // Forward onto the front of the field (nearer the camera as the lanes are).
  if (const float above = TargetPosition.y - HighestStand; above > 0.0f) {
    TargetPosition -= eng::Vec3(0.0f, above, above);
    t->SetPosition(TargetPosition);
  }
  const float side = right ? 1.0f : -1.0f;
  const eng::Vec3 offset(side * kBossEntranceSteps * MoveStepSize, 0.0f, 0.0f);
  t->SetPosition(TargetPosition + offset);
  entering_ = true;
  if (!GroundShake)
    if (eng::Camera* camera = eng::Camera::main()) GroundShake = camera->GetComponent<game::ObjectShake>();
  // Strides of equal length; each tween reads its start when its delay ends, so they chain.
  for (int i = 0; i < kEntranceStrides; ++i) {
    const float remaining = static_cast<float>(kEntranceStrides - 1 - i) / static_cast<float>(kEntranceStrides);
    const bool last = i == kEntranceStrides - 1;
    eng::Tween::Move(gameObject(), TargetPosition + offset * remaining, kStrideTime)
        .setEase(eng::Ease::InOutQuad)
        .setDelay(static_cast<float>(i) * (kStrideTime + kStridePause))
        .setOnStart([this] {
          if (eng::Animator* animator = Animator.Get()) animator->SetTrigger(kTickTrigger);
        })
        .setOnComplete([this, last] { Stride(last); });
  }
  onEntrance(this);
}

// A stride lands (the tweens belong to the boss, so they never outlive it).
void BossUnitController::Stride(bool last) {
  Play(StompSound);
  if (game::ObjectShake* shake = GroundShake.Get()) {
    shake->Time = last ? 0.45f : 0.18f;
    shake->Distance = last ? 0.35f : 0.15f;
    shake->Shake();
  }
  if (!last) return;
  entering_ = false;
  Play(RoarSound);
}

}  // namespace game
