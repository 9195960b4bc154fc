/*
 * Each update runs the base panel's update, decides whether the container may show, then projects
 * the object into the view and places the arrow when it falls outside. One decision gates both, so
 * a hidden container hides the arrow too. Without an attached object, a pivot or a world camera,
 * the arrow stays as it was.
 */
#include "game/worldui/out_of_view_context_ui.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "game/presentation/scene_links.h"

namespace game {

void OutOfViewContextUI::Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) {
  ContextUI::Setup(attachedObject, pivotObject, entry);
  if (eng::GameObject* indicator = OutOfIndicatorPos.Get()) indicator->SetActive(false);
}

bool OutOfViewContextUI::ShowContainer() const {
  if (!attached) return false;
  if (HighlightLink* highlight = SceneLinks::Highlight()) return !highlight->IsAnimating();
  return true;
}

void OutOfViewContextUI::UpdateContextUI() {
  ContextUI::UpdateContextUI();
  const bool show = ShowContainer();
  // SetActive is called only on a change, and a container that reappears is positioned in that
  // same update.
  if (eng::GameObject* container = Container.Get(); container && container->activeSelf() != show) {
    container->SetActive(show);
    if (show) UpdatePositioning();
  }
  UpdateOutOfViewIndicator(show, false, kIndicatorMagnitude);
}

void OutOfViewContextUI::UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) {
  if (!attached) return;
  eng::Transform* target = cachedPivotTransform.Get();
  eng::Camera* camera = SceneLinks::WorldCamera();
  if (!target || !camera) return;
  const eng::Vec3 p = camera->WorldToViewportPoint(target->position() + offset);
  // The depth test is needed because a point behind the camera can still project into the 0 to 1
  // range.
  const bool onScreen = p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f && p.z > 0.0f;
  const bool shown = showContainer && !onScreen;
  eng::GameObject* indicator = OutOfIndicatorPos.Get();
  if (indicator && indicator->activeSelf() != shown) indicator->SetActive(shown);

  if (shown && indicator) {
    // The fixed depth counts towards the length: p at (1.5, 0.5) gives d = (1, 0, -0.5), length
    // 1.118, which a magnitude of 0.35 scales to about (0.313, 0, -0.157), so the arrow sits at
    // viewport x 0.813.
    eng::Vec3 d(p.x - 0.5f, p.y - 0.5f, -0.5f);
    const float length = glm::length(d);
    if (length > magnitude) d *= magnitude / length;
    const eng::Vec3 s = camera->ViewportToScreenPoint(d + eng::Vec3(0.5f));
    indicator->transform()->SetPosition(eng::Vec3(s.x, s.y, 0.0f));
    if (eng::GameObject* turning = OutOfIndicatorRot.Get()) {
      const eng::Vec3 panel = transform()->position();
      const float dx = panel.x - s.x, dy = panel.y - s.y;
      // atan(dy / dx), turned half round when the panel lies to the left; straight up or down
      // when it is exactly above or below.
      float a = dx != 0.0f ? std::atan(dy / dx) * eng::kRad2Deg : (dy >= 0.0f ? 90.0f : -90.0f);
      // atan covers only -90 to 90 degrees: dx = -1, dy = 1 gives -45, and the half turn makes it
      // 135.
      if (dx < 0.0f) a += 180.0f;
      turning->transform()->SetEulerAngles(eng::Vec3(0.0f, 0.0f, a));
    }
  }
  if (eng::CanvasGroup* group = FadeOutCanvas.Get())
    group->alpha = fadeOutCanvas ? 1.0f - (p.x * p.x + p.y * p.y) / 5.0f : 1.0f;
}

}  // namespace game
