#include "game/world/circle_land_controller.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/core/database.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/presentation/utils.h"
#include "game/services/services.h"
#include "game/world/camera_controller.h"
#include "game/world/player_controller.h"
#include "game/world/player_level.h"

namespace game {

namespace {

eng::Vec3 Clamp(const eng::Vec3& p, float r) {
  const float sq = p.x * p.x + p.z * p.z;
  if (sq > r * r) {
    const float s = r / std::sqrt(sq);
    return eng::Vec3(p.x * s, 0.0f, p.z * s);
  }
  return eng::Vec3(p.x, 0.0f, p.z);
}

void ScaleFlat(eng::Transform* t, float diameter) {
  t->SetPosition(eng::Vec3(0.0f, t->position().y, 0.0f));
  t->localScale = eng::Vec3(diameter, t->localScale.y, diameter);
}

}  // namespace

bool CircleLandController::IsCircleAnimating() {
  const CircleLandController* circle = Instance();
  return circle && circle->isAnimating_;
}

void CircleLandController::AwakeSingleton() {
  if (eng::GameObject* ring = UpgradeCircleVFX.Get()) ring->SetActive(false);
  gameConfig_ = GameConfig::Instance();
  // Made once: every growth writes it.
  saveKey_ = std::string(kSavedDiameterPrefix) + eng::SceneManager::GetActiveScene().name;
  PlayerLevelXPController::Instance().onLevelUp.Add(this, &CircleLandController::OnLevelUp);
  UpdateMaxMask();
  Database& db = Database::Instance();
  const float saved = db.GetData(SaveKey(), 0.0f);
  if (saved > 0.0f) {
    Diameter = saved;
  } else {
    db.SetData(SaveKey(), Diameter, true);
  }
  currentDiameter_ = Diameter;
  UpdateMask();
  CircleInclusion::Set(this, this);
  SceneLinks::SetLandCircle(this, this);
}

void CircleLandController::OnDestroy() {
  if (PlayerLevelXPController::IsCreated())
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &CircleLandController::OnLevelUp);
  if (CircleInclusion::Current() == this) CircleInclusion::Set(nullptr, nullptr);
}

float CircleLandController::GetDiameter() const { return std::min(currentDiameter_, currentMaxDiameter_); }

bool CircleLandController::IsInsideHealed(const eng::Vec3& p, float diameterOffset) const {
  const float d = currentDiameter_ + diameterOffset;
  return p.x * p.x + p.z * p.z < d * d / 4.0f;
}

bool CircleLandController::IsInsideMax(const eng::Vec3& p) const {
  return p.x * p.x + p.z * p.z < currentMaxDiameter_ * currentMaxDiameter_ / 4.0f;
}

eng::Vec3 CircleLandController::ClampInsideHealed(const eng::Vec3& p, float offset) const {
  return Clamp(p, currentDiameter_ / 2.0f - offset);
}

eng::Vec3 CircleLandController::ClampInsideMax(const eng::Vec3& p) const { return Clamp(p, currentMaxDiameter_ / 2.0f); }

eng::ListenerToken CircleLandController::AddToDelegate(const eng::Object* owner, std::function<void(float)> listener) {
  listener(currentDiameter_ / 2.0f);
  return onCircleChange.Add(owner, std::move(listener));
}

void CircleLandController::RemoveFromDelegate(eng::ListenerToken token) { onCircleChange.Remove(token); }

void CircleLandController::UpdateMaxMask() {
  float growth = 0.0f;
  for (const LevelXPData& row : DataLoader::Instance().LevelXPData) growth += row.expandCircleBy;
  currentMaxDiameter_ = Diameter + MaxAddedDiameter + growth;
  if (eng::Transform* mask = MaxMasks3D.Get()) ScaleFlat(mask, currentMaxDiameter_);
  if (eng::GameObject* ring = MaxCircleVFX.Get()) {
    ring->transform()->SetPosition(eng::Vec3(0.0f));
    ring->transform()->localScale = eng::Vec3(currentMaxDiameter_, 1.0f, currentMaxDiameter_);
  }
}

