#include "game/world/camera_highlight_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/core/scene_attachment.h"
#include "game/core/scene_cache.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/presentation/utils.h"
#include "game/world/camera_controller.h"
#include "game/world/highlightable_object.h"

namespace game {

namespace {

constexpr float kMoveToTime = 0.25f;

eng::Camera* RigCamera(CameraController* rig) { return rig ? rig->Camera.Get() : nullptr; }

}  // namespace

void CameraHighlightController::AwakeSingleton() { SceneLinks::SetHighlight(this, this); }

void CameraHighlightController::OnDestroy() {
  if (SceneLinks::Highlight() == this) SceneLinks::SetHighlight(nullptr, nullptr);
  eng::Tween::Cancel(gameObject(), false);
  if (presentationRoutine && SceneAttachment::HasInstance()) SceneAttachment::StopOneCoroutine(presentationRoutine);
}

bool CameraHighlightController::IsAnimating() const {
  if (isAnimating || !blockers.empty()) return true;
  return DialogPanelController::IsShowing();
}

void CameraHighlightController::AddBlocker(const void* blocker) {
  if (std::find(blockers.begin(), blockers.end(), blocker) == blockers.end()) blockers.push_back(blocker);
}

void CameraHighlightController::RemoveBlocker(const void* blocker) {
  blockers.erase(std::remove(blockers.begin(), blockers.end(), blocker), blockers.end());
}

void CameraHighlightController::Highlight(eng::GameObject* object, float scale) {
  if (!object) return;
  Highlight(object->GetComponent<HighlightableObject>(), scale);
}

void CameraHighlightController::Highlight(HighlightableObject* highlightable, float scale) {
  if (!highlightable) return;
  for (const auto& queued : queueHighlightable)
    if (queued.Get() == highlightable) return;
  scaleZoomTime = scale > 0.0f ? scale : 1.0f;
  if (highlightable->PunchScaleOnHighlight) {
    eng::GameObject* go = highlightable->gameObject();
    const eng::Vec3 rest = go->transform()->localScale;
    go->transform()->localScale = eng::Vec3(0.0f);
    eng::Tween::Scale(go, rest, kPunchTime).setEase(eng::Ease::OutBack);
  }
  queueHighlightable.emplace_back(highlightable);
  if (!isAnimating) {
    isAnimating = true;
    presentationRoutine = SceneAttachment::AttachCoroutine(Present(this));
  }
}

void CameraHighlightController::MoveTo(eng::Transform* target, const eng::Vec3& offset) {
  CameraController* rig = CameraController::Instance();
  if (!target || !rig) return;
  glideFrom_ = rig->transform()->position();
  glideTo_ = eng::Vec3(target->position().x + offset.x, glideFrom_.y, target->position().z + offset.z);
  isMovingTo = true;
  Utils::SetInputState(false);
  eng::Ref<CameraHighlightController> self = this;
  eng::Tween::Value(gameObject(), 0.0f, 1.0f, kMoveToTime)
      .setEase(eng::Ease::InOutQuart)
      .setOnUpdate([self](float t) {
        CameraHighlightController* c = self.Get();
        CameraController* r = CameraController::Instance();
        if (c && r) r->transform()->SetPosition(c->glideFrom_ + (c->glideTo_ - c->glideFrom_) * t);
      })
      .setOnComplete([self] {
        if (CameraHighlightController* c = self.Get()) c->isMovingTo = false;
        Utils::SetInputState(true);
      });
}

void CameraHighlightController::Glide(const eng::Vec3& toPosition, float toSize, float seconds, bool inputOnAtEnd) {
  CameraController* rig = CameraController::Instance();
  eng::Camera* cam = RigCamera(rig);
  glideFrom_ = rig ? rig->transform()->position() : toPosition;
  glideTo_ = toPosition;
  sizeFrom_ = cam ? cam->orthographicSize : toSize;
  sizeTo_ = toSize;
  arrived_ = false;
  eng::Ref<CameraHighlightController> self = this;
  eng::Tween::Value(gameObject(), 0.0f, 1.0f, seconds)
      .setEase(eng::Ease::InOutQuart)
      .setOnUpdate([self](float t) {
        CameraHighlightController* c = self.Get();
        CameraController* r = CameraController::Instance();
        if (!c || !r) return;
        r->transform()->SetPosition(c->glideFrom_ + (c->glideTo_ - c->glideFrom_) * t);
        if (eng::Camera* camera = RigCamera(r)) camera->orthographicSize = c->sizeFrom_ + (c->sizeTo_ - c->sizeFrom_) * t;
      })
      .setOnComplete([self, inputOnAtEnd] {
        if (CameraHighlightController* c = self.Get()) c->arrived_ = true;
        if (inputOnAtEnd) Utils::SetInputState(true);
      });
}

bool CameraHighlightController::Waiting() const {
  return SceneCache::Instance().IsAnyPanelOpen() || !blockers.empty() || DialogPanelController::IsShowing();
}

eng::Coroutine CameraHighlightController::Present(eng::Ref<CameraHighlightController> self) {
  // First the panels and blockers; the camera's place to come back to is taken after them.
  auto held = [self] {
    const CameraHighlightController* c = self.Get();
    return c && (SceneCache::Instance().IsAnyPanelOpen() || c->AreThereBlockers());
  };
  co_await eng::While(held);
  CameraHighlightController* c = self.Get();
  if (!c) co_return;
  CameraController* rig = CameraController::Instance();
  const eng::Vec3 start = rig ? rig->transform()->position() : eng::Vec3(0.0f);
  const float returnSize = RigCamera(rig) ? RigCamera(rig)->orthographicSize : 0.0f;
  Utils::SetInputState(false);

  auto waiting = [self] {
    const CameraHighlightController* h = self.Get();
    return h && h->Waiting();
  };
  auto gliding = [self] {
    const CameraHighlightController* h = self.Get();
    return h && !h->arrived_;
  };
  auto blocked = [self] {
    const CameraHighlightController* h = self.Get();
    return h && h->AreThereBlockers();
  };
  auto dialog = [] { return DialogPanelController::IsShowing(); };

  // Objects queued during the glide back get a run of their own right after it.
  while (!c->queueHighlightable.empty()) {
    while (!c->queueHighlightable.empty()) {
      co_await eng::While(waiting);
      co_await eng::NextFrame();
      if (!(c = self.Get())) co_return;
      if (c->queueHighlightable.empty()) break;
      HighlightableObject* object = c->queueHighlightable.front().Get();
      if (!object) {
        c->queueHighlightable.erase(c->queueHighlightable.begin());
        continue;
      }
      eng::Ref<HighlightableObject> current = object;
      object->HighLightStart();
      // Where to go is read now: the object may be gone before the camera gets there.
      c->Glide(object->transform()->position(), object->CameraZoom, 1.0f / c->scaleZoomTime, false);
      co_await eng::While(gliding);
      if (!(c = self.Get())) co_return;
      if (HighlightableObject* here = current.Get()) {
        here->TriggerHighlightAction();
        if ((here = current.Get())) here->Highlight();
        if ((here = current.Get()) && !here->DialogId.empty())
          if (DialogPanelController* dialogs = DialogPanelController::Instance()) dialogs->PlayDialog(here->DialogId);
      }
      co_await eng::While(dialog);
      if (HighlightableObject* here = current.Get()) {
        co_await eng::Seconds(here->ZoomDuration / (self.Get() ? self->scaleZoomTime : 1.0f));
        if ((here = current.Get())) here->HighlightCompleted();
      }
      if (!(c = self.Get())) co_return;
      if (!c->queueHighlightable.empty() && c->queueHighlightable.front() == current)
        c->queueHighlightable.erase(c->queueHighlightable.begin());
    }
    // Back to where the camera was, at the size it had, once nothing blocks (a growth cinematic
    // would otherwise be fought over).
    co_await eng::While(blocked);
    if (!(c = self.Get())) co_return;
    const float back = 1.0f / c->scaleZoomTime;
    c->Glide(start, returnSize, back, true);
    co_await eng::Seconds(back);
    if (!(c = self.Get())) co_return;
    if (!c->queueHighlightable.empty()) Utils::SetInputState(false);
  }
  c->presentationRoutine = {};
  c->isAnimating = false;
}

}  // namespace game
