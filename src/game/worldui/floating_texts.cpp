// Floating texts, shown as one-shot context panels.
#include "game/worldui/floating_texts.h"

#include "engine/render/camera.h"
#include "game/presentation/conversion_utils.h"
#include "game/presentation/scene_links.h"
#include "game/worldui/context_ui_controller.h"
#include "game/worldui/floating_context_ui.h"

namespace game {

// A null controller or a null panel drops the message, so callers need not check whether a scene
// can show it.
void FloatingTexts::DisplayFloatingText(const std::string& value, const eng::Vec3& pos, const std::string& contextUI,
                                bool firstSiblings) {
  ContextUIController* controller = ContextUIController::Instance();
  if (!controller) return;
  if (auto* panel = controller->AddFloatingContextUI<FloatingTextContextUI>(pos, contextUI, firstSiblings))
    panel->SetText(value);
}

void FloatingTexts::DisplaySCFloatingText(int64_t value, const eng::Vec3& pos, const std::string& contextUI, bool firstSiblings) {
  // The plus sign is a fixed prefix, not derived from the sign of value.
  DisplayFloatingText("+" + ConversionUtils::ToAA(value, 2), pos, contextUI, firstSiblings);
}

void FloatingTexts::DisplayOverlayFloatingText(const std::string& text, const std::string& contextUI) {
  // Viewport coordinates run from 0 to 1, so (0.5, 0.5) is the middle of the view; the z of 1 puts
  // the point in front of the camera instead of at its own position.
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  DisplayFloatingText(text, camera->ViewportToWorldPoint(eng::Vec3(0.5f, 0.5f, 1.0f)), contextUI, false);
}

void FloatingTexts::DisplayOverlaySCFloatingText(int64_t value, const std::string& contextUI) {
  // The centre comes from the world camera here, not from Camera::main() as in
  // DisplayOverlayFloatingText, so the two can give different world points.
  eng::Camera* camera = SceneLinks::WorldCamera();
  if (!camera) return;
  DisplaySCFloatingText(value, camera->ViewportToWorldPoint(eng::Vec3(0.5f, 0.5f, 1.0f)), contextUI, false);
}

}  // namespace game