void CircleLandController::UpdateMask() {
  const bool atMax = currentDiameter_ >= currentMaxDiameter_;
  if (eng::Transform* mask = HealingMasks3D.Get()) ScaleFlat(mask, GetDiameter() + (atMax ? 4.0f : 0.0f));
  if (eng::GameObject* ring = HealingCircleVFX.Get()) {
    ring->transform()->SetPosition(eng::Vec3(0.0f));
    ring->transform()->localScale = eng::Vec3(currentDiameter_, 1.0f, currentDiameter_);
    ring->SetActive(!atMax);
  }
}

void CircleLandController::Update() {
  if (std::fabs(Diameter - currentDiameter_) > FLT_MIN) {
    const float step = eng::Time::deltaTime * SyncAnimationSpeed;
    if (std::fabs(Diameter - currentDiameter_) <= step)
      currentDiameter_ = Diameter;
    else
      currentDiameter_ += Diameter > currentDiameter_ ? step : -step;
    onCircleChange.Invoke(currentDiameter_);
    UpdateMask();
  }
  if (queued_ > 0 && MayStartCinematic()) {
    const float amount = queue_[0];
    std::copy(queue_.begin() + 1, queue_.begin() + queued_, queue_.begin());
    --queued_;
    StartCinematic(amount);
  }
}

void CircleLandController::OnLevelUp() {
  const LevelXPData* row = PlayerLevelXPController::Instance().LevelXPData();
  IncreaseDiameter(row ? row->expandCircleBy : 0.0f, true);
}

void CircleLandController::IncreaseDiameter(float amount, bool animate) {
  Database& db = Database::Instance();
  const std::string& key = SaveKey();
  db.SetData(key, db.GetData(key, Diameter) + amount, true);
  if (!animate) {
    Diameter += amount;
    OverrideDiameter(Diameter, currentMaxDiameter_, true);
    return;
  }
  if (amount <= 0.0f) {
    RequestNotificationsIfDue();
    return;
  }
  // A level-up during another cinematic, a presentation or a dialog waits for it to end.
  if (queued_ < kMaxQueuedGrowths) {
    queue_[queued_++] = amount;
  } else {
    queue_[kMaxQueuedGrowths - 1] += amount;
  }
}

void CircleLandController::OverrideDiameter(float diameter, float maxDiameter, bool /*usePlayerLevel*/) {
  if (currentMaxDiameter_ != maxDiameter) {
    // The maximum follows the given value; the masks show it.
    currentMaxDiameter_ = maxDiameter;
    if (eng::Transform* mask = MaxMasks3D.Get()) ScaleFlat(mask, currentMaxDiameter_);
    if (eng::GameObject* ring = MaxCircleVFX.Get())
      ring->transform()->localScale = eng::Vec3(currentMaxDiameter_, 1.0f, currentMaxDiameter_);
  }
  diameter = std::min(diameter, currentMaxDiameter_);
  Diameter = currentDiameter_ = diameter;
  UpdateMask();
  onCircleChange.Invoke(Diameter);
}

bool CircleLandController::MayStartCinematic() const {
  if (isAnimating_) return false;
  if (const HighlightLink* highlight = SceneLinks::Highlight(); highlight && highlight->IsAnimating()) return false;
  return !DialogPanelController::IsShowing();
}

float CircleLandController::CameraSize() const {
  const CameraController* rig = CameraController::Instance();
  const eng::Camera* camera = rig ? rig->Camera.Get() : nullptr;
  return camera ? camera->orthographicSize : 0.0f;
}

void CircleLandController::SetCameraSize(float size) const {
  const CameraController* rig = CameraController::Instance();
  if (eng::Camera* camera = rig ? rig->Camera.Get() : nullptr) camera->orthographicSize = size;
}

