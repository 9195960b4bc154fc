#include "content/scenes/dialog_panels.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/data/template_library.h"

namespace content {

namespace {

void Place(const char* templateId) {
  if (auto found = game::TemplateLibrary::Find(templateId)) {
    eng::Instantiate(*found);
  } else {
    eng::Log::Error(std::string("The template \"") + templateId + "\" is not registered");
  }
}

}  // namespace

void AddDialogPanels(eng::Transform* canvas, SettingsButtonCorner corner) {
  (void)canvas;
  (void)corner;
  Place("dialog_panel");
}

}  // namespace content
