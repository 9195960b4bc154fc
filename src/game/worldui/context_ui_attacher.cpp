/*
 * Asks the controller for this object's panel and remembers it in `contextUI`, so that repeated
 * attach calls do nothing until the panel is detached or destroyed.
 */
#include "game/worldui/context_ui_attacher.h"

#include "game/worldui/context_ui_controller.h"

namespace game {

void ContextUIAttacher::Start() {
  if (AutoAttach) AttachContextUI();
}

eng::GameObject* ContextUIAttacher::GetPivot() const {
  eng::GameObject* p = Pivot.Get();
  return p ? p : gameObject();
}

void ContextUIAttacher::AttachContextUI() {
  if (contextUI || ContextUIId.empty()) return;
  ContextUIController* controller = ContextUIController::Instance();
  if (!controller) return;
  ContextUI* ui = controller->AddContext(gameObject(), Pivot.Get(), ContextUIId, true);
  contextUI = ui;
  if (!ui) return;
  // Setup leaves `offset` alone, so it is written here, and Refresh then places the panel with it.
  ui->offset = Offset;
  ui->Refresh();
}

void ContextUIAttacher::DeattachContextUI() {
  if (!contextUI || ContextUIId.empty()) return;
  if (ContextUIController* controller = ContextUIController::Instance()) controller->RemoveContext(gameObject());
  contextUI = nullptr;
}

}  // namespace game