void CircleLandController::StartCinematic(float amount) {
  isAnimating_ = true;
  amount_ = amount;
  Utils::SetInputState(false);
  if (HighlightLink* highlight = SceneLinks::Highlight()) highlight->AddBlocker(this);
  const float zoomPerRadius = gameConfig_ ? gameConfig_->CameraZoomPerRadiusUnit : 0.0f;
  fromSize_ = CameraSize();
  toSize_ = zoomPerRadius * std::min(Diameter, static_cast<float>(MaxDiameterZoom));
  if (toSize_ <= 0.0f) toSize_ = fromSize_;  // an unset zoom keeps the camera as it is

  eng::Tween::Value(gameObject(), 0.0f, 1.0f, kPullBackTime)
      .setDelay(kPullBackDelay)
      .setEase(eng::Ease::InOutQuart)
      .setOnStart([] {
        if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip("success", true);
        if (PlayerController* avatar = PlayerController::Instance()) avatar->SetControl(false);
      })
      .setOnUpdate([this](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        CameraController* rig = CameraController::Instance();
        const PlayerController* avatar = PlayerController::Instance();
        if (!rig || !avatar) return;
        SetCameraSize(fromSize_ + v * (toSize_ - fromSize_));
        const eng::Vec3 at = avatar->transform()->position();
        rig->transform()->SetPosition(at - v * at);
      })
      .setOnComplete([this] { GrowStep(); });
}

void CircleLandController::GrowStep() {
  // The circle always grows (its growth is already saved); only the camera needs the rig.
  Diameter += amount_;
  ringStartSize_ = CameraSize();
  const float zoomPerRadius = gameConfig_ ? gameConfig_->CameraZoomPerRadiusUnit : 0.0f;
  const float grownSize = zoomPerRadius * std::min(Diameter, static_cast<float>(MaxDiameterZoom));
  toSize_ = grownSize > 0.0f ? grownSize : ringStartSize_;
  if (eng::GameObject* ring = UpgradeCircleVFX.Get()) {
    ring->transform()->localScale = eng::Vec3(0.0f, 1.0f, 0.0f);
    ring->SetActive(true);
  }
  eng::Tween::Value(gameObject(), 0.0f, 1.0f, kRingTime)
      .setEase(eng::Ease::OutExpo)
      .setOnUpdate([this](float v) {
        if (eng::GameObject* ring = UpgradeCircleVFX.Get())
          ring->transform()->localScale = eng::Vec3(v * Diameter, 1.0f, v * Diameter);
        if (CameraController::Instance()) SetCameraSize(ringStartSize_ + v * (toSize_ - ringStartSize_));
      });
  eng::Tween::DelayedCall(gameObject(), kHoldTime, [this] { ReturnStep(); });
}

void CircleLandController::ReturnStep() {
  if (eng::GameObject* ring = UpgradeCircleVFX.Get()) ring->SetActive(false);
  eng::Tween::Value(gameObject(), 0.0f, 1.0f, kReturnTime)
      .setEase(eng::Ease::InOutQuart)
      .setOnUpdate([this](float v) {
        CameraController* rig = CameraController::Instance();
        const PlayerController* avatar = PlayerController::Instance();
        if (!rig || !avatar) return;
        SetCameraSize(toSize_ + v * (fromSize_ - toSize_));
        rig->transform()->SetPosition(v * avatar->transform()->position());
      })
      .setOnComplete([this] { EndCinematic(); });
}

void CircleLandController::EndCinematic() {
  Utils::SetInputState(true);
  if (PlayerController* avatar = PlayerController::Instance()) avatar->SetControl(true);
  isAnimating_ = false;
  if (HighlightLink* highlight = SceneLinks::Highlight()) highlight->RemoveBlocker(this);
  RequestNotificationsIfDue();
}

void CircleLandController::RequestNotificationsIfDue() const {
  if (gameConfig_ && PlayerLevelXPController::Instance().level() >= gameConfig_->AppNotifRequestLevel)
    Services::Notifications().RequestPermission();
}

}  // namespace game
