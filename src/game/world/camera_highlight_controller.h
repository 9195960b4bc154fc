// CameraHighlightController: presents objects to the player one after another. The camera glides
// and zooms to each queued object, lets it react (its action, haptics, its dialog), holds, and
// after the whole queue glides back once. While it runs, or while any blocker is held (the land
// circle's growth, a UI focus animation), the base world's actors stand still.
//
//   if (auto* highlights = CameraHighlightController::Instance()) highlights->Highlight(chest, 1.0f);
//
// The routine runs on the persistent scene host so it outlives the caller; the controller stops
// it when it is destroyed. A presentation waits for open panels, blockers and dialogs before each
// object; the camera's start is taken after the first wait, and the glide back waits for blockers
// too, then leaves from wherever the camera is.
#pragma once

#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"
#include "game/presentation/scene_links.h"

namespace eng {
class GameObject;
}

namespace game {

class DialogPanelController;
class HighlightableObject;

class CameraHighlightController : public ComponentSingleton<CameraHighlightController>, public HighlightLink {
 public:
  static constexpr float kPunchTime = 0.5f;

  // Queues the object's HighlightableObject; nothing when it has none. scaleZoomTime: speed
  // factor of the presentation (1: about 1 s to reach an object); the latest call's value is used,
  // and a value of 0 or below counts as 1.
  void Highlight(eng::GameObject* object, float scaleZoomTime);
  // Nothing when missing or already queued (a second punch would start from a zero scale again).
  void Highlight(HighlightableObject* highlightable, float scaleZoomTime);
  bool IsAnimating() const override;
  void AddBlocker(const void* blocker) override;
  void RemoveBlocker(const void* blocker) override;
  bool AreThereBlockers() const { return !blockers.empty(); }
  void ClearQueue() { queueHighlightable.clear(); }
  // Glides the rig over the transform's position (plus offset), keeping its height, in 0.25 s.
  void MoveTo(eng::Transform* target, const eng::Vec3& offset);
  bool IsMovingTo() const { return isMovingTo; }
  size_t QueuedCount() const { return queueHighlightable.size(); }

  void OnDestroy() override;

 protected:
  void AwakeSingleton() override;

 private:
  static eng::Coroutine Present(eng::Ref<CameraHighlightController> self);
  // A 0 -> 1 glide of the rig and the camera's size, in `seconds`.
  void Glide(const eng::Vec3& toPosition, float toSize, float seconds, bool inputOnAtEnd);
  bool Waiting() const;

  std::vector<const void*> blockers;
  bool isAnimating = false;
  bool isMovingTo = false;
  std::vector<eng::Ref<HighlightableObject>> queueHighlightable;
  eng::CoroutineHandle presentationRoutine;
  float scaleZoomTime = 1.0f;

  // The glide in progress.
  eng::Vec3 glideFrom_{0.0f}, glideTo_{0.0f};
  float sizeFrom_ = 0.0f, sizeTo_ = 0.0f;
  bool arrived_ = false;
};

}  // namespace game
